#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace gorvenne {

// The rectangle that spans every screen.
QRect desktopRect(const QList<QRect> &screens);

// Top-left corner that centres a window on the desktop, halving each size with
// integer division: desktop left + desktop width / 2 - window width / 2, and
// the same for the top.
QPoint centredOn(const QRect &desktop, QSize window);

} // namespace gorvenne
