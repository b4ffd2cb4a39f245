#pragma once

// The papers a printer takes, as its driver lists them, and whether the
// chart's own paper is among them: a printer that takes it (or a larger
// sheet) prints the chart at once, as it always did; one that lists nothing
// (a queue without a driver, a file) is taken to have no limits.

#include "sheetplan.h"

#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>

namespace report {

struct PrinterPapers
{
    QString printer;          // empty: no printer (PDF export's own list)
    bool declared = false;    // the printer lists its papers; if not, sizes holds the usual ones
    QList<QPageSize> sizes;   // the printer's own list, in its order
    QList<QMarginsF> margins; // per size: millimetres it cannot print in, portrait
    int defaultIndex = -1;    // the printer's default paper in sizes
    bool customSizes = false; // takes sizes of its own choosing, up to customMaximum
    QSizeF customMaximum;     // millimetres
};

// Asks the print system. A printer that lists no papers (a queue without a
// driver) gets the usual sizes, as a PDF does.
PrinterPapers printerPapers(const QString &printerName);

// For a PDF with no printer behind it: the usual sizes, no margins of their
// own, the default by the user's locale (Letter where Letter is used).
PrinterPapers standardPapers();

enum class ChartPaperFit
{
    OwnPaper,    // a custom size that large is taken
    LargerSheet, // no custom size, but a listed paper holds the chart's
    NoLimits,    // the printer lists no papers at all (or is a file)
    TooLarge     // nothing it takes holds the chart's paper
};

struct ChartPaperAnswer
{
    ChartPaperFit fit = ChartPaperFit::TooLarge;
    int sheet = -1; // LargerSheet: the smallest listed paper that holds the chart's
};

ChartPaperAnswer chartPaperFit(const PrinterPapers &papers, const QSizeF &chartPaperMm);

// Whether Actual size can go to the printer at all: it takes the chart's
// paper or a larger one, or at least sizes of its own, which the job then
// asks for (what it does with a size beyond its limits is its own). A
// printer with a fixed list of smaller papers cannot even be asked.
bool actualSizeOffered(const PrinterPapers &papers, const QSizeF &chartPaperMm);

// A paper of exactly that size in millimetres, as a custom size.
QPageSize exactPaper(const QSizeF &mm);

// A listed paper turned as it will print, with its margins turned with it.
SheetPaper sheetPaper(const PrinterPapers &papers, int index, QPageLayout::Orientation orientation);

// The index in the list of a paper of that key, else -1.
int paperIndex(const PrinterPapers &papers, const QPageSize &size);

// How the chart goes onto a printer's paper.
struct PlacementChoice
{
    Placement placement = Placement::FitToSheet;
    QPageSize paper; // one of the printer's; invalid: its default
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    PosterSettings poster;
};

// What Print does with no choice made: the chart at its own size where the
// printer takes it, else fitted to the printer's default paper.
PlacementChoice defaultPlacement(const PrinterPapers &papers, const QSizeF &chartPaperMm);

// The chart's own paper as a sheet: what Actual size asks of a printer that
// has no larger sheet.
SheetPaper chartSheet(const QSizeF &chartPaperMm);

// The plan of a choice on the printer's paper. Actual size goes on the
// smallest listed sheet that holds the chart's paper, else on the chart's
// own paper.
SheetPlan planSheets(const PlacementChoice &choice, const PrinterPapers &papers,
                     const ChartInk &ink);
// The listed paper a choice prints on (its own, else the default); -1 for
// the chart's own paper.
int choicePaper(const PlacementChoice &choice, const PrinterPapers &papers,
                const QSizeF &chartPaperMm);

} // namespace report
