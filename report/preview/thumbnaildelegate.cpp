/*
 * Paints one list item as a centred picture with its caption below, and tells the view how much
 * room that needs. Both methods read the same pixmap from the item and use the same gap, so a
 * change to the layout in one must be made in the other.
 */
#include "thumbnaildelegate.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace report {

namespace {
constexpr int gap = 4;
} // namespace

void ThumbnailDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    const QPixmap picture = index.data(pictureRole).value<QPixmap>();
    // Layout size, not pixels: a pixmap 200 wide with a device pixel ratio of 2 takes 100.
    const QSize shown = picture.deviceIndependentSize().toSize();
    const QRect frame(option.rect.left() + (option.rect.width() - shown.width()) / 2,
                      option.rect.top() + gap, shown.width(), shown.height());
    painter->save();
    if (option.state & QStyle::State_Selected) {
        const QPalette::ColorGroup group =
            option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
        // Filled before the picture, so it shows as a border. Its 3 units stay within the gap of
        // 4.
        painter->fillRect(frame.adjusted(-3, -3, 3, 3),
                          option.palette.color(group, QPalette::Highlight));
    }
    painter->drawPixmap(frame.topLeft(), picture);
    painter->setPen(option.palette.color(QPalette::Text));
    const QRect caption(option.rect.left(), frame.bottom() + gap, option.rect.width(),
                        option.fontMetrics.height());
    painter->drawText(caption, Qt::AlignHCenter | Qt::AlignTop,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize ThumbnailDelegate::sizeHint(const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    const QSize picture = index.data(pictureRole).value<QPixmap>().deviceIndependentSize().toSize();
    // A picture of 100 by 140 with a font 16 high gives 116 by 168: gaps above the picture, above
    // the caption and below it.
    return QSize(picture.width() + 4 * gap,
                 picture.height() + option.fontMetrics.height() + 3 * gap);
}

} // namespace report
