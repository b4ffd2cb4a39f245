#pragma once

// Prints and exports a chart on the sheets of a plan: each printed sheet one
// page of the plan's paper, showing its piece of the chart at the plan's
// scale; poster sheets carry their cut marks, overlap ticks and label.

#include "chartmodel.h"
#include "pagerecord.h"
#include "sheetplan.h"

#include <functional>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace report {

// Paints the plan's printed sheets, the first on the device's current page
// and each next on a new one, a poster's assembly sheet after them. The device's pages are the
// plan's paper and its coordinates start at the paper's edge. Only the operations that meet a
// sheet's piece are played onto it. step gets the sheets done in percent;
// returning false stops there. Returns the sheets painted.
int paintSheets(QPainter &painter, QPagedPaintDevice &device, const PageRecord &record,
                const SheetPlan &plan, const std::function<bool(int)> &step = {});

// The label of a poster sheet: "row 1, column 2 — 2 of 6" and the title.
QString sheetLabel(const Sheet &sheet, const SheetPlan &plan, const QString &title);

// The page a job prints: produced afresh at the printer's resolution from
// its chart, or, for a page loaded without its chart, the record scaled.
struct JobPage
{
    const PageRecord &record;
    const ChartDocument *document = nullptr;
};

// Prints the plan's sheets, the only way a job reaches a printer. The job
// asks for the plan's paper: one of the printer's own, or the chart's paper
// as an exact size (a plan of one sheet at the chart's own size). The plan
// is the one the preview showed, made from the preview's page: its pieces
// are in millimetres, whatever the resolution, and its words were given
// room for the printer's rounding. Progress in percent: production to
// half, the sheets after. Returns false when nothing was printed.
bool printSheets(QPrinter &printer, const SheetPlan &plan, const JobPage &page,
                 const std::function<bool(int)> &step = {});

// Writes the sheets as a vector PDF, one page a sheet, text kept as text.
bool exportSheetsPdf(const PageRecord &record, const SheetPlan &plan, const QString &fileName);

} // namespace report
