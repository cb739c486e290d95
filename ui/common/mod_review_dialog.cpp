/*
 * Lays out a review of a mod from top to bottom: description, table of changes, conflicts, summary
 * and buttons. The texts come ready-made from the review, and the dialog only decides what is
 * visible, red or enabled. Its result is accepted or rejected; carrying out the changes is left to
 * the caller. The helper methods fill their member widgets before the constructor adds them to the
 * layout.
 */
#include "ui/common/mod_review_dialog.h"

#include <QBrush>
#include <QHeaderView>
#include <QPalette>
#include <QVBoxLayout>

namespace kelvaro {

namespace {

// A conflict's red that still reads on a dark palette.
QBrush ConflictBrush(const QPalette& palette)
{
    // Lightness runs from 0 to 255, so a dark background of 40 gets the pale red and a white one
    // of 255 the deep red.
    return QBrush(palette.color(QPalette::Base).lightness() < 128 ? QColor(255, 120, 120) : QColor(180, 0, 0));
}

}  // namespace

ModReviewDialog::ModReviewDialog(const ModReview& review, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(review.title);
    setObjectName(QStringLiteral("ModReviewDialog"));
    auto* layout = new QVBoxLayout(this);

    About = new QLabel(review.about, this);
    About->setWordWrap(true);
    About->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // An empty description is hidden, so it takes no room in the layout.
    About->setVisible(!review.about.isEmpty());
    layout->addWidget(About);

    CreateChanges(review);
    // The changes get three parts of the spare height against one for the conflicts, when those
    // are shown.
    layout->addWidget(Changes, 3);
    const QBrush red = ConflictBrush(palette());

    Conflicts = new QListWidget(this);
    Conflicts->setObjectName(QStringLiteral("ModConflicts"));
    Conflicts->addItems(review.conflicts);
    for (int i = 0; i < Conflicts->count(); ++i)
        Conflicts->item(i)->setForeground(red);
    auto* conflictsLabel = new QLabel(QStringLiteral("Conflicts:"), this);
    conflictsLabel->setBuddy(Conflicts);
    const bool anyConflict = !review.conflicts.isEmpty();
    // The heading and its list are hidden together, so a review without conflicts shows no empty
    // box.
    conflictsLabel->setVisible(anyConflict);
    Conflicts->setVisible(anyConflict);
    layout->addWidget(conflictsLabel);
    layout->addWidget(Conflicts, 1);

    Summary = new QLabel(review.summary, this);
    Summary->setWordWrap(true);
    layout->addWidget(Summary);

    CreateButtons(review);
    layout->addWidget(Buttons);
    resize(680, 420);
}

void ModReviewDialog::CreateChanges(const ModReview& review)
{
    Changes = new QTreeWidget(this);
    Changes->setObjectName(QStringLiteral("ModChanges"));
    Changes->setColumnCount(2);
    Changes->setHeaderLabels({QStringLiteral("Change"), review.stateHeading});
    Changes->setRootIsDecorated(false);
    Changes->setUniformRowHeights(true);
    Changes->setAlternatingRowColors(true);
    Changes->setSelectionMode(QAbstractItemView::ExtendedSelection);  // copied with Ctrl+C by hand
    const QBrush red = ConflictBrush(palette());
    for (const ModReview::Change& change : review.changes) {
        // Passing the tree as parent appends the row and hands its ownership to the tree.
        auto* item = new QTreeWidgetItem(Changes, {change.line, change.state});
        // The tooltip holds the full line, which the column may cut short.
        item->setToolTip(0, change.line);
        if (change.conflict) {
            item->setForeground(0, red);
            item->setForeground(1, red);
        }
    }
    // Switched off so that the state column can shrink to its contents; the first column takes the
    // rest of the width.
    Changes->header()->setStretchLastSection(false);
    Changes->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    Changes->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
}

void ModReviewDialog::CreateButtons(const ModReview& review)
{
    Buttons = new QDialogButtonBox(this);
    // Stays null when the review has no text for the go button, so users of this member must check
    // it.
    GoButton = nullptr;
    if (!review.go.isEmpty()) {
        GoButton = Buttons->addButton(review.go, QDialogButtonBox::AcceptRole);
        // A review that is blocked still shows the button, but greyed out.
        GoButton->setEnabled(review.canGo);
        Buttons->addButton(QDialogButtonBox::Cancel);
    } else {
        // Close has the reject role, as Cancel does, so this variant offers no button that
        // accepts.
        Buttons->addButton(QDialogButtonBox::Close);
    }
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Cancel (or Close) has the focus: Enter alone never writes.
    if (QPushButton* stay = Buttons->button(review.go.isEmpty() ? QDialogButtonBox::Close : QDialogButtonBox::Cancel)) {
        stay->setDefault(true);
        stay->setFocus();
    }
}

}  // namespace kelvaro
