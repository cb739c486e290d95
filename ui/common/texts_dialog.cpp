/*
 * Builds a form with one edit box for each language and reads the boxes back on request. The
 * constructor keeps a copy of the given texts, and Texts() lays the typed words over that copy, so
 * the caller's own list is never changed; the caller decides by the dialog's result whether to use
 * them.
 */
#include "ui/common/texts_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace kelvaro {

TextsDialog::TextsDialog(const QString& key, const std::vector<LanguageText>& texts, QWidget* parent)
    : QDialog(parent), texts_(texts)
{
    setObjectName(QStringLiteral("TextsDialog"));
    setWindowTitle(QStringLiteral("Texts of %1").arg(key));
    auto* form = new QFormLayout;
    for (const LanguageText& t : texts) {
        auto* edit = new QLineEdit(t.text, this);
        edit->setObjectName(QStringLiteral("Text_") + t.language);
        edit->setMinimumWidth(420);
        edit->setToolTip(
            QStringLiteral("The text in text/%1.gxt; ~n~ and the other tokens are typed as they are").arg(t.language));
        QString label = t.language;
        // The language name needs at least one letter: "american" gives the label "American:".
        label[0] = label[0].toUpper();
        form->addRow(label + QStringLiteral(":"), edit);
        Edits.push_back(edit);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

std::vector<LanguageText> TextsDialog::Texts() const
{
    std::vector<LanguageText> texts = texts_;
    // Box i belongs to text i because the constructor filled Edits in the order of texts_;
    // reordering or shortening Edits would break the pairing.
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i].text = Edits[i]->text();
    return texts;
}

}  // namespace kelvaro
