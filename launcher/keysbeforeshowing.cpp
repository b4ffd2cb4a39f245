#include "keysbeforeshowing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace quillfare {

KeysBeforeShowing::KeysBeforeShowing(QWidget *window) : QObject(window), m_window(window) {}

KeysBeforeShowing::~KeysBeforeShowing() = default;

void KeysBeforeShowing::start()
{
    if (m_keeping || m_window->isVisible())
        return;
    m_window->winId(); // its window, which the keys are handed to
    m_window->windowHandle()->installEventFilter(this);
    m_keeping = true;
}

void KeysBeforeShowing::deliver()
{
    if (!m_keeping)
        return;
    m_keeping = false;
    QWindow *window = m_window->windowHandle();
    window->removeEventFilter(this);
    const std::vector<std::unique_ptr<QEvent>> kept = std::move(m_kept);
    for (const std::unique_ptr<QEvent> &key : kept)
        QCoreApplication::sendEvent(window, key.get());
}

bool KeysBeforeShowing::eventFilter(QObject *watched, QEvent *event)
{
    if (m_keeping && watched == m_window->windowHandle() && !m_window->isVisible() &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
         event->type() == QEvent::ShortcutOverride)) {
        if (event->type() != QEvent::ShortcutOverride)
            m_kept.emplace_back(event->clone());
        return true;
    }
    return false;
}

} // namespace quillfare
