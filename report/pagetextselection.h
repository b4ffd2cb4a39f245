#pragma once

// What a reader selects of a page's text, apart from any widget: a range of
// the page's text as it reads (pagetext.h: its lines in reading order, one
// after the other), the pieces of each line it covers and their outlines on
// the page, and the selected text as plain text and as HTML. The page view
// turns the pointer into offsets with caretAt() and characterAt().

#include "pagerecord.h"
#include "pagetext.h"

#include <QPolygonF>
#include <QString>
#include <vector>

namespace report {

class PageTextSelection
{
public:
    PageTextSelection() = default;
    // The record must outlive this.
    explicit PageTextSelection(const PageRecord &record);

    const PageTextFlow &flow() const { return m_flow; }

    // The offset of the character under a point (page units), else -1.
    int characterAt(const QPointF &point) const;
    // Where a selection that reaches a point ends: the caret nearest to it
    // on the nearest line.
    int caretAt(const QPointF &point) const;

    // Selects from anchor to focus (either way round), clamped to the text.
    void select(int anchor, int focus);
    // The word at an offset: its letters and digits, else the run of other
    // characters between spaces there.
    void selectWordAt(int offset);
    void selectAll();
    void clear() { m_start = m_end = 0; }

    bool isEmpty() const { return m_end <= m_start; }
    int start() const { return m_start; }
    int end() const { return m_end; }

    // One selected stretch of one line.
    struct Piece
    {
        int line = 0; // in flow().lines
        int from = 0; // in that line's text
        int to = 0;
        QPolygonF outline; // page units, turned with the text
        bool operator==(const Piece &) const = default;
    };
    std::vector<Piece> pieces() const;

    // The selected text, a line feed between lines; and the same as HTML,
    // each line in its font, size, style and colour.
    QString text() const;
    QString html() const;
    // The lines that texts of the record (their operations' indices) are on,
    // in the order given, each once.
    std::vector<int> linesOf(const std::vector<int> &ops) const;
    // The same for whole lines of the page (search results).
    QString textOfLines(const std::vector<int> &lines) const;
    QString htmlOfLines(const std::vector<int> &lines) const;

private:
    // The caret positions along a line's baseline, one per character and one
    // past the last, then the cell's height, in the text cell's units;
    // measured when first needed.
    const std::vector<double> &carets(int line) const;
    QPointF inCell(int line, const QPointF &point) const;
    QString htmlOf(const std::vector<Piece> &pieces) const;

    const PageRecord *m_record = nullptr;
    PageTextFlow m_flow;
    mutable std::vector<std::vector<double>> m_carets;
    int m_start = 0;
    int m_end = 0;
};

} // namespace report
