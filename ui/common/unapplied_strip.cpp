/*
 * Shows a bold red note with a button, and writes nothing itself. A click only emits
 * applyRequested; the strip stays as it is until its user calls Show again, with an empty text
 * once nothing waits.
 */
#include "ui/common/unapplied_strip.h"

#include <QHBoxLayout>
#include <QKeySequence>

namespace kelvaro {

UnappliedStrip::UnappliedStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("UnappliedStrip"));
    Note = new QLabel(this);
    Note->setObjectName(QStringLiteral("UnappliedNote"));
    QFont bold = Note->font();
    bold.setBold(true);
    Note->setFont(bold);
    Note->setStyleSheet(QStringLiteral("color: #a00000"));
    ApplyButton = new QPushButton(QStringLiteral("Apply"), this);
    ApplyButton->setObjectName(QStringLiteral("UnappliedApply"));
    // In a dialog, Enter could otherwise press this button while the focus is on another field.
    ApplyButton->setAutoDefault(false);
    ApplyButton->setToolTip(QStringLiteral("Write the shown table and its edited texts (%1)")
                                .arg(QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 2, 0);
    row->setSpacing(6);
    row->addWidget(Note);
    row->addWidget(ApplyButton);
    connect(ApplyButton, &QPushButton::clicked, this, &UnappliedStrip::applyRequested);
    // An explicit hide keeps the strip hidden when its parent is shown, until Show is given a
    // text.
    hide();
}

void UnappliedStrip::Show(const QString& what)
{
    Note->setText(what);
    setVisible(!what.isEmpty());
}

}  // namespace kelvaro
