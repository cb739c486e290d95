// "Texts of <KEY>": one key's text in each language whose GXT the game folder holds, side by side,
// each editable; OK keeps what was typed.
#pragma once

#include "ui/common/user_dialogs.h"

#include <QDialog>
#include <QLineEdit>
#include <QString>

#include <vector>

namespace kelvaro {

class TextsDialog : public QDialog {
    Q_OBJECT

public:
    TextsDialog(const QString& key, const std::vector<LanguageText>& texts, QWidget* parent = nullptr);

    // The texts as they stand in the boxes, in the order given.
    std::vector<LanguageText> Texts() const;

    std::vector<QLineEdit*> Edits;

private:
    std::vector<LanguageText> texts_;
};

}  // namespace kelvaro
