#pragma once

// Text search over a page record: every match of a phrase in the text of the
// record's text operations, ignoring case and accents ("razon" finds "Razón"),
// in reading order (top to bottom, then left to right), each with the text
// around it and its outline on the page.

#include "common/textfold.h"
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

// Text as search compares it (common/textfold.h).
using FoldedText = common::FoldedText;
inline FoldedText foldForSearch(const QString &text)
{
    return common::foldWithSource(text);
}

} // namespace report
