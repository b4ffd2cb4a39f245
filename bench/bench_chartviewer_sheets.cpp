// Printing the first chart on A4 sheets, as Print does it: the page produced
// afresh at the printer's resolution (1200 dpi), planned and painted sheet by
// sheet into the printer's PDF. Fitted to one sheet (the baseline, in the same
// run), as posters of 2 x 3 and 4 x 4 sheets, and at the chart's own size on
// its own paper. Each sheet draws only the operations that meet its piece,
// so a poster costs its production once and each operation about once.
// The longest step counter is the longest stretch between two moments where
// the window's events run (production steps and sheets): what keeps the
// window responsive while it prints.
// Run on the offscreen platform (set below unless QT_QPA_PLATFORM is given).

#include "benchmarkmain.h"
#include "charts/firstchart.h"
#include "common/designfonts.h"
#include "report/pageink.h"
#include "report/pageproducer.h"
#include "report/printerpapers.h"
#include "report/sheetprinter.h"

#include <algorithm>
#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTemporaryDir>

using namespace gorvenne;
using namespace report;

namespace {

const ChartDocument &firstChart()
{
    static const ChartDocument doc = loadChart(firstChartDesign());
    return doc;
}

// A4 and friends as a printer lists them, with 12 pt edges as the laser has.
PrinterPapers a4Printer()
{
    PrinterPapers papers = standardPapers();
    papers.declared = true;
    papers.defaultIndex = 0; // A4
    for (QMarginsF &m : papers.margins)
        m = QMarginsF(4.23, 4.23, 4.23, 4.23);
    return papers;
}

void printSheetsOf(benchmark::State &state, Placement placement, double scale, int sheets)
{
    QTemporaryDir dir;
    const PageRecord preview = producePage(firstChart(), 96).record;
    const PrinterPapers papers = a4Printer();
    PlacementChoice choice = defaultPlacement(papers, chartInk(preview).paper);
    choice.placement = placement;
    choice.poster.scale = scale;
    const SheetPlan plan = planSheets(choice, papers, chartInk(preview));
    if (placement != Placement::ActualSize && plan.printedCount != sheets) {
        state.SkipWithError("the plan is not the sheets this case is about");
        return;
    }
    double longest = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("sheets.pdf")));
        QElapsedTimer step;
        step.start();
        auto each = [&](int) {
            longest = std::max(longest, double(step.nsecsElapsed()) / 1e6);
            step.restart();
            return true;
        };
        if (!printSheets(printer, plan, {preview, &firstChart()}, each))
            state.SkipWithError("printing failed");
    }
    state.counters["sheets"] = plan.printedCount;
    state.counters["longest_step_ms"] = longest;
}

void BM_Sheets_FitA4(benchmark::State &s)
{
    printSheetsOf(s, Placement::FitToSheet, 1.0, 1);
}
void BM_Sheets_Poster2x3(benchmark::State &s)
{
    printSheetsOf(s, Placement::Poster, 1.0, 6);
}
void BM_Sheets_Poster4x4(benchmark::State &s)
{
    printSheetsOf(s, Placement::Poster, 1.75, 16);
}
void BM_Sheets_ActualSize(benchmark::State &s)
{
    printSheetsOf(s, Placement::ActualSize, 1.0, 1);
}
// Wall time, and the process's own processor time beside it, which other
// programs on a busy machine disturb less.
BENCHMARK(BM_Sheets_FitA4)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sheets_Poster2x3)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sheets_Poster4x4)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sheets_ActualSize)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, common::installFontSubstitutes);
}
