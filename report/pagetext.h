#pragma once

// The page's text as a reader takes it in: each text operation one line, in
// reading order (top to bottom in rows a few units tall, then left to right;
// a memo's lines together), with where each of its characters lies on the page. Search and the page
// view's text for screen readers both read the page this way.

#include "pagerecord.h"

#include <QImage>
#include <QPolygonF>
#include <vector>

namespace report {

// Whether a text whose outline is bounded by `a` reads before one bounded by `b`.
bool readsBefore(const QRectF &a, const QRectF &b);

// Where the characters of the record's text operations lie on its page.
class TextCells
{
public:
    explicit TextCells(const PageRecord &record);

    // Characters [start, end) of text operation `op`, in page units, turned
    // with the text and cut by its clip rectangle.
    QPolygonF outline(int op, int start, int end) const;

private:
    const PageRecord &m_record;
    QImage m_surface; // measures fonts at the record's resolution
};

struct PageTextLine
{
    int op = 0; // index into PageRecord::ops
    QString text;
    QRectF bounds; // the whole line's outline, bounded, page units
};

// Every text operation with any text, in reading order.
std::vector<PageTextLine> pageTextLines(const PageRecord &record);

} // namespace report
