#pragma once

#include "common/platform/windowsystem.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QSize>

class QWidget;

namespace common {

// The one centring rule: the top-left corner that centres a window of `size`
// in `area`, halving each size with integer division: area left + area width
// / 2 - window width / 2, and the same for the top.
QPoint centredOn(const QRect &area, QSize size);

// The rectangle that spans every screen.
QRect desktopRect(const QList<QRect> &screens);

// Moves a top-level window to `topLeft`, unless the compositor places windows.
void placeWindow(QWidget *window, QPoint topLeft);

// Centres a window, frame included, in the primary screen's work area (or in
// another screen's, centreOn()). On X11 the window manager is asked for the
// frame before the window is mapped; one that answers late, or not at all, has
// the frame known only once the window is up, so centre() places the window by
// what is known now and centres it again, frame included, until it is first
// painted. Hiding the window ends that. Where the
// compositor places windows, it does nothing.
class ScreenCentring : public QObject
{
public:
    explicit ScreenCentring(QWidget *window);

    void centre();
    void centreOn(QScreen *screen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void centreFrame();
    // The window's size with the window manager's frame, as far as known.
    QSize frameSize() const;
    bool frameKnown() const;

    QWidget *m_window;
    QPointer<QScreen> m_screen; // null: the primary screen
    bool m_refine = false;
};

} // namespace common
