#pragma once

// Draws a page's thumbnail in the Pages list straight from its picture, kept
// in the item (pictureRole), with the page number under it. An icon would do
// the same, but each icon drawn leaves its pictures, plain and as the style
// shows a selected one, in Qt's shared pixmap cache after the window has
// gone: every preview opened and closed would leave them behind.

#include <QStyledItemDelegate>

namespace report {

class ThumbnailDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int pictureRole = Qt::UserRole + 1; // a QPixmap

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace report
