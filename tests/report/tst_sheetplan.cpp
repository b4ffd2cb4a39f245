// Where a chart goes on a printer's sheets: fitted, as a poster, at its own
// size; which papers a printer takes; where a page leaves ink.

#include "common/designfonts.h"
#include "fixturechart.h"
#include "report/assemblysheet.h"
#include "report/pageink.h"
#include "report/pageproducer.h"
#include "report/preview/placementdialog.h"
#include "report/printdecision.h"
#include "report/printerpapers.h"
#include "report/sheetplan.h"
#include "report/sheetprinter.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace report;

// Runs the sheet planner and the printer-paper rules against one tall chart and a few papers, and
// checks the results against figures worked out by hand. Small builders make papers, ink and rows
// of words; the tests pass these to the planning functions and examine the returned plan.
// Positions come in two units, chart millimetres for what a sheet shows and paper millimetres for
// where it is printed, with the plan's scale between them. Poster tests with different grids share
// one set of checks. The last test starts from a real produced page and follows its ink from
// measurement through conversion to a plan. The metatype declarations let these types serve as
// columns in the test tables.
Q_DECLARE_METATYPE(report::SheetPaper)
Q_DECLARE_METATYPE(report::PrinterPapers)
Q_DECLARE_METATYPE(report::ChartPaperFit)

