/*
 * Ends a text edit with one signal: done_ lets the first of Enter, focus loss or Escape speak and
 * silences the rest until TakeBack() clears it.
 */
#include "ui/preview/in_place_text_editor.h"

#include <QKeyEvent>

namespace kelvaro {

InPlaceTextEditor::InPlaceTextEditor(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("TextEditor"));
    setToolTip(QStringLiteral("Enter keeps the text, Esc drops it; ~n~ and the other tokens are typed as they are"));
}

void InPlaceTextEditor::Keep()
{
    if (done_)
        return;
    // Set before the signal, since a receiver that hides the editor takes its focus and so brings
    // focusOutEvent() back here.
    done_ = true;
    emit kept(text());
}

void InPlaceTextEditor::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: Keep(); return;
    case Qt::Key_Escape:
        if (!done_) {
            done_ = true;
            emit dropped();
        }
        return;
    default: QLineEdit::keyPressEvent(event);
    }
}

void InPlaceTextEditor::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)  // its own context menu keeps it open
        Keep();
}

}  // namespace kelvaro
