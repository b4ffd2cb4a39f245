/*
 * Lays a chart out on paper: whole on one sheet and scaled down if need be, at its own size, or
 * spread over a grid of sheets. Each plan begins in startPlan, which sets the paper and margins
 * that printable() reads, and then pairs an area of the chart with an image rectangle on the paper
 * for each sheet. A poster settles its scale first, converts the paper's room into a piece of
 * chart, places the cuts separately across and down, and numbers the sheets that carry marks. A
 * refused plan comes back with its reason and no sheets.
 */
#include "sheetplan.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Slack for rounding: a piece that ends 1e-6 short of the content still counts as reaching it and
// does not cost another sheet.
constexpr double tiny = 1e-6;
// A piece crawls forward by at least this share of its length: a word nearly
// a piece long is cut rather than bought with a sheet for every few words.
constexpr double leastStep = 0.25;

// Steps forward from `from`, moving a cut back to the start of a word it would split. Relies on
// what pieceStarts prepares: extents sorted by start, none longer than a piece, overlap at most
// half the length. With length 100, overlap 10 and a word from 80 to 120, the second piece starts
// at 80 instead of 90.
std::vector<double> greedyStarts(double from, double to, double length, double overlap,
                                 const std::vector<Extent> &extents)
{
    std::vector<double> starts{from};
    double at = from;
    // Past the most sheets a poster may have, its plan is refused anyway.
    while (at + length < to - tiny && starts.size() <= size_t(maxPosterSheets)) {
        const double end = at + length;
        double next = end - overlap;
        // The first word (by start) that this piece cuts and the next could hold.
        for (const Extent &e : extents) {
            // Moving the cut back to a word that starts with this piece, or before it, would gain
            // no ground.
            if (e.start <= at + tiny)
                continue;
            if (e.start >= next)
                break;
            if (e.end > end + tiny) {
                next = e.start;
                break;
            }
        }
        // The plain step advances at least half a piece, since the overlap is at most half, so the
        // loop always gets on.
        if (next - at < leastStep * length)
            next = end - overlap;
        starts.push_back(next);
        at = next;
    }
    return starts;
}

bool within(double start, double end, double from, double to)
{
    return start >= from - tiny && end <= to + tiny;
}

bool meets(const QRectF &a, const QRectF &b)
{
    // Merely touching an edge is not enough: a mark must share some area with the piece for its
    // sheet to print.
    const QRectF both = a.intersected(b);
    return both.width() > tiny && both.height() > tiny;
}

QRectF contentOf(const ChartInk &ink)
{
    // An empty content rectangle gives way to the whole paper, because planFit divides by this
    // size.
    if (ink.content.width() > tiny && ink.content.height() > tiny)
        return ink.content;
    return QRectF(QPointF(0, 0), ink.paper);
}

SheetPlan startPlan(Placement placement, const SheetPaper &paper)
{
    SheetPlan plan;
    plan.placement = placement;
    plan.paper = paper;
    plan.margins = keptMargins(paper);
    return plan;
}

// The fewest pieces `length` long, each sharing `overlap` with the next, that
// cover `span`.
double fewestPieces(double span, double length, double overlap)
{
    overlap = std::clamp(overlap, 0.0, length / 2);
    if (span <= length)
        return 1;
    // Span 250, length 100, overlap 10: 150 / 90 is 1.67, so two further pieces, three in all. The
    // count stays a double since very small pieces can push it beyond an int.
    return 1 + std::ceil((span - length) / (length - overlap) - tiny);
}

QRectF centred(const QSizeF &size, const QRectF &in)
{
    return QRectF(in.center().x() - size.width() / 2, in.center().y() - size.height() / 2,
                  size.width(), size.height());
}

} // namespace

QRectF Sheet::paperOnChart(const QSizeF &paper, double scale) const
{
    if (scale <= 0)
        return QRectF();
    // Steps back from the image's corner to the paper's, in chart units. At scale 0.5, with the
    // image at 10 and the chart area at 0, the paper starts at -20.
    return QRectF(chart.left() - image.left() / scale, chart.top() - image.top() / scale,
                  paper.width() / scale, paper.height() / scale);
}

QRectF SheetPlan::printable() const
{
    // Margins wider than the paper give a negative size here, so callers test for <= 0 before
    // using it.
    return QRectF(QPointF(0, 0), paper.size).marginsRemoved(margins);
}

std::vector<const Sheet *> SheetPlan::printedSheets() const
{
    // The pointers lead into `sheets`: they hold only while this plan lives and its list is
    // unchanged.
    std::vector<const Sheet *> out;
    for (const Sheet &s : sheets) {
        if (s.printed() && (onlySheet == 0 || s.number == onlySheet))
            out.push_back(&s);
    }
    return out;
}