namespace {

// Slack in millimetres for edges that meet exactly on paper but come out of floating-point sums
// slightly apart.
constexpr double tiny = 1e-6;
// Narrower and shorter than A2 (420 x 594 mm), but larger than Legal both ways; the printer cases
// below depend on this.
const QSizeF chartPaper(379.68, 579.7);
// The charts' printable area: the paper less its 10 mm margins.
const QRectF chartContent(10, 10, 359.68, 559.7);

// A4 and Letter as the test printers declare them (12 pt and 8.4 pt edges).
SheetPaper a4(bool landscape = false)
{
    SheetPaper p{QStringLiteral("A4"), QSizeF(210, 297), QMarginsF(4.23, 4.43, 4.25, 4.23)};
    // Only the size is turned; the margins stay as they are. That makes no difference to the plans
    // here, because all four are under the 5 mm minimum that the planner keeps anyway.
    if (landscape)
        p.size.transpose();
    return p;
}
SheetPaper letter()
{
    // These edges are also under 5 mm, so the minimum decides: a fitted chart has 205.9 x 269.4 mm
    // to fill, and a poster piece, with its gutters, is 195.9 x 259.4 mm at full size.
    return {QStringLiteral("Letter"), QSizeF(215.9, 279.4), QMarginsF(2.96, 2.96, 2.96, 2.96)};
}

// Builds the planner's input without producing a page. Callers name only what their case is about:
// marks decide which sheets are printed, words decide where cuts may fall, and the smallest text
// size goes into the fit summary.
ChartInk inkOf(const QRectF &content, std::vector<QRectF> marks = {},
               std::vector<QRectF> words = {}, double smallest = 7)
{
    ChartInk ink;
    ink.paper = chartPaper;
    ink.content = content;
    // Without marks the whole content counts as one, so no sheet of the grid is empty and a test
    // can expect columns times rows printed sheets.
    ink.marks = marks.empty() ? std::vector<QRectF>{content} : std::move(marks);
    ink.words = std::move(words);
    ink.smallestTextPt = smallest;
    return ink;
}

// Lines of words across the whole content, as a memo-heavy chart has them:
// widths 6 to 40 mm, gaps of 2 mm, a line every 4.5 mm, fixed pseudo-random.
std::vector<QRectF> denseWords(const QRectF &content)
{
    std::vector<QRectF> words;
    quint32 seed = 12345;
    auto next = [&seed] {
        // The unsigned product wraps modulo 2^32, which is well defined, so every platform gets
        // the same words and a failure can be repeated. The next line drops the low eight bits,
        // which vary least in such a generator, and yields 0 to 0.999.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % 1000 / 1000.0;
    };
    for (double y = content.top(); y + 4 <= content.bottom(); y += 4.5) {
        double x = content.left() + next() * 10;
        // Ends because each word moves x on by at least 8 mm. The first word that would pass the
        // right edge ends the line and is not shortened, so no word lies outside the content.
        while (true) {
            const double width = 6 + next() * 34;
            if (x + width > content.right())
                break;
            words.emplace_back(x, y, width, 4);
            x += width + 2;
        }
    }
    return words;
}

// Both rectangles are in chart millimetres, so the scale plays no part. A word that just touches
// an edge counts as whole.
bool holdsWhole(const Sheet &s, const QRectF &word)
{
    return word.left() >= s.chart.left() - tiny && word.right() <= s.chart.right() + tiny &&
           word.top() >= s.chart.top() - tiny && word.bottom() <= s.chart.bottom() + tiny;
}

// What every poster must be, whatever its cuts: the pieces cover the content,
// neighbours share at least the overlap on paper (both sheets agreeing), the
// printed sheets are numbered 1..n row by row, and every word no longer than
// a piece lies whole on a printed sheet.
void checkPoster(const SheetPlan &plan, const ChartInk &ink, double overlap)
{
    // The list must hold the empty sheets too, because the neighbours below are found at row *
    // columns + column. A failed check returns from this helper only: the test is marked as
    // failed, but its caller carries on.
    QCOMPARE(int(plan.sheets.size()), plan.rows * plan.columns);
    QRectF covered;
    int number = 0;
    for (const Sheet &s : plan.sheets) {
        covered = covered.united(s.chart);
        // A sheet's image is its piece of the chart times the scale. At 90 % a 190 mm wide image
        // shows 211.1 mm of chart.
        QCOMPARE(s.image.size() / plan.scale, s.chart.size());
        QVERIFY(plan.printable().contains(s.image));
        // Empty sheets use up no number, so the count goes up only for printed ones and must end
        // at the plan's own total.
        if (s.printed())
            QCOMPARE(s.number, ++number);
        const Sheet *right = s.column + 1 < plan.columns
                                 ? &plan.sheets[size_t(s.row * plan.columns + s.column + 1)]
                                 : nullptr;
        const Sheet *below = s.row + 1 < plan.rows
                                 ? &plan.sheets[size_t((s.row + 1) * plan.columns + s.column)]
                                 : nullptr;
        if (right) {
            // At least, not exactly: a cut moved back to spare a word makes the shared strip wider
            // than asked.
            QVERIFY2(s.overlapRight >= overlap - tiny, qPrintable(QString::number(s.overlapRight)));
            QCOMPARE(right->overlapLeft, s.overlapRight);
            // Overlaps are measured on paper and piece edges on the chart, hence the scale. At 90
            // % two pieces share 11.1 mm of chart, which is 10 mm on paper.
            QVERIFY(qAbs((s.chart.right() - right->chart.left()) * plan.scale - s.overlapRight) <
                    1e-6);
        } else {
            QCOMPARE(s.overlapRight, 0.0);
        }
        if (below) {
            QVERIFY(s.overlapBottom >= overlap - tiny);
            QCOMPARE(below->overlapTop, s.overlapBottom);
        }
    }
    QCOMPARE(number, plan.printedCount);
    // The union is a bounding rectangle, so this shows only that the outer edges reach far enough.
    // That no gap lies between the pieces follows from the overlap checks above.
    QVERIFY(covered.contains(ink.content));
    const double pieceWidth = plan.sheets.front().chart.width();
    const double pieceHeight = plan.sheets.front().chart.height();
    int cut = 0;
    for (const QRectF &w : ink.words) {
        // No cut can spare a word larger than a piece, so it is not counted. The first sheet's
        // size stands for all of them.
        if (w.width() > pieceWidth || w.height() > pieceHeight)
            continue;
        const bool whole = std::any_of(plan.sheets.begin(), plan.sheets.end(), [&](const Sheet &s) {
            // A word that is whole only on a sheet left out as empty would be missing from the
            // poster, so printed sheets alone count.
            return s.printed() && holdsWhole(s, w);
        });
        cut += whole ? 0 : 1;
    }
    QCOMPARE(cut, 0);
    // The planner's own count must agree with the one made here from the rectangles.
    QCOMPARE(plan.wordsCut, 0);
}

} // namespace

