#pragma once

// The page's text as a reader takes it in: each text operation one line, in
// reading order (top to bottom in rows a few units tall, then left to right;
// a memo's lines together). Search and the page view's text for screen
// readers both read the page this way; textmeasure.h tells where each
// character lies.

#include "pagerecord.h"

#include <QRectF>
#include <QString>
#include <vector>

namespace report {

// Whether a text whose outline is bounded by `a` reads before one bounded by `b`.
bool readsBefore(const QRectF &a, const QRectF &b);

struct PageTextLine
{
    int op = 0; // index into PageRecord::ops
    QString text;
    QRectF bounds; // the whole line's outline, bounded, page units
};

// Every text operation with any text, in reading order.
std::vector<PageTextLine> pageTextLines(const PageRecord &record);

// The page's text as one string, its lines in reading order one after the
// other, each but the last ended by a line feed: what a screen reader reads
// and a selection's offsets count in.
struct PageTextFlow
{
    std::vector<PageTextLine> lines;
    std::vector<int> starts; // each line's first offset in text
    QString text;
    // The line that offset falls in (a line's end with it), else -1.
    int lineAt(int offset) const;
};
PageTextFlow pageTextFlow(const PageRecord &record);

} // namespace report
