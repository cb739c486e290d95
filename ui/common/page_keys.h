// A page's own keys (Ctrl+Z, Ctrl+Shift+Z, F2, F5, ...): actions of the page that fire anywhere in its
// window while the page is shown (a hidden page's key never fires), so also right after a click on its
// tab. Being actions of the page, they work in a window of the page's own too, once added there
// (page->actions()).
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace kelvaro {

template <typename Handler>
QAction* AddPageKey(QWidget* page, const QKeySequence& key, Handler handler)
{
    auto* action = new QAction(page);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    page->addAction(action);
    QObject::connect(action, &QAction::triggered, page, handler);
    return action;
}

template <typename Undo, typename Redo>
void AddUndoShortcuts(QWidget* page, Undo undo, Redo redo)
{
    AddPageKey(page, QKeySequence(QStringLiteral("Ctrl+Z")), undo);
    AddPageKey(page, QKeySequence(QStringLiteral("Ctrl+Shift+Z")), redo);
}

}  // namespace kelvaro
