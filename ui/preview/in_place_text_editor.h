// The small editor laid over a line of the preview to change its text: Enter (or leaving it) keeps
// what was typed, Escape drops it. It says once which.
#pragma once

#include <QLineEdit>

namespace kelvaro {

class InPlaceTextEditor : public QLineEdit {
    Q_OBJECT

public:
    explicit InPlaceTextEditor(QWidget* parent);

    // After a kept text was refused: the editor stays and may say again.
    void TakeBack() { done_ = false; }

signals:
    void kept(const QString& text);
    void dropped();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Keep();

    bool done_ = false;
};

}  // namespace kelvaro
