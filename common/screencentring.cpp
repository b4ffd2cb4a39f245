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
    // So that the frame may be known before the window is even mapped.
    requestX11FrameExtents(*m_window);
    centreFrame();
    m_refine = true;
}

void ScreenCentring::centreFrame()
{
    QScreen *screen = m_screen ? m_screen.data() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QPoint frameTopLeft = centredOn(screen->availableGeometry(), frameSize());
    const std::optional<QMargins> extents = x11FrameExtents(*m_window);
    if (!extents) {
        m_window->move(frameTopLeft);
        return;
    }
    // Where the inside goes is known exactly; it is moved there by how far it
    // is from it now, whatever Qt's idea of the frame that move() counts from.
    const QPoint inside = frameTopLeft + QPoint(extents->left(), extents->top());
    m_window->move(m_window->pos() + (inside - m_window->geometry().topLeft()));
}

QSize ScreenCentring::frameSize() const
{
    if (const std::optional<QMargins> extents = x11FrameExtents(*m_window))
        return m_window->size().grownBy(*extents);
    // Qt's own idea of the frame, where it holds the window at least.
    const QRect frame = m_window->frameGeometry();
    return frame.contains(m_window->geometry()) ? frame.size() : m_window->size();
}

bool ScreenCentring::frameKnown() const
{
    return x11FrameExtents(*m_window) || frameSize() != m_window->size();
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
        if (frameKnown()) {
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
