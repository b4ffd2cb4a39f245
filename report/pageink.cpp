#include "pageink.h"

#include "textmeasure.h"

#include <algorithm>

namespace report {

namespace {

// Room around a measured word, in millimetres: hinting and rounding at
// other resolutions, and letters that reach past their cell.
constexpr double wordRoom = 0.5;

bool leavesNothing(const QColor &colour)
{
    return colour.alpha() == 0 || colour.rgb() == qRgb(255, 255, 255);
}

} // namespace

PageInk measureInk(const PageRecord &record)
{
    PageInk ink;
    TextMeasure measure(record);
    for (const PageOp &op : record.ops) {
        if (op.kind != PageOpKind::Text) {
            if (op.kind != PageOpKind::Fill || !leavesNothing(op.colour))
                ink.marks.push_back(QRectF(op.rect).adjusted(-1, -1, 1, 1));
            continue;
        }
        bool letters = false;
        for (qsizetype i = 0; i < op.text.size();) {
            if (op.text.at(i).isSpace()) {
                ++i;
                continue;
            }
            qsizetype end = i;
            while (end < op.text.size() && !op.text.at(end).isSpace())
                ++end;
            const QRectF word = measure.outline(op, i, end).boundingRect();
            if (!word.isEmpty()) {
                ink.words.push_back(word);
                ink.marks.push_back(word);
                letters = true;
            }
            i = end;
        }
        if (letters && (ink.smallestPointSize == 0 || op.font.pointSize < ink.smallestPointSize))
            ink.smallestPointSize = op.font.pointSize;
    }
    return ink;
}

ChartInk chartInk(const PageRecord &record, const PageInk &ink)
{
    ChartInk out;
    out.paper = QSizeF(record.paperWidthTenths / 10.0, record.paperLengthTenths / 10.0);
    out.smallestTextPt = ink.smallestPointSize;
    const double mm = 25.4 / std::max(1, record.dotsPerInch);
    const auto toMm = [mm](const QRectF &r) {
        return QRectF(r.x() * mm, r.y() * mm, r.width() * mm, r.height() * mm);
    };
    const QRectF paper(QPointF(0, 0), out.paper);
    out.marks.reserve(ink.marks.size());
    for (const QRectF &m : ink.marks) {
        const QRectF onPaper = toMm(m).intersected(paper);
        if (onPaper.isEmpty())
            continue;
        out.marks.push_back(onPaper);
        out.content = out.content.united(onPaper);
    }
    out.words.reserve(ink.words.size());
    for (const QRectF &w : ink.words)
        out.words.push_back(toMm(w).adjusted(-wordRoom, -wordRoom, wordRoom, wordRoom));
    if (!out.content.isEmpty())
        out.content =
            out.content.adjusted(-wordRoom, -wordRoom, wordRoom, wordRoom).intersected(paper);
    return out;
}

ChartInk chartInk(const PageRecord &record)
{
    return chartInk(record, measureInk(record));
}

} // namespace report