QMarginsF keptMargins(const SheetPaper &paper)
{
    const QMarginsF &m = paper.margins;
    return QMarginsF(std::max(m.left(), sheetMinimumMargin), std::max(m.top(), sheetMinimumMargin),
                     std::max(m.right(), sheetMinimumMargin),
                     std::max(m.bottom(), sheetMinimumMargin));
}

std::vector<double> pieceStarts(double from, double to, double length, double overlap,
                                std::vector<Extent> extents)
{
    if (!(length > tiny) || !(to > from))
        return {from};
    overlap = std::clamp(overlap, 0.0, length / 2);
    // A word longer than a piece cannot be kept whole: it takes no part.
    std::erase_if(extents, [length](const Extent &e) { return e.end - e.start > length - tiny; });
    std::sort(extents.begin(), extents.end(),
              [](const Extent &a, const Extent &b) { return a.start < b.start; });
    // The fewest pieces there can be, and how much further they reach than
    // [from, to]: the grid may start anywhere within that spare. Where a word
    // would be cut, the greedy cuts move back and may need one piece more;
    // another start may need none. Of the starts that need the fewest, the
    // one that shares the spare most evenly between both ends.
    const double span = to - from;
    const double step = length - overlap;
    const int fewest = int(fewestPieces(span, length, overlap));
    // With span 250, length 100 and overlap 10, three pieces reach 280, which leaves 30 to spare.
    const double spare = std::max(0.0, length + (fewest - 1) * step - span);
    // Starts are tried 0.25 apart, or wider once the spare exceeds 100; at least one try keeps the
    // division below defined.
    const int tries = std::clamp(int(spare / 0.25), 1, 400);
    std::vector<double> best;
    double bestBalance = 0;
    for (int i = 0; i <= tries; ++i) {
        const double start = from - spare * i / tries;
        std::vector<double> starts = greedyStarts(start, to, length, overlap, extents);
        // Compares the spare before the content with that after it. In the example above, a start
        // of -15 ends the last piece at 265: 15 at both ends, balance 0.
        const double balance = std::abs((from - start) - (starts.back() + length - to));
        if (best.empty() || starts.size() < best.size() ||
            (starts.size() == best.size() && balance < bestBalance)) {
            best = std::move(starts);
            bestBalance = balance;
        }
    }
    return best;
}

SheetPlan planFit(const ChartInk &ink, const SheetPaper &paper)
{
    SheetPlan plan = startPlan(Placement::FitToSheet, paper);
    const QRectF room = plan.printable();
    const QRectF content = contentOf(ink);
    if (room.width() <= 0 || room.height() <= 0) {
        plan.scale = 0; // no room at all within the margins
        plan.refusal = PlanRefusal::Illegible;
        return plan;
    }
    // The 1.0 caps the scale, so a small chart is centred but never enlarged. Room 190 wide for
    // content 380 wide gives 0.5, and 12 pt text comes out at 6 pt.
    plan.scale = std::min({room.width() / content.width(), room.height() / content.height(), 1.0});
    plan.smallestTextPt = ink.smallestTextPt * plan.scale;
    // Legibility is judged by the smallest text; a chart without text is judged by the scale
    // alone.
    if (ink.smallestTextPt > 0 ? plan.smallestTextPt < minimumLegibleTextPt - tiny
                               : plan.scale < minimumFitScale) {
        plan.refusal = PlanRefusal::Illegible;
        return plan;
    }
    Sheet sheet;
    sheet.number = 1;
    sheet.chart = content;
    sheet.image = centred(content.size() * plan.scale, room);
    plan.sheets.push_back(sheet);
    plan.rows = plan.columns = 1;
    plan.printedCount = 1;
    return plan;
}

SheetPlan planActualSize(const ChartInk &ink, const SheetPaper &paper)
{
    SheetPlan plan = startPlan(Placement::ActualSize, paper);
    Sheet sheet;
    sheet.number = 1;
    sheet.chart = QRectF(QPointF(0, 0), ink.paper);
    // Centred on the full paper, not within the margins, and without scaling: an image larger than
    // the paper would run over its edges equally on both sides.
    sheet.image = centred(ink.paper, QRectF(QPointF(0, 0), paper.size));
    plan.sheets.push_back(sheet);
    plan.rows = plan.columns = 1;
    plan.printedCount = 1;
    plan.smallestTextPt = ink.smallestTextPt;
    return plan;
}

double posterScaleForText(const ChartInk &ink, double points)
{
    if (!(ink.smallestTextPt > tiny) || !(points > tiny))
        return 1.0;
    // Rounds up to a whole percent so the text is no smaller than asked: 10 pt from 7 pt gives
    // 1.43. The 1e-9 stops a rounding error from adding a percent to an exact ratio.
    return std::ceil(points / ink.smallestTextPt * 100 - 1e-9) / 100;
}

