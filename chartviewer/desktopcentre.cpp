/*
 * Unites screen rectangles and finds the corner that centres a window on the result.
 */
#include "desktopcentre.h"

namespace gorvenne {

QRect desktopRect(const QList<QRect> &screens)
{
    // Starts null, so an empty list gives a null rectangle.
    QRect desktop;
    for (const QRect &screen : screens)
        desktop |= screen;
    return desktop;
}

QPoint centredOn(const QRect &desktop, QSize window)
{
    return {desktop.left() + desktop.width() / 2 - window.width() / 2,
            desktop.top() + desktop.height() / 2 - window.height() / 2};
}

} // namespace gorvenne
