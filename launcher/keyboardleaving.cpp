#include "keyboardleaving.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace quillfare {

KeyboardLeaving::KeyboardLeaving(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &KeyboardLeaving::report);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &KeyboardLeaving::report);
}

bool KeyboardLeaving::pending() const
{
    const QWindow *focus = QGuiApplication::focusWindow();
    return m_hidWithKeyboard && QGuiApplication::applicationState() == Qt::ApplicationActive &&
           (!focus || !focus->isVisible());
}

bool KeyboardLeaving::eventFilter(QObject *watched, QEvent *event)
{
    // Hidden, the window still has the keyboard until the platform says
    // where it went.
    if (watched == m_window && event->type() == QEvent::Hide && m_window->windowHandle() &&
        QGuiApplication::focusWindow() == m_window->windowHandle())
        m_hidWithKeyboard = true;
    return QObject::eventFilter(watched, event);
}

void KeyboardLeaving::report()
{
    if (!m_hidWithKeyboard)
        return;
    m_hidWithKeyboard = false;
    emit reported();
}

} // namespace quillfare