SheetPlan planPoster(const ChartInk &ink, const SheetPaper &paper, const PosterSettings &poster)
{
    SheetPlan plan = startPlan(Placement::Poster, paper);
    // A wanted text size takes precedence over a set scale.
    plan.scale = poster.smallestTextPt > 0 ? posterScaleForText(ink, poster.smallestTextPt)
                 : poster.scale > tiny     ? poster.scale
                                           : 1.0;
    QRectF image =
        plan.printable().adjusted(posterGutter, posterGutter, -posterGutter, -posterGutter);
    // On paper too small for the gutter, the pieces use all the room within the margins.
    if (image.width() <= 0 || image.height() <= 0)
        image = plan.printable();
    if (image.width() <= 0 || image.height() <= 0) {
        plan.refusal = PlanRefusal::TooManySheets; // no piece fits within the margins
        return plan;
    }
    const QRectF content = contentOf(ink);
    // From here pieces and overlap are in chart units: 180 of paper at scale 1.5 holds 120 of
    // chart.
    const double pieceWidth = image.width() / plan.scale;
    const double pieceHeight = image.height() / plan.scale;
    const double overlap = std::max(0.0, poster.overlap) / plan.scale;
    plan.smallestTextPt = ink.smallestTextPt * plan.scale;
    // Told before the cuts are placed, which on a tiny paper would take long.
    const double columns = fewestPieces(content.width(), pieceWidth, overlap);
    const double rows = fewestPieces(content.height(), pieceHeight, overlap);
    if (columns * rows > maxPosterSheets) {
        // The counts are kept with the refusal, capped so that the conversion to int stays in
        // range.
        plan.columns = int(std::min(columns, 1e9));
        plan.rows = int(std::min(rows, 1e9));
        plan.refusal = PlanRefusal::TooManySheets;
        return plan;
    }

    std::vector<Extent> across, down;
    across.reserve(ink.words.size());
    down.reserve(ink.words.size());
    // A cut runs through the whole grid, so each word counts for both directions, wherever it lies
    // on the chart.
    for (const QRectF &w : ink.words) {
        across.push_back({w.left(), w.right()});
        down.push_back({w.top(), w.bottom()});
    }
    const std::vector<double> xs =
        pieceStarts(content.left(), content.right(), pieceWidth, overlap, std::move(across));
    const std::vector<double> ys =
        pieceStarts(content.top(), content.bottom(), pieceHeight, overlap, std::move(down));
    plan.columns = int(xs.size());
    plan.rows = int(ys.size());
    // Checked again because cuts moved back for words can need more pieces than the fewest.
    if (plan.columns * plan.rows > maxPosterSheets) {
        plan.refusal = PlanRefusal::TooManySheets;
        return plan;
    }

    for (int r = 0; r < plan.rows; ++r) {
        for (int c = 0; c < plan.columns; ++c) {
            Sheet sheet;
            sheet.row = r;
            sheet.column = c;
            sheet.chart = QRectF(xs[size_t(c)], ys[size_t(r)], pieceWidth, pieceHeight);
            sheet.image = image;
            // Measured from the real starts, as a cut moved back shares more than the overlap
            // asked for. Pieces of 100 starting at 0 and 80, at scale 1.5, share 30 on paper.
            if (c > 0)
                sheet.overlapLeft = (xs[size_t(c - 1)] + pieceWidth - xs[size_t(c)]) * plan.scale;
            if (r > 0)
                sheet.overlapTop = (ys[size_t(r - 1)] + pieceHeight - ys[size_t(r)]) * plan.scale;
            if (c + 1 < plan.columns)
                sheet.overlapRight = (xs[size_t(c)] + pieceWidth - xs[size_t(c + 1)]) * plan.scale;
            if (r + 1 < plan.rows)
                sheet.overlapBottom =
                    (ys[size_t(r)] + pieceHeight - ys[size_t(r + 1)]) * plan.scale;
            const bool shows = std::any_of(ink.marks.begin(), ink.marks.end(),
                                           [&](const QRectF &m) { return meets(m, sheet.chart); });
            // Numbers run row by row without gaps; a sheet without marks stays in the list, which
            // keeps the grid complete.
            if (shows)
                sheet.number = ++plan.printedCount;
            plan.sheets.push_back(sheet);
        }
    }
    // Counts the words that no single printed sheet shows whole, including those longer than a
    // piece, which pieceStarts left out.
    for (const QRectF &w : ink.words) {
        const bool whole = std::any_of(plan.sheets.begin(), plan.sheets.end(), [&](const Sheet &s) {
            return s.printed() && within(w.left(), w.right(), s.chart.left(), s.chart.right()) &&
                   within(w.top(), w.bottom(), s.chart.top(), s.chart.bottom());
        });
        if (!whole)
            ++plan.wordsCut;
    }
    return plan;
}

} // namespace report
