// Ctrl+Z and Ctrl+Shift+Z on a page and its children, for the pages that keep their own edit history.
#pragma once

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace kelvaro {

template <typename Undo, typename Redo>
void AddUndoShortcuts(QWidget* page, Undo undo, Redo redo)
{
    auto* undoKey = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Z")), page);
    undoKey->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(undoKey, &QShortcut::activated, page, undo);
    auto* redoKey = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+Z")), page);
    redoKey->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(redoKey, &QShortcut::activated, page, redo);
}

}  // namespace kelvaro
