#include "screencentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace common {

QPoint centredOn(const QRect &area, QSize size)
{
    return {area.left() + area.width() / 2 - size.width() / 2,
            area.top() + area.height() / 2 - size.height() / 2};
}

QRect desktopRect(const QList<QRect> &screens)
{
    QRect desktop;
    for (const QRect &screen : screens)
        desktop |= screen;
    return desktop;
}

void placeWindow(QWidget *window, QPoint topLeft)
{
    if (!compositorPlacesWindows())
        window->move(topLeft);
}

ScreenCentring::ScreenCentring(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

void ScreenCentring::centreOn(QScreen *screen)
{
    m_screen = screen;
    centre();
}

void ScreenCentring::centre()
{
    if (compositorPlacesWindows())
        return;
    m_window->ensurePolished();
    if (m_window->layout())
        m_window->layout()->activate();
    centreFrame();
    m_refine = true;
}

void ScreenCentring::centreFrame()
{
    QScreen *screen = m_screen ? m_screen.data() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    m_window->move(centredOn(screen->availableGeometry(), m_window->frameGeometry().size()));
}

bool ScreenCentring::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || !m_refine)
        return false;
    switch (event->type()) {
    case QEvent::Hide:
        m_refine = false;
        break;
    case QEvent::Show:
    case QEvent::Resize:
        // The size may still change as the window is shown (a message box
        // sizes itself then): centre by what is known now.
        centreFrame();
        break;
    case QEvent::Paint:
    case QEvent::WindowActivate:
        // The frame is known once the window manager has it, by the first
        // painting or activation at the latest: centre it once more and stop.
        // Moves are not watched: a window the user moved stays where it was put.
        if (m_window->frameGeometry().size() != m_window->size()) {
            centreFrame();
            m_refine = false;
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace common
