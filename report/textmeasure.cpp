#include "textmeasure.h"

#include <algorithm>

namespace report {

TextMeasure::TextMeasure(const PageRecord &record)
    : m_recordDpi(record.dotsPerInch), m_surface(1, 1, QImage::Format_ARGB32_Premultiplied)
{
    const int dotsPerMeter = qRound(std::max(1, record.dotsPerInch) / 0.0254);
    m_surface.setDotsPerMeterX(dotsPerMeter);
    m_surface.setDotsPerMeterY(dotsPerMeter);
}

const QFontMetricsF &TextMeasure::metrics(const PageFont &font)
{
    if (!m_metrics || !(font == m_font)) {
        m_font = font;
        m_metrics.emplace(pageFont(font, m_recordDpi, m_surface.logicalDpiY()), &m_surface);
    }
    return *m_metrics;
}

QPolygonF TextMeasure::outline(const PageOp &op, qsizetype start, qsizetype end)
{
    const QFontMetricsF &fm = metrics(op.font);
    const double x0 = fm.horizontalAdvance(op.text.left(start));
    const double x1 = fm.horizontalAdvance(op.text.left(end));
    QPolygonF cell = cellToPage(op).map(QPolygonF(QRectF(x0, 0, x1 - x0, fm.height())));
    if (op.clipped)
        cell = cell.intersected(QPolygonF(QRectF(op.rect)));
    return cell;
}

std::vector<double> TextMeasure::carets(const PageOp &op)
{
    const QFontMetricsF &fm = metrics(op.font);
    std::vector<double> at;
    at.reserve(size_t(op.text.size()) + 1);
    for (qsizetype i = 0; i <= op.text.size(); ++i)
        at.push_back(fm.horizontalAdvance(op.text.left(i)));
    return at;
}

QTransform TextMeasure::cellToPage(const PageOp &op)
{
    QTransform turn;
    turn.translate(op.origin.x(), op.origin.y());
    turn.rotate(-op.angle);
    return turn;
}

} // namespace report
