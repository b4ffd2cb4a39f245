// Figures for the reporting layer, on the first chart (176 elements):
// producing its page at 96 dpi, repainting the preview's page view at 100 %
// and at fit (steady, and with the page set anew, as after Load), a preview
// window painted after the request, and printing to a PDF file at the
// printer's resolution. Zooming and scrolling: bench_chartviewer_zoomwalk.
// Baseline in the same run: the bare QPainter work of drawing the chart's
// texts once onto an image, which everything above builds on.
// Run on the offscreen platform (set below unless QT_QPA_PLATFORM is given).

#include "benchmarkmain.h"
#include "charts/firstchart.h"
#include "common/designfonts.h"
#include "report/pageink.h"
#include "report/pageproducer.h"
#include "report/preview/chartpreview.h"
#include "report/preview/chartreport.h"
#include "report/preview/pageview.h"
#include "report/printerpapers.h"
#include "report/sheetprinter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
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

void BM_Baseline_DrawTexts(benchmark::State &state)
{
    QImage image(1435, 2191, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&image);
        for (const ChartElement &e : firstChart().elements) {
            if (!e.isText())
                continue;
            QFont f(common::substituteFamily(e.font.family));
            f.setPointSize(e.font.pointSize);
            p.setFont(f);
            p.drawText(e.left, e.top + 12, e.lines.isEmpty() ? e.caption : e.lines.first());
        }
    }
}
BENCHMARK(BM_Baseline_DrawTexts)->Unit(benchmark::kMillisecond);

void BM_ProducePage96(benchmark::State &state)
{
    for (auto _ : state) {
        ProducedPage page = producePage(firstChart(), 96);
        benchmark::DoNotOptimize(page.record.ops.data());
    }
}
BENCHMARK(BM_ProducePage96)->Unit(benchmark::kMillisecond);

void repaint(benchmark::State &state, PageView::ZoomMode mode, bool rezoom)
{
    const PageRecord record = producePage(firstChart(), 96).record;
    PageView view;
    view.resize(370, 440); // the page view of a 500 x 500 preview
    view.setRecord(&record);
    view.setZoomMode(mode);
    // The viewport's paint event, rendered into an image of its size (what a
    // repaint draws before the window system shows it).
    QImage target(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    view.viewport()->render(&target);
    for (auto _ : state) {
        if (rezoom)
            view.pageChanged(); // as after Load: the page is prepared and drawn anew
        view.viewport()->render(&target);
    }
}
void BM_Repaint100(benchmark::State &s)
{
    repaint(s, PageView::ZoomMode::Factor, false);
}
void BM_RepaintFit(benchmark::State &s)
{
    repaint(s, PageView::ZoomMode::Fit, false);
}
void BM_RedrawAt100(benchmark::State &s)
{
    repaint(s, PageView::ZoomMode::Factor, true);
}
void BM_RedrawAtFit(benchmark::State &s)
{
    repaint(s, PageView::ZoomMode::Fit, true);
}
BENCHMARK(BM_Repaint100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintFit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawAt100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawAtFit)->Unit(benchmark::kMillisecond);

// From the Preview() request until the window has painted its page.
void BM_PreviewPainted(benchmark::State &state)
{
    ChartReport report(firstChart());
    QElapsedTimer clock;
    double painted = 0;
    QObject::connect(&report, &ChartReport::pageProduced, &report, [&](ChartPreview *w) {
        w->repaint();
        w->pageView()->viewport()->repaint();
        painted = double(clock.nsecsElapsed()) / 1e9;
        w->close();
    });
    for (auto _ : state) {
        clock.start();
        report.Preview();
        state.SetIterationTime(painted);
    }
}
BENCHMARK(BM_PreviewPainted)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PrintToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const PageRecord screen = producePage(firstChart(), 96).record;
    // What Print does for a file: one sheet, the chart's own paper.
    const ChartInk ink = chartInk(screen);
    const SheetPlan plan = planActualSize(ink, chartSheet(ink.paper));
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
        if (!printSheets(printer, plan, {screen, &firstChart()}))
            state.SkipWithError("printing failed");
    }
}
BENCHMARK(BM_PrintToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, common::installFontSubstitutes);
}
