#pragma once

// Measures the text operations of a page record as they are drawn: where any
// run of a text's characters lies on the page, turned and clipped as the
// operation draws it. Search outlines its matches with it; printing finds
// each word with it, so that no sheet cuts one.

#include "pagerecord.h"

#include <optional>
#include <QFontMetricsF>
#include <QImage>
#include <QPolygonF>
#include <QTransform>
#include <vector>

namespace report {

class TextMeasure
{
public:
    explicit TextMeasure(const PageRecord &record);

    // The cell of characters [start, end) of a text operation's text, in the
    // record's units.
    QPolygonF outline(const PageOp &op, qsizetype start, qsizetype end);
    // Where each caret of a text operation's text lies along its baseline,
    // before each character and after the last, in the text cell's units.
    std::vector<double> carets(const PageOp &op);
    // The height of a text operation's cell.
    double cellHeight(const PageOp &op) { return metrics(op.font).height(); }
    // From a text operation's cell (x along the baseline, y down from the
    // cell's top) to the page.
    static QTransform cellToPage(const PageOp &op);

private:
    const QFontMetricsF &metrics(const PageFont &font);

    int m_recordDpi = 96;
    QImage m_surface;
    PageFont m_font;
    std::optional<QFontMetricsF> m_metrics; // of m_font, kept while fonts repeat
};

} // namespace report
