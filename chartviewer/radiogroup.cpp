#include "radiogroup.h"

#include <algorithm>
#include <QEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleFactory>

namespace gorvenne {

namespace {

// Rows are a few pixels shorter than a desktop style's radio mark, so the mark
// follows the row instead; the gap between mark and text is a third of a line,
// as narrow as classic radio buttons had it, so that the longest item,
// "3 Existencialidad", ends before the button that lies over the group.
class CompactRadioStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        if (metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight)
            return markSize(widget);
        if (metric == PM_RadioButtonLabelSpacing && widget)
            return std::max(2, widget->fontMetrics().height() / 3);
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    // The items read "0 Salir" in every language: a right-to-left one would
    // put the number after the word.
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                      bool enabled, const QString &text,
                      QPalette::ColorRole textRole) const override
    {
        const Qt::LayoutDirection before = painter->layoutDirection();
        painter->setLayoutDirection(Qt::LeftToRight);
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        painter->setLayoutDirection(before);
    }

private:
    static int markSize(const QWidget *widget)
    {
        const int row = widget ? widget->height() : 13;
        const int line = widget ? widget->fontMetrics().height() : 13;
        return qBound(7, row - 1, std::max(13, line * 4 / 5));
    }
};

} // namespace

RadioGroup::RadioGroup(const QString &caption, const QStringList &items, QWidget *parent)
    : QGroupBox(caption, parent)
{
    auto *style = new CompactRadioStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    style->setParent(this);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        button->setStyle(style);
        m_buttons.addButton(button, i);
    }
    connect(&m_buttons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            emit clicked();
    });
    arrangeItems();
}

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton *button = m_buttons.button(index)) {
        button->setChecked(true);
    } else if (QAbstractButton *checked = m_buttons.checkedButton()) {
        m_buttons.setExclusive(false);
        checked->setChecked(false);
        m_buttons.setExclusive(true);
    }
}

QRadioButton *RadioGroup::item(int index) const
{
    return qobject_cast<QRadioButton *>(m_buttons.button(index));
}

void RadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    arrangeItems();
}

void RadioGroup::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        arrangeItems();
}

// A classic etched frame whose top line runs through the middle of the
// caption, the caption on the group's own colour.
void RadioGroup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, 0, 0));

    const QRect caption(8, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
    painter.fillRect(caption, palette().window());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter | Qt::TextShowMnemonic, title());
}

// One column: each item as wide as the group less its frame margins; the
// height under the caption shared evenly, the remainder split above and below.
// The margin beside the items is half a line, so it grows with the font.
void RadioGroup::arrangeItems()
{
    const int n = count();
    if (n == 0)
        return;
    const int captionHeight = fontMetrics().height();
    const int margin = captionHeight / 2;
    const int room = height() - captionHeight - 5;
    const int rowHeight = qMax(1, room / n);
    const int top = captionHeight + 1 + (room % n) / 2;
    const int width = qMax(1, this->width() - margin - 2);
    for (int i = 0; i < n; ++i)
        m_buttons.button(i)->setGeometry(margin, top + i * rowHeight, width, rowHeight);
}

} // namespace gorvenne