class TestSheetPlan : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the substitutes are in place when the
    // fixture's page is produced and its words are measured.
    void initTestCase() { common::installFontSubstitutes(); }

    void piecesKeepWordsWhole_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("overlap");
        QTest::addColumn<QList<QPointF>>("words"); // start, end
        QTest::addColumn<int>("pieces");           // -1: not fixed by hand
        // The stretch is 140 long and a piece 190, so no cut is needed.
        QTest::newRow("one piece") << 10.0 << 150.0 << 190.0 << 10.0 << QList<QPointF>{} << 1;
        QTest::newRow("chart across A4")
            << 10.0 << 369.68 << 190.0 << 10.0 << QList<QPointF>{} << 2;
        QTest::newRow("chart down A4") << 10.0 << 569.7 << 277.0 << 10.0 << QList<QPointF>{} << 3;
        // The cut at 190 would split it; the second piece starts at 170.
        QTest::newRow("word over the cut")
            << 0.0 << 350.0 << 190.0 << 10.0 << QList<QPointF>{{170, 200}} << 2;
        // An even second start at 180 would split the word at 178 to 192, which also runs past the
        // first piece's end at 190. Starting at 178 or a little before keeps it whole and still
        // reaches 350.
        QTest::newRow("words on both sides of the cut")
            << 0.0 << 350.0 << 190.0 << 10.0 << QList<QPointF>{{150, 176}, {178, 192}, {194, 230}}
            << 2;
        QTest::newRow("word touching the cut stays")
            << 0.0 << 350.0 << 190.0 << 10.0 << QList<QPointF>{{160, 190}} << 2;
        // Too long for any piece: it takes no part, the rest are kept whole.
        QTest::newRow("word longer than a piece")
            << 0.0 << 500.0 << 190.0 << 10.0 << QList<QPointF>{{100, 300}, {175, 185}} << 3;
        // An overlap of 80 on pieces of 100 is cut to 50, so each piece gains 50: 1 + (500 - 100)
        // / 50 = 9. Unlimited, it would gain only 20 a piece.
        QTest::newRow("overlap held to half a piece")
            << 0.0 << 500.0 << 100.0 << 80.0 << QList<QPointF>{} << 9;
    }
    void piecesKeepWordsWhole()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(double, length);
        QFETCH(double, overlap);
        QFETCH(QList<QPointF>, words);
        QFETCH(int, pieces);
        std::vector<Extent> extents;
        for (const QPointF &w : words)
            extents.push_back({w.x(), w.y()});
        const std::vector<double> starts = pieceStarts(from, to, length, overlap, extents);
        if (pieces >= 0)
            QCOMPARE(int(starts.size()), pieces);
        // The pieces may reach past either end, since they seldom add up exactly: two of 190
        // sharing 10 span 370 for a stretch of 350.
        QVERIFY(starts.front() <= from + tiny);
        QVERIFY(starts.back() + length >= to - tiny);
        for (size_t i = 1; i < starts.size(); ++i)
            QVERIFY(starts[i - 1] + length - starts[i] >= std::min(overlap, length / 2) - tiny);
        for (const Extent &e : extents) {
            // A word as long as a piece or longer is exempt.
            if (e.end - e.start >= length)
                continue;
            const bool whole = std::any_of(starts.begin(), starts.end(), [&](double s) {
                return e.start >= s - tiny && e.end <= s + length + tiny;
            });
            QVERIFY2(whole, qPrintable(QStringLiteral("%1..%2 cut").arg(e.start).arg(e.end)));
        }
    }

    void fitScalesDownAndCentres_data()
    {
        QTest::addColumn<SheetPaper>("paper");
        QTest::addColumn<QString>("summary");
        // The printable height is what limits a chart this tall: (297 - 10) / 559.7.
        QTest::newRow("A4") << a4() << QStringLiteral("Scale 51 %, smallest text 3.6 pt");
        QTest::newRow("Letter") << letter() << QStringLiteral("Scale 48 %, smallest text 3.4 pt");
        // Height limits here too: (210 - 10) / 559.7 = 0.357. The summary gives 35 %, so the
        // percentage is rounded down, while the text size is 7 x 0.357 = 2.5 pt.
        QTest::newRow("A4 landscape")
            << a4(true) << QStringLiteral("Scale 35 %, smallest text 2.5 pt");
        // Never enlarged.
        QTest::newRow("A0") << SheetPaper{QStringLiteral("A0"), QSizeF(841, 1189), QMarginsF()}
                            << QStringLiteral("Scale 100 %, smallest text 7.0 pt");
    }
    void fitScalesDownAndCentres()
    {
        QFETCH(SheetPaper, paper);
        QFETCH(QString, summary);
        const SheetPlan plan = planFit(inkOf(chartContent), paper);
        QCOMPARE(fitSummary(plan), summary);
        QCOMPARE(plan.printedCount, 1);
        QCOMPARE(int(plan.sheets.size()), 1);
        const Sheet &sheet = plan.sheets.front();
        // The single sheet shows the printable content, not the chart's whole paper, so the
        // chart's own margins take no room on the sheet.
        QCOMPARE(sheet.chart, chartContent);
        // The kept margins are the printer's, but never under 5 mm.
        QVERIFY(plan.margins.left() >= std::max(paper.margins.left(), 5.0));
        const QRectF room = plan.printable();
        QVERIFY(room.adjusted(-tiny, -tiny, tiny, tiny).contains(sheet.image));
        // On A4 the image is 184.4 mm wide in a room of 200 mm, which leaves 7.8 mm on each side.
        QVERIFY(qAbs(sheet.image.center().x() - room.center().x()) < tiny);
        QVERIFY(qAbs(sheet.image.center().y() - room.center().y()) < tiny);
        // Aspect kept, and one side fills the room.
        QVERIFY(qAbs(sheet.image.width() / sheet.image.height() -
                     chartContent.width() / chartContent.height()) < 1e-9);
        // The third case is for paper larger than the chart, such as A0: the scale stops at 1 and
        // neither side fills the room.
        QVERIFY(qAbs(sheet.image.width() - room.width()) < tiny ||
                qAbs(sheet.image.height() - room.height()) < tiny || plan.scale == 1.0);
    }

    void posterGrid_data()
    {
        QTest::addColumn<SheetPaper>("paper");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        // An A4 image is 190 x 277 mm within 5 mm margins and 5 mm gutters;
        // each next piece starts 10 mm before the last one ends.
        QTest::newRow("A4 100 %") << a4() << 1.0 << 2 << 3;
        // At 90 % a piece shows 211.1 x 307.8 mm of chart and shares 11.1 mm. Two rows reach 604.4
        // mm, enough for 559.7, where at 100 % two reach only 544 and a third is needed.
        QTest::newRow("A4 90 %") << a4() << 0.9 << 2 << 2;
        // Turned, a piece is 277 x 190 mm. Three rows reach 190 x 3 - 20 = 550 mm, just short of
        // 559.7, so there are four.
        QTest::newRow("A4 landscape") << a4(true) << 1.0 << 2 << 4;
        // A piece shows 108.6 x 158.3 mm of chart and shares 5.7 mm. Three columns reach 314.3 mm
        // and three rows 463.4 mm, both too little.
        QTest::newRow("A4 175 %") << a4() << 1.75 << 4 << 4;
        QTest::newRow("Letter 100 %") << letter() << 1.0 << 2 << 3;
        QTest::newRow("A4 40 %") << a4() << 0.4 << 1 << 1;
    }
    void posterGrid()
    {
        QFETCH(SheetPaper, paper);
        QFETCH(double, scale);
        QFETCH(int, columns);
        QFETCH(int, rows);
        const ChartInk ink = inkOf(chartContent);
        const SheetPlan plan = planPoster(ink, paper, PosterSettings{scale, 10});
        QCOMPARE(plan.columns, columns);
        QCOMPARE(plan.rows, rows);
        QCOMPARE(plan.printedCount, columns * rows);
        QVERIFY(posterSummary(plan).startsWith(
            QStringLiteral("%1 \u00d7 %2 sheets of %3, ").arg(columns).arg(rows).arg(paper.name)));
        checkPoster(plan, ink, 10);
    }

    void emptySheetsLeftOut()
    {
        // Ink only at the top-left and the bottom-right corners of the chart.
        const QRectF topLeft(20, 20, 40, 10);
        const QRectF bottomRight(320, 540, 40, 10);
        const ChartInk ink = inkOf(chartContent, {topLeft, bottomRight}, {topLeft, bottomRight});
        // The default settings must give the same 2 x 3 grid as A4 at 100 % with a 10 mm overlap.
        const SheetPlan plan = planPoster(ink, a4(), PosterSettings{});
        QCOMPARE(plan.columns, 2);
        QCOMPARE(plan.rows, 3);
        QCOMPARE(plan.printedCount, 2);
        const std::vector<const Sheet *> printed = plan.printedSheets();
        QCOMPARE(int(printed.size()), 2);
        // Empty sheets keep their place in the grid: the second printed sheet is still in the last
        // row and column, although it is number 2.
        QCOMPARE(printed[0]->row, 0);
        QCOMPARE(printed[0]->column, 0);
        QCOMPARE(printed[1]->row, 2);
        QCOMPARE(printed[1]->column, 1);
        // Rows and columns count from 0 in the plan but from 1 on the label.
        QCOMPARE(sheetLabel(*printed[1], plan, QStringLiteral("El Oraculo")),
                 QStringLiteral("row 3, column 2 \u2014 2 of 2    El Oraculo"));
        QVERIFY(posterSummary(plan).contains(QStringLiteral("2 to print (4 empty left out)")));
        checkPoster(plan, ink, 10);
    }

    void posterKeepsEveryWordWhole_data()
    {
        QTest::addColumn<SheetPaper>("paper");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("overlap");
        QTest::newRow("A4 100 %") << a4() << 1.0 << 10.0;
        QTest::newRow("A4 90 %") << a4() << 0.9 << 10.0;
        QTest::newRow("A4 175 %") << a4() << 1.75 << 10.0;
        QTest::newRow("Letter, no overlap") << letter() << 1.0 << 0.0;
        QTest::newRow("A4 landscape, wide overlap") << a4(true) << 1.2 << 30.0;
    }
    void posterKeepsEveryWordWhole()
    {
        QFETCH(SheetPaper, paper);
        QFETCH(double, scale);
        QFETCH(double, overlap);
        const std::vector<QRectF> words = denseWords(chartContent);
        QVERIFY(words.size() > 1000);
        // The words serve as marks too, so each sheet that holds one has ink. The longest is under
        // 40 mm, shorter than the smallest piece in the table, so none is exempt from the check
        // for cut words.
        const ChartInk ink = inkOf(chartContent, words, words);
        const SheetPlan plan = planPoster(ink, paper, PosterSettings{scale, overlap});
        checkPoster(plan, ink, overlap);
        // A uniform grid would cut some of these words: the cuts moved.
        const double pieceWidth = plan.sheets.front().chart.width();
        // The distance between even starts, in chart millimetres, so the paper overlap is divided
        // by the scale. A4 at 90 % gives 211.1 - 11.1 = 200.
        const double step = pieceWidth - overlap / scale;
        const bool uniform =
            std::all_of(plan.sheets.begin(), plan.sheets.end(), [&](const Sheet &s) {
                return qAbs(s.chart.left() - plan.sheets.front().chart.left() - s.column * step) <
                       tiny;
            });
        // One column has no cut to move and is even by nature. With more, even columns would mean
        // the words had no influence on the cuts.
        QVERIFY(!uniform || plan.columns == 1);
    }

    void chartPaperOnPrinters_data()
    {
        QTest::addColumn<PrinterPapers>("papers");
        QTest::addColumn<ChartPaperFit>("fit");
        QTest::addColumn<QString>("sheet");

        PrinterPapers raw; // lists nothing
        QTest::newRow("no list") << raw << ChartPaperFit::NoLimits << QString();

        PrinterPapers laser;
        laser.declared = true;
        laser.sizes = {QPageSize(QPageSize::Letter), QPageSize(QPageSize::Legal),
                       QPageSize(QPageSize::A4)};
        laser.margins = {QMarginsF(), QMarginsF(), QMarginsF()};
        laser.defaultIndex = 2;
        laser.customSizes = true;
        laser.customMaximum = QSizeF(215.9, 355.6);
        QTest::newRow("custom sizes up to Legal") << laser << ChartPaperFit::TooLarge << QString();

        PrinterPapers plotter = laser;
        plotter.customMaximum = QSizeF(914, 1500);
        QTest::newRow("custom sizes large enough")
            << plotter << ChartPaperFit::OwnPaper << QString();

        PrinterPapers large = laser;
        large.customSizes = false;
        large.sizes << QPageSize(QPageSize::A1) << QPageSize(QPageSize::A2);
        large.margins << QMarginsF() << QMarginsF();
        QTest::newRow("smallest larger sheet")
            << large << ChartPaperFit::LargerSheet << QStringLiteral("A2");

        PrinterPapers landscapeOnly = laser;
        landscapeOnly.customSizes = false;
        landscapeOnly.sizes << QPageSize(QSizeF(600, 400), QPageSize::Millimeter);
        landscapeOnly.margins << QMarginsF();
        QTest::newRow("wide but short sheet")
            << landscapeOnly << ChartPaperFit::TooLarge << QString();
    }
    void chartPaperOnPrinters()
    {
        QFETCH(PrinterPapers, papers);
        QFETCH(ChartPaperFit, fit);
        QFETCH(QString, sheet);
        const ChartPaperAnswer answer = chartPaperFit(papers, chartPaper);
        QCOMPARE(answer.fit, fit);
        QCOMPARE(answer.sheet >= 0 ? papers.sizes[answer.sheet].key() : QString(), sheet);
        QCOMPARE(actualSizeOffered(papers, chartPaper),
                 fit != ChartPaperFit::TooLarge || papers.customSizes);

        // Print asks only where the chart does not fit; its first offer is
        // to fit it on the printer's default paper.
        const PlacementChoice choice = defaultPlacement(papers, chartPaper);
        QCOMPARE(choice.placement,
                 fit == ChartPaperFit::TooLarge ? Placement::FitToSheet : Placement::ActualSize);
        if (papers.defaultIndex >= 0)
            QCOMPARE(choice.paper.key(), papers.sizes[papers.defaultIndex].key());

        // At its own size the chart goes centred on the larger sheet, else on
        // its own paper.
        const SheetPlan actual = planSheets(choice, papers, inkOf(chartContent));
        if (choice.placement == Placement::ActualSize) {
            QCOMPARE(actual.printedCount, 1);
            QCOMPARE(actual.scale, 1.0);
            const QSizeF paper = fit == ChartPaperFit::LargerSheet
                                     ? papers.sizes[answer.sheet].size(QPageSize::Millimeter)
                                     : chartPaper;
            QCOMPARE(actual.paper.size, paper);
            QCOMPARE(actual.sheets.front().image.center(), QRectF(QPointF(), paper).center());
            // The job asks for that sheet by the printer's own name for it,
            // upright; the chart's own paper is no paper of the printer's.
            QCOMPARE(actual.paper.printerPaper.isValid(), fit == ChartPaperFit::LargerSheet);
            if (fit == ChartPaperFit::LargerSheet)
                QCOMPARE(actual.paper.printerPaper.key(), sheet);
            QCOMPARE(actual.paper.orientation, QPageLayout::Portrait);
        }
    }

    void landscapeTurnsPaperAndMargins()
    {
        PrinterPapers papers;
        papers.declared = true;
        papers.sizes = {QPageSize(QPageSize::Letter)};
        papers.margins = {QMarginsF(3, 3, 3, 12.7)};
        papers.defaultIndex = 0;
        const SheetPaper upright = sheetPaper(papers, 0, QPageLayout::Portrait);
        const SheetPaper turned = sheetPaper(papers, 0, QPageLayout::Landscape);
        QCOMPARE(turned.size, upright.size.transposed());
        // The deep bottom edge may come to either side.
        QCOMPARE(turned.margins.left(), 12.7);
        QCOMPARE(turned.margins.right(), 12.7);
        QCOMPARE(turned.margins.top(), 3.0);
        // The printer is asked for its own Letter, turned.
        QCOMPARE(turned.printerPaper.key(), QStringLiteral("Letter"));
        QCOMPARE(turned.orientation, QPageLayout::Landscape);
        QCOMPARE(upright.orientation, QPageLayout::Portrait);
        QVERIFY(sheetPaper(papers, 1, QPageLayout::Portrait).size.isEmpty());
    }

    // A tiny paper gives a poster of too many sheets or an unreadable fit:
    // both are refused at once, with no sheets, rather than planned.
    void tinyPaperRefusesThePlan_data()
    {
        QTest::addColumn<QSizeF>("paper");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        // "Label 31x31 pt" as a label printer lists it: 10.9 mm a side, 5 mm kept.
        QTest::newRow("label, 100 %") << QSizeF(10.936, 10.936) << 1.0 << 0 << 0;
        QTest::newRow("label, 200 %") << QSizeF(10.936, 10.936) << 2.0 << 0 << 0;
        // 50 mm labels: pieces of 30 mm, 20 mm apart, 18 x 28 sheets.
        QTest::newRow("50 mm label") << QSizeF(50, 50) << 1.0 << 18 << 28;
    }
    void tinyPaperRefusesThePlan()
    {
        QFETCH(QSizeF, paper);
        QFETCH(double, scale);
        QFETCH(int, columns);
        QFETCH(int, rows);
        const SheetPaper label{QStringLiteral("Label"), paper, QMarginsF()};
        const ChartInk ink = inkOf(chartContent, {}, denseWords(chartContent));
        const SheetPlan poster = planPoster(ink, label, PosterSettings{scale, 10});
        QCOMPARE(poster.refusal, PlanRefusal::TooManySheets);
        QVERIFY(poster.sheets.empty());
        QCOMPARE(poster.printedCount, 0);
        if (columns > 0) {
            QCOMPARE(poster.columns, columns);
            QCOMPARE(poster.rows, rows);
            QCOMPARE(posterSummary(poster),
                     QStringLiteral("%1 \u00d7 %2 sheets of Label: more than 300. Choose a "
                                    "larger paper or a smaller scale.")
                         .arg(columns)
                         .arg(rows));
        }
        const SheetPlan fit = planFit(ink, label);
        QCOMPARE(fit.refusal, PlanRefusal::Illegible);
        QVERIFY(fit.sheets.empty());
        QCOMPARE(fit.printedCount, 0);
        QVERIFY2(fitSummary(fit).contains(QStringLiteral("too small to read on Label")),
                 qPrintable(fitSummary(fit)));
    }

    // The largest poster allowed still plans, and a fit on a small but
    // readable paper still prints.
    void boundsLeaveUsualPlansAlone()
    {
        const ChartInk ink = inkOf(chartContent);
        const SheetPlan large = planPoster(ink, a4(), PosterSettings{4.0, 10});
        QVERIFY(!large.refused());
        QCOMPARE(large.printedCount, large.columns * large.rows);
        QVERIFY(large.printedCount > 50);
        const SheetPaper a6{QStringLiteral("A6"), QSizeF(105, 148), QMarginsF()};
        const SheetPlan fit = planFit(ink, a6);
        QVERIFY(!fit.refused());
        QCOMPARE(fit.printedCount, 1);
        QVERIFY(fit.smallestTextPt >= minimumLegibleTextPt);
    }

    // The dialog says why on the plan's own line and offers no Print.
    void dialogRefusesAPaperTooSmall()
    {
        PrinterPapers papers;
        papers.printer = QStringLiteral("Labels");
        papers.declared = true;
        papers.sizes = {QPageSize(QSize(31, 31), QStringLiteral("Label 31x31 pt"))};
        papers.margins = {QMarginsF()};
        papers.defaultIndex = 0;
        const ChartInk ink = inkOf(chartContent);
        PlacementDialog dialog(PlacementDialog::Purpose::Print, papers, ink,
                               defaultPlacement(papers, chartPaper));
        auto *accept = dialog.findChild<QPushButton *>(QStringLiteral("accept"));
        auto *fitLine = dialog.findChild<QLabel *>(QStringLiteral("fitSummary"));
        QVERIFY(accept && fitLine);
        QCOMPARE(dialog.plan().placement, Placement::FitToSheet);
        QVERIFY(!accept->isEnabled());
        QVERIFY2(fitLine->text().contains(QStringLiteral("too small to read")),
                 qPrintable(fitLine->text()));
        dialog.setPlacement(Placement::Poster);
        dialog.setPosterScale(200);
        QVERIFY(!accept->isEnabled());
        // What Print decides on such a printer: it asks, and prints nothing.
        const PrintDecision decision = decidePrint(papers, std::nullopt, ink);
        QCOMPARE(decision.answer, PrintDecision::Answer::Ask);
    }

    // "Smallest text at least": the least whole percent that gives it, and
    // so the smallest grid that does, on each paper.
    void smallestTextPicksTheGrid_data()
    {
        QTest::addColumn<SheetPaper>("paper");
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        // The chart's smallest text is 7 pt at its own size.
        QTest::newRow("A4, 6 pt") << a4() << 6.0 << 86 << 2 << 2;
        QTest::newRow("Letter, 6 pt") << letter() << 6.0 << 86 << 2 << 2;
        QTest::newRow("A4, 6.5 pt") << a4() << 6.5 << 93 << 2 << 2;
        // Letter's shorter image needs a third row there.
        QTest::newRow("Letter, 6.5 pt") << letter() << 6.5 << 93 << 2 << 3;
        QTest::newRow("A4, 7 pt: the chart's own size") << a4() << 7.0 << 100 << 2 << 3;
        QTest::newRow("A4, 8 pt") << a4() << 8.0 << 115 << 3 << 3;
    }
    void smallestTextPicksTheGrid()
    {
        QFETCH(SheetPaper, paper);
        QFETCH(double, points);
        QFETCH(int, percent);
        QFETCH(int, columns);
        QFETCH(int, rows);
        const ChartInk ink = inkOf(chartContent);
        PosterSettings bySize;
        bySize.smallestTextPt = points;
        const SheetPlan plan = planPoster(ink, paper, bySize);
        QCOMPARE(qRound(plan.scale * 100), percent);
        QVERIFY(plan.smallestTextPt >= points - 1e-9);
        QCOMPARE(plan.columns, columns);
        QCOMPARE(plan.rows, rows);
        // A percent less would not give the text asked for.
        QVERIFY(ink.smallestTextPt * (percent - 1) / 100.0 < points);
        checkPoster(plan, ink, 10);
    }

    // The same chosen in the dialog, on the printers' own papers.
    void smallestTextInTheDialog_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("summary");
        QTest::newRow("A4") << "A4"
                            << "2 \u00d7 2 sheets of A4, smallest text 6.0 pt";
        QTest::newRow("Letter") << "Letter"
                                << "2 \u00d7 3 sheets of Letter / ANSI A, smallest text 6.5 pt";
    }
    void smallestTextInTheDialog()
    {
        QFETCH(QString, paper);
        QFETCH(QString, summary);
        PrinterPapers papers = standardPapers();
        papers.declared = true;
        const ChartInk ink = inkOf(chartContent);
        PlacementDialog dialog(PlacementDialog::Purpose::Print, papers, ink,
                               defaultPlacement(papers, chartPaper));
        dialog.setPaper(paper);
        dialog.setPlacement(Placement::Poster);
        dialog.setSmallestText(paper == QLatin1String("A4") ? 6 : 6.5);
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("posterSummary"))->text(), summary);
        const PlacementChoice choice = dialog.choice();
        QVERIFY(choice.poster.smallestTextPt > 0);
        QCOMPARE(dialog.plan().placement, Placement::Poster);
        QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("posterScale"))->value(),
                 paper == QLatin1String("A4") ? 86 : 93);
    }

    // A 2 x 3 poster's assembly: one step per sheet, in order; one sheet
    // reprinted is that sheet alone, with no assembly sheet.
    void assemblyStepsAndOneSheet()
    {
        SheetPlan plan = planPoster(inkOf(chartContent), a4(), PosterSettings{});
        QCOMPARE(plan.printedCount, 6);
        QVERIFY(plan.hasAssemblySheet());
        const QStringList steps = assemblySteps(plan);
        QCOMPARE(steps.size(), 6);
        QCOMPARE(steps[0], QStringLiteral("Sheet 1 (row 1, column 1): nothing to trim; it goes "
                                          "first."));
        QCOMPARE(
            steps[1],
            QStringLiteral("Sheet 2 (row 1, column 2): trim the left edge, lay it over sheet 1."));
        QCOMPARE(
            steps[2],
            QStringLiteral("Sheet 3 (row 2, column 1): trim the top edge, lay it over sheet 1."));
        QCOMPARE(steps[5], QStringLiteral("Sheet 6 (row 3, column 2): trim the left and top "
                                          "edges, lay it over sheets 5 and 4."));
        plan.onlySheet = 5;
        const std::vector<const Sheet *> one = plan.printedSheets();
        QCOMPARE(int(one.size()), 1);
        QCOMPARE(one.front()->number, 5);
        QCOMPARE(sheetLabel(*one.front(), plan, QString()),
                 QStringLiteral("row 3, column 1 \u2014 5 of 6"));
        QVERIFY(!plan.hasAssemblySheet());
        // A left-out neighbour is nothing to lay a sheet over.
        const QRectF topLeft(20, 20, 40, 10);
        const QRectF bottomRight(320, 540, 40, 10);
        const SheetPlan sparse =
            planPoster(inkOf(chartContent, {topLeft, bottomRight}), a4(), PosterSettings{});
        QCOMPARE(assemblySteps(sparse).last(),
                 QStringLiteral("Sheet 2 (row 3, column 2): nothing to trim; it goes first."));
    }

    // The ink of a produced page: each word, the marks, not the white fills.
    void pageInkOfTheFixture()
    {
        const PageRecord record = producePage(loadChart(testing::paintingFixture()), 96).record;
        const PageInk ink = measureInk(record);
        int tokens = 0;
        const PageOp *angled = nullptr;
        for (const PageOp &op : record.ops) {
            if (op.kind != PageOpKind::Text)
                continue;
            // Empty parts are skipped, so doubled or trailing spaces add no word to the expected
            // count.
            tokens += int(op.text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
            if (op.angle == 90)
                angled = &op;
        }
        QCOMPARE(int(ink.words.size()), tokens);
        QCOMPARE(ink.smallestPointSize, 9);
        // Checked before the pointer is used below; a failed check leaves the test here.
        QVERIFY(angled);
        // The turned caption's word stands upright on the page.
        const auto upright = std::find_if(ink.words.begin(), ink.words.end(), [&](const QRectF &w) {
            // One unit of slack on each side allows for the rounding of the operation's rectangle.
            return QRectF(angled->rect).adjusted(-1, -1, 1, 1).contains(w);
        });
        QVERIFY(upright != ink.words.end());
        // A word measured as if it were level would be wider than tall, so this shows that the
        // rectangle was turned with the text.
        QVERIFY(upright->height() > 3 * upright->width());
        // The band's white fill is no mark; the lime background is.
        const QRectF band(record.ops.front().rect);
        QVERIFY(std::none_of(ink.marks.begin(), ink.marks.end(),
                             [&](const QRectF &m) { return m.contains(band); }));
        const auto lime = std::find_if(record.ops.begin(), record.ops.end(), [](const PageOp &op) {
            return op.kind == PageOpKind::Fill && op.colour == QColor(0, 255, 0);
        });
        QVERIFY(lime != record.ops.end());
        QVERIFY(std::any_of(ink.marks.begin(), ink.marks.end(),
                            [&](const QRectF &m) { return m.contains(QRectF(lime->rect)); }));
        // In millimetres: the content holds every mark and lies on the paper.
        const ChartInk mm = chartInk(record, ink);
        QVERIFY(QRectF(QPointF(0, 0), mm.paper).contains(mm.content));
        for (const QRectF &m : mm.marks)
            QVERIFY(mm.content.contains(m));
        // The grid covers the ink, not the paper: this page, inked near its
        // top-left corner only, is one A4 sheet at its own size.
        QVERIFY(mm.content.width() < 190 && mm.content.height() < 277);
        const SheetPlan poster = planPoster(mm, a4(), PosterSettings{});
        QCOMPARE(poster.columns * poster.rows, 1);
    }
};

// Creates the application object before any test runs, as work with fonts needs. The class with
// Q_OBJECT is defined in this source file, so its generated moc code has to be included here,
// after it.
QTEST_MAIN(TestSheetPlan)
#include "tst_sheetplan.moc"
