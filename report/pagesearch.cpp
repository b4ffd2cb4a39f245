#include "pagesearch.h"

#include <algorithm>
#include <cmath>
#include <QFontMetricsF>
#include <QImage>
#include <QTransform>

namespace report {

namespace {

QString contextOf(const QString &text, int start, int length)
{
    constexpr int room = 30;
    const QString trimmed = text.trimmed();
    const int lead = int(text.indexOf(trimmed.isEmpty() ? text : trimmed.left(1)));
    const int from = std::max(lead, start - room);
    const int to = std::min(int(text.size()), start + length + room);
    QString out = text.mid(from, to - from).trimmed();
    if (from > lead)
        out.prepend(QChar(0x2026));
    if (to < int(text.trimmed().size()) + lead)
        out.append(QChar(0x2026));
    return out;
}

} // namespace

std::vector<SearchMatch> findText(const PageRecord &record, const QString &phrase)
{
    std::vector<SearchMatch> matches;
    const QString needle = foldForSearch(phrase).text;
    if (needle.trimmed().isEmpty())
        return matches;

    QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = qRound(std::max(1, record.dotsPerInch) / 0.0254);
    surface.setDotsPerMeterX(dotsPerMeter);
    surface.setDotsPerMeterY(dotsPerMeter);
    const int dpi = surface.logicalDpiY();

    for (int i = 0; i < int(record.ops.size()); ++i) {
        const PageOp &op = record.ops[size_t(i)];
        if (op.kind != PageOpKind::Text)
            continue;
        const FoldedText folded = foldForSearch(op.text);
        const QString &hay = folded.text;
        qsizetype at = hay.indexOf(needle);
        if (at < 0)
            continue;
        const QFontMetricsF fm(pageFont(op.font, record.dotsPerInch, dpi), &surface);
        QTransform turn;
        turn.translate(op.origin.x(), op.origin.y());
        turn.rotate(-op.angle);
        for (; at >= 0; at = hay.indexOf(needle, at + needle.size())) {
            SearchMatch m;
            m.op = i;
            m.start = folded.source[size_t(at)];
            // To the end of the last matched character, its accents included.
            const qsizetype last = at + needle.size() - 1;
            const int end =
                last + 1 < hay.size() ? folded.source[size_t(last + 1)] : int(op.text.size());
            m.length = std::max(end, folded.source[size_t(last)] + 1) - m.start;
            m.context = contextOf(op.text, m.start, m.length);
            const double x0 = fm.horizontalAdvance(op.text.left(m.start));
            const double x1 = fm.horizontalAdvance(op.text.left(m.start + m.length));
            m.outline = turn.map(QPolygonF(QRectF(x0, 0, x1 - x0, fm.height())));
            if (op.clipped)
                m.outline = m.outline.intersected(QPolygonF(QRectF(op.rect)));
            matches.push_back(std::move(m));
        }
    }
    std::stable_sort(matches.begin(), matches.end(),
                     [](const SearchMatch &a, const SearchMatch &b) {
                         // Rows a few units tall, so words on one line read left to right.
                         const QRectF ra = a.outline.boundingRect();
                         const QRectF rb = b.outline.boundingRect();
                         const int rowA = int(std::floor(ra.top() / 6));
                         const int rowB = int(std::floor(rb.top() / 6));
                         if (rowA != rowB)
                             return rowA < rowB;
                         return ra.left() < rb.left();
                     });
    return matches;
}

} // namespace report
