#include "suggestiondelegate.h"

#include "suggestionmodel.h"

#include <QApplication>
#include <QPainter>

namespace quillfare {
namespace {

constexpr int iconSize = 16;
constexpr int margin = 3;

} // namespace

void SuggestionDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // What Enter will do cannot be chosen, but is no less legible for that.
    const bool enterRow =
        index.data(SuggestionModel::KindRole).toInt() == int(Suggestion::Kind::Enter);
    if (enterRow) {
        opt.state |= QStyle::State_Enabled;
        opt.font.setBold(true);
    }
    // The style paints the row's background and selection; the rest is ours.
    const QString title = opt.text;
    opt.text.clear();
    opt.icon = QIcon();
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const bool selected = opt.state & QStyle::State_Selected;
    const QRect area = opt.rect.adjusted(margin, 0, -margin, 0);
    const QRect iconArea(area.left(), area.top() + (area.height() - iconSize) / 2, iconSize,
                         iconSize);
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    icon.paint(painter, iconArea, Qt::AlignCenter,
               opt.state & QStyle::State_Enabled ? QIcon::Normal : QIcon::Disabled);

    QRect text = area.adjusted(iconSize + 2 * margin, 0, 0, 0);
    const QString detail = index.data(SuggestionModel::DetailRole).toString();
    const QFontMetrics metrics(opt.font);
    // The title comes first; what it is takes what is left, at most half.
    const int detailFull = detail.isEmpty() ? 0 : metrics.horizontalAdvance(detail);
    const int detailWidth = std::min(detailFull, text.width() / 2);
    const QString shownTitle =
        metrics.elidedText(title, Qt::ElideMiddle, text.width() - detailWidth - 3 * margin);
    painter->save();
    painter->setFont(opt.font);
    const QPalette::ColorGroup group =
        opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    painter->setPen(
        opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, shownTitle);
    // A site's menu path says most at its end.
    const Qt::TextElideMode elision =
        index.data(SuggestionModel::KindRole).toInt() == int(Suggestion::Kind::Site)
            ? Qt::ElideLeft
            : Qt::ElideRight;
    if (detailWidth > 0) {
        painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText
                                                          : QPalette::PlaceholderText));
        painter->drawText(
            text, Qt::AlignRight | Qt::AlignVCenter,
            detailFull <= detailWidth ? detail : metrics.elidedText(detail, elision, detailWidth));
    }
    painter->restore();
}

QSize SuggestionDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const QFontMetrics metrics(option.font);
    return {iconSize + 4 * margin + metrics.averageCharWidth() * 30,
            std::max(iconSize, metrics.height()) + 4};
}

} // namespace quillfare
