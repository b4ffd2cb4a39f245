#pragma once

// Text search over a page record: every match of a phrase in the text of the
// record's text operations, ignoring case and accents ("razon" finds "Razón"),
// in reading order (top to bottom, then left to right), each with the text
// around it and its outline on the page.

#include "pagerecord.h"

#include <QPolygonF>
#include <vector>

namespace report {

struct SearchMatch
{
    int op = 0;    // index into PageRecord::ops
    int start = 0; // in the operation's text
    int length = 0;
    QString context;   // the surrounding text, shortened with "…" when long
    QPolygonF outline; // page device units; turned with the text
};

std::vector<SearchMatch> findText(const PageRecord &record, const QString &phrase);

// Text as search compares it: case folded, compatibility forms spread out
// ("ª" as "a"), accents and other combining marks dropped. source[i] is the
// index in the original text of folded character i, so a match found in the
// folded text maps back to the characters that show it.
struct FoldedText
{
    QString text;
    std::vector<int> source;
};
FoldedText foldForSearch(const QString &text);

} // namespace report
