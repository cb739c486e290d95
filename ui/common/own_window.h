// A window of its own for a part of a page (the map, the preview's frame): resizable and maximisable,
// with a row of controls above the part, its size and place remembered between runs under its name.
// It borrows the part while it is open: the part keeps its object, so its edits, history and keys are
// the page's own. Closing the window (or its owner closing) hands the part back through `closed`.
#pragma once

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QString>
#include <QWidget>

namespace kelvaro {

class OwnWindow : public QWidget {
    Q_OBJECT
public:
    // name: where its geometry is remembered; owner: the window it belongs to, closes and ends with.
    OwnWindow(const QString& name, const QString& title, QWidget* owner);

    // Shows the window (raised, at its remembered geometry the first time) with the part below the bar.
    void Borrow(QWidget* part);
    QWidget* Part() const { return part_; }
    bool Borrowing() const { return part_ != nullptr; }

    QHBoxLayout* Bar;  // the controls above the part

signals:
    // The window closed: the part has no parent now, and the owner puts it back.
    void closed(QWidget* part);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void RestoreGeometry();
    void SaveGeometry() const;

    QString name_;
    QScrollArea* scroll_;
    QPointer<QWidget> part_;
    bool placed_ = false;
};

// What a page shows in the place of a part that is in its own window: a note, and a button that
// brings the part back.
class AwayNote : public QWidget {
    Q_OBJECT
public:
    AwayNote(const QString& note, const QString& buttonName, QWidget* page);
    QPushButton* BackButton;
};

}  // namespace kelvaro
