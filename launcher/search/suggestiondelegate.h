#pragma once

#include <QStyledItemDelegate>

namespace quillfare {

// Paints a completion row on one line: the icon, the title, and on the right
// in a quieter colour what the row is (SuggestionModel::DetailRole). Every row
// is the same height, so the list never measures rows one by one.
class SuggestionDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace quillfare
