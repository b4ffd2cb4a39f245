#pragma once

// Where a page record leaves ink: the visible marks (to tell a poster's
// sheets with nothing on them) and each word (to keep it whole on a sheet).
// White fills hide what lies beneath them but leave nothing to see on white
// paper, so they are no marks.

#include "pagerecord.h"
#include "sheetplan.h"

#include <QRectF>
#include <vector>

namespace report {

struct PageInk
{
    std::vector<QRectF> marks; // record units
    std::vector<QRectF> words; // record units: each run of letters between spaces
    int smallestPointSize = 0; // among the texts with letters; 0 without any
};

PageInk measureInk(const PageRecord &record);

// The same in millimetres on the chart's paper, each word and the content
// given room for the rounding of other resolutions.
ChartInk chartInk(const PageRecord &record, const PageInk &ink);
ChartInk chartInk(const PageRecord &record);

} // namespace report
