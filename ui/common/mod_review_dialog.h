// A mod's changes before it is applied or taken off (and the changes since Open): what the mod is, each
// change with where it stands in the open copy, every conflict, and what the go button would do. The
// go button is enabled only when there is something to write and nothing in the way.
#pragma once

#include "ui/common/user_dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

namespace kelvaro {

class ModReviewDialog : public QDialog {
    Q_OBJECT

public:
    explicit ModReviewDialog(const ModReview& review, QWidget* parent = nullptr);

    QLabel* About;
    QTreeWidget* Changes;    // the change and where it stands, a conflict in red
    QListWidget* Conflicts;  // hidden when there is none
    QLabel* Summary;
    QPushButton* GoButton;  // none when the list is only read
    QDialogButtonBox* Buttons;

private:
    void CreateChanges(const ModReview& review);
    void CreateButtons(const ModReview& review);
};

}  // namespace kelvaro
