// Ctrl+Z and Ctrl+Shift+Z for the pages that keep their own edit history: anywhere in the window while
// the page is shown (a hidden page's shortcut never fires), so also right after a click on its tab.
#pragma once

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace kelvaro {

template <typename Undo, typename Redo>
void AddUndoShortcuts(QWidget* page, Undo undo, Redo redo)
{
    auto* undoKey = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Z")), page);
    undoKey->setContext(Qt::WindowShortcut);
    QObject::connect(undoKey, &QShortcut::activated, page, undo);
    auto* redoKey = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+Z")), page);
    redoKey->setContext(Qt::WindowShortcut);
    QObject::connect(redoKey, &QShortcut::activated, page, redo);
}

}  // namespace kelvaro
