#pragma once

// Where a chart goes on the sheets a printer takes: scaled down whole onto one
// sheet, at its own size, or as a poster over a grid of sheets. Plain
// arithmetic in millimetres, apart from any printer or widget.
//
// A poster sheet keeps, inside the printer's margins, a gutter for its cut
// marks and label; the rest of it (its image) shows one piece of the chart.
// Neighbouring pieces share a strip of at least the chosen overlap, to glue
// one sheet over the other. The cuts fall so that each word lies whole on
// one sheet at least: where a word would be cut, the next piece starts
// before it, which widens that strip. Sheets whose piece shows nothing are
// left out.

#include <cstdint>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

namespace report {

enum class Placement : std::uint8_t
{
    ActualSize,
    FitToSheet,
    Poster
};

// What of a chart must reach paper, in millimetres on the chart's own paper.
struct ChartInk
{
    QSizeF paper;
    QRectF content;            // everything visible
    std::vector<QRectF> marks; // each visible mark, to tell sheets with nothing
    std::vector<QRectF> words; // each word, to be kept whole on some sheet
    double smallestTextPt = 0; // the smallest font size drawn, at the chart's size
};

// One sheet size of a printer, turned as it will print.
struct SheetPaper
{
    QString name;      // as the printer lists it
    QSizeF size;       // millimetres
    QMarginsF margins; // millimetres the printer cannot print in
    // What a job asks the printer for: one of its own papers, turned or not;
    // invalid for the chart's own paper, which is asked as an exact size.
    QPageSize printerPaper{};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

struct PosterSettings
{
    double scale = 1.0;    // 1 is the chart's own size
    double overlap = 10.0; // millimetres on paper
    // Above 0: the scale is instead the least, in whole percent, that gives
    // the chart's smallest text at least this size (points), and so the
    // smallest grid that does.
    double smallestTextPt = 0;
};

// Nothing is printed nearer a sheet's edge than this, whatever the printer
// allows: a sheet is handled by its edge.
inline constexpr double sheetMinimumMargin = 5.0;
// A poster sheet's cut marks and label lie in this strip around its image.
inline constexpr double posterGutter = 5.0;
// A poster of more sheets than this is refused: nobody glues such a wall, and
// a tiny paper would otherwise make the plan take seconds and much memory.
inline constexpr int maxPosterSheets = 300;
// A fit whose smallest text comes out under this is refused: it cannot be
// read, even with a loupe.
inline constexpr double minimumLegibleTextPt = 1.5;
// The same for a chart without text, by its scale.
inline constexpr double minimumFitScale = 0.05;

enum class PlanRefusal : std::uint8_t
{
    None,
    TooManySheets, // a poster past maxPosterSheets
    Illegible      // a fit too small to read
};

struct Sheet
{
    int row = 0; // from 0
    int column = 0;
    int number = 0; // 1, 2, ... among the printed sheets; 0 when left out
    QRectF chart;   // the piece of the chart it shows (chart millimetres)
    QRectF image;   // where that piece lies on the sheet (millimetres from its top-left)
    // The strips shared with the neighbours, in millimetres on the sheet.
    double overlapLeft = 0;
    double overlapTop = 0;
    double overlapRight = 0;
    double overlapBottom = 0;
    bool printed() const { return number > 0; }
    // The sheet's paper and its printable area as they fall on the chart.
    QRectF paperOnChart(const QSizeF &paper, double scale) const;
};

struct SheetPlan
{
    Placement placement = Placement::FitToSheet;
    SheetPaper paper;
    QMarginsF margins;  // what the plan keeps clear: the printer's, at least sheetMinimumMargin
    double scale = 1.0; // paper millimetres per chart millimetre
    int rows = 0;
    int columns = 0;
    std::vector<Sheet> sheets; // row by row, the left-out ones included
    int printedCount = 0;
    int wordsCut = 0; // words no single sheet holds whole (longer than a sheet's image)
    double smallestTextPt = 0;
    // A refused plan has no sheets; scale, rows and columns tell what it
    // would have been.
    PlanRefusal refusal = PlanRefusal::None;
    bool refused() const { return refusal != PlanRefusal::None; }
    // Above 0: only the sheet of that number prints (one reprinted), its
    // label and marks as in the whole poster.
    int onlySheet = 0;

    QRectF printable() const;
    // The sheets that print, in their order.
    std::vector<const Sheet *> printedSheets() const;
    // A poster of several sheets prints an assembly sheet after them
    // (assemblysheet.h); one sheet reprinted does not.
    bool hasAssemblySheet() const
    {
        return placement == Placement::Poster && printedCount > 1 && onlySheet == 0;
    }
};

// The margins a plan keeps on that paper.
QMarginsF keptMargins(const SheetPaper &paper);

// The whole chart, scaled down (never up) to the printable area and centred.
SheetPlan planFit(const ChartInk &ink, const SheetPaper &paper);
// The chart's paper at its own size, centred on a sheet at least as large.
SheetPlan planActualSize(const ChartInk &ink, const SheetPaper &paper);
SheetPlan planPoster(const ChartInk &ink, const SheetPaper &paper, const PosterSettings &poster);
// The least scale, in whole percent, that gives the chart's smallest text at
// least `points`; 1 for a chart without text.
double posterScaleForText(const ChartInk &ink, double points);

// The starts of pieces `length` long that cover [from, to], each sharing at
// least `overlap` with the next, placed so that every extent (start, end) no
// longer than a piece lies whole in one of them. Of the placings that take
// the fewest pieces, the one that reaches as far past `from` as past `to`.
struct Extent
{
    double start = 0;
    double end = 0;
};
std::vector<double> pieceStarts(double from, double to, double length, double overlap,
                                std::vector<Extent> extents);

} // namespace report
