/*
 * Turns points on a page into offsets in the page's text, and a range of those offsets into
 * outlines, plain text and HTML. The constructor lays the text out once as a flow; the pointer
 * methods find a line by its bounds and then measure along it in the line's own unturned cell, so
 * turned text works like level text. The selection is two offsets, which selectWordAt() and
 * selectAll() set through select(). pieces() cuts that range into one stretch per line, and
 * htmlOf() formats such stretches.
 */
#include "pagetextselection.h"

#include "textmeasure.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace report {

namespace {

// How far a point lies from a rectangle; 0 inside it.
double distanceTo(const QRectF &r, const QPointF &p)
{
    // At most one outer term is positive, so each axis gives the gap to the nearer edge or 0: for
    // edges 10 and 20, x = 25 gives 5 and x = 15 gives 0.
    const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
    return std::hypot(dx, dy);
}

// Marks count too, so an accent stored as a separate combining character does not split its word.
bool inWord(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

} // namespace

PageTextSelection::PageTextSelection(const PageRecord &record)
    : m_record(&record), m_flow(pageTextFlow(record)), m_carets(m_flow.lines.size())
{
}

const std::vector<double> &PageTextSelection::carets(int line) const
{
    // An empty entry means not measured yet; a measured one holds at least the cell height, so
    // each line is measured once. Three characters give five entries: four carets, then the
    // height.
    std::vector<double> &at = m_carets[size_t(line)];
    if (at.empty()) {
        TextMeasure measure(*m_record);
        const PageOp &op = m_record->ops[size_t(m_flow.lines[size_t(line)].op)];
        at = measure.carets(op);
        at.push_back(measure.cellHeight(op));
    }
    return at;
}

QPointF PageTextSelection::inCell(int line, const QPointF &point) const
{
    // Undoes the operation's move and turn, so that x runs along the text and y down from the
    // cell's top.
    const PageOp &op = m_record->ops[size_t(m_flow.lines[size_t(line)].op)];
    return TextMeasure::cellToPage(op).inverted().map(point);
}

int PageTextSelection::characterAt(const QPointF &point) const
{
    for (int line = 0; line < int(m_flow.lines.size()); ++line) {
        const PageTextLine &l = m_flow.lines[size_t(line)];
        if (!l.bounds.contains(point))
            continue;
        // The bounds of turned text take in corners outside its cell, so the point is checked
        // again in cell units.
        const QPointF at = inCell(line, point);
        const std::vector<double> &x = carets(line);
        if (at.y() < 0 || at.y() > x.back())
            continue;
        // The last two entries are the end caret and the height, hence c + 2. A space is no hit,
        // but a later line under the point may still give one.
        for (size_t c = 0; c + 2 < x.size(); ++c) {
            if (at.x() >= x[c] && at.x() < x[c + 1] && !l.text.at(qsizetype(c)).isSpace())
                return m_flow.starts[size_t(line)] + int(c);
        }
    }
    return -1;
}

int PageTextSelection::caretAt(const QPointF &point) const
{
    // The strict comparison below keeps the earlier line in reading order on a tie.
    int nearest = -1;
    double best = std::numeric_limits<double>::infinity();
    for (int line = 0; line < int(m_flow.lines.size()); ++line) {
        const double d = distanceTo(m_flow.lines[size_t(line)].bounds, point);
        if (d < best) {
            best = d;
            nearest = line;
        }
    }
    if (nearest < 0)
        return 0;
    const std::vector<double> &x = carets(nearest);
    const double along = inCell(nearest, point).x();
    // The caret nearest along the line: past its middle, a character counts.
    size_t c = 0;
    // With carets at 0, 10 and 20, a point at 4 gives caret 0, one at 6 caret 1, and one at 16
    // caret 2, the line's end.
    while (c + 2 < x.size() && along > (x[c] + x[c + 1]) / 2)
        ++c;
    return m_flow.starts[size_t(nearest)] + int(c);
}

void PageTextSelection::select(int anchor, int focus)
{
    // Anchor 7 and focus 3 are stored as 3 to 7; which end was the anchor is not kept.
    const int size = int(m_flow.text.size());
    anchor = std::clamp(anchor, 0, size);
    focus = std::clamp(focus, 0, size);
    m_start = std::min(anchor, focus);
    m_end = std::max(anchor, focus);
}

void PageTextSelection::selectWordAt(int offset)
{
    const QString &text = m_flow.text;
    if (offset < 0 || offset >= int(text.size())) {
        clear();
        return;
    }
    // The character at the offset decides the run: in "ab, cd" offset 0 selects "ab" and offset 2
    // the comma. On a space or line feed nothing matches, so the range stays empty.
    auto same = [&](int i) {
        const QChar c = text.at(i);
        return inWord(text.at(offset)) ? inWord(c) : !c.isSpace() && !inWord(c);
    };
    int from = offset;
    int to = offset;
    while (from > 0 && same(from - 1))
        --from;
    while (to < int(text.size()) && same(to))
        ++to;
    select(from, to);
}

void PageTextSelection::selectAll()
{
    select(0, int(m_flow.text.size()));
}

std::vector<PageTextSelection::Piece> PageTextSelection::pieces() const
{
    std::vector<Piece> out;
    if (isEmpty() || !m_record)
        return out;
    TextMeasure measure(*m_record);
    // A range starting at a line's end finds that line, whose stretch is then empty and skipped
    // below.
    const int first = std::max(0, m_flow.lineAt(m_start));
    for (int line = first; line < int(m_flow.lines.size()); ++line) {
        const int start = m_flow.starts[size_t(line)];
        if (start >= m_end)
            break;
        const PageTextLine &l = m_flow.lines[size_t(line)];
        const int from = std::max(0, m_start - start);
        const int to = std::min(int(l.text.size()), m_end - start);
        if (to <= from)
            continue;
        out.push_back({line, from, to, measure.outline(m_record->ops[size_t(l.op)], from, to)});
    }
    return out;
}

QString PageTextSelection::text() const
{
    return m_flow.text.mid(m_start, m_end - m_start);
}

QString PageTextSelection::html() const
{
    return htmlOf(pieces());
}

std::vector<int> PageTextSelection::linesOf(const std::vector<int> &ops) const
{
    // An operation with blank text has no line in the flow and adds nothing.
    std::vector<int> lines;
    for (int op : ops) {
        for (int i = 0; i < int(m_flow.lines.size()); ++i) {
            if (m_flow.lines[size_t(i)].op == op &&
                std::find(lines.begin(), lines.end(), i) == lines.end())
                lines.push_back(i);
        }
    }
    return lines;
}

QString PageTextSelection::textOfLines(const std::vector<int> &lines) const
{
    QStringList out;
    for (int line : lines) {
        if (line >= 0 && line < int(m_flow.lines.size()))
            out << m_flow.lines[size_t(line)].text;
    }
    return out.join(u'\n');
}

QString PageTextSelection::htmlOfLines(const std::vector<int> &lines) const
{
    std::vector<Piece> whole;
    for (int line : lines) {
        // The outline stays empty, as htmlOf() reads only the line and the range.
        if (line >= 0 && line < int(m_flow.lines.size()))
            whole.push_back({line, 0, int(m_flow.lines[size_t(line)].text.size()), {}});
    }
    return htmlOf(whole);
}

QString PageTextSelection::htmlOf(const std::vector<Piece> &pieces) const
{
    // Spaces kept as the page has them: leading ones shift a line's words.
    QString html = QStringLiteral("<html><body><p style=\"white-space:pre-wrap\">");
    bool first = true;
    for (const Piece &piece : pieces) {
        const PageTextLine &line = m_flow.lines[size_t(piece.line)];
        const PageOp &op = m_record->ops[size_t(line.op)];
        if (!first)
            html += QStringLiteral("<br>");
        first = false;
        // The text goes in with the last arg(), so a "%1" inside it is not taken for a
        // placeholder.
        html += QStringLiteral("<span style=\"font-family:'%1';font-size:%2pt;font-weight:%3;"
                               "font-style:%4;text-decoration:%5;color:%6\">%7</span>")
                    .arg(op.font.family.toHtmlEscaped())
                    .arg(op.font.pointSize)
                    .arg(op.font.bold ? 700 : 400)
                    .arg(op.font.italic ? QStringLiteral("italic") : QStringLiteral("normal"))
                    .arg(op.font.underline ? QStringLiteral("underline") : QStringLiteral("none"))
                    .arg(op.colour.name())
                    .arg(line.text.mid(piece.from, piece.to - piece.from).toHtmlEscaped());
    }
    html += QStringLiteral("</p></body></html>");
    return html;
}

} // namespace report
