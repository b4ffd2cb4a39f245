// The preview's page view under pressure, on both charts: a preview window
// zoomed step by step (the Zoom in command) from "fit" to the largest zoom,
// and at every zoom:
//   zoom      the zoom command and the repaint it causes, until painted
//   repaint   a repaint of the whole page view at that zoom
//   scroll    one scroll step (a wheel notch) until painted
//   page      one page step (Page Down) until painted
//   heap, RSS memory in use over the preview at "fit", MiB
// Times are medians over the walks, in milliseconds of this process's
// processor time (which other work on a shared machine leaves alone); the
// largest wall time is printed too. Baseline in the same run: a repaint of the page view
// with no page, the cost of the window alone.
//   bench_chartviewer_zoomwalk [walks, default 5] [width height, default 500 500]
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise;
// QT_SCALE_FACTOR=2 shows a screen of device-pixel ratio 2.

#include "benchfigures.h"
#include "charts/firstchart.h"
#include "charts/secondchart.h"
#include "common/designfonts.h"
#include "report/preview/chartpreview.h"
#include "report/preview/chartreport.h"
#include "report/preview/pageview.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <malloc.h>
#include <map>
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QWheelEvent>
#include <string>
#include <unistd.h>
#include <vector>

using namespace gorvenne;
using namespace report;

namespace {

// The figures of one timed action: processor time of this process (Qt fills
// large areas on helper threads), which the other work on a shared machine
// leaves alone, and the time on the wall.
struct Times
{
    std::vector<double> cpu, wall;
    void add(const std::pair<double, double> &t)
    {
        cpu.push_back(t.first);
        wall.push_back(t.second);
    }
};

// Runs f, then lets the window paint; milliseconds.
template <typename F> std::pair<double, double> timed(F f)
{
    QElapsedTimer clock;
    clock.start();
    const double cpu = processCpuMs();
    f();
    QCoreApplication::processEvents();
    return {processCpuMs() - cpu, double(clock.nsecsElapsed()) / 1e6};
}

struct Sample
{
    double scale = 0;
    Times zoom, repaint, scroll, page;
    std::vector<double> heap, rss;
};

// heap0, rss0: memory in use with the preview at fit, before the first walk.
void walk(ChartPreview &w, std::vector<Sample> &samples, double heap0, double rss0)
{
    PageView *view = w.pageView();
    QScrollBar *bar = view->verticalScrollBar();
    w.zoomToFit();
    QCoreApplication::processEvents();
    view->viewport()->repaint();
    size_t step = 0;
    for (bool first = true;; first = false) {
        std::pair<double, double> zoomTime;
        if (!first) {
            if (view->scale() >= PageView::maxZoomFactor)
                break;
            zoomTime = timed([&] { w.zoomIn(); });
        }
        if (samples.size() <= step)
            samples.emplace_back();
        Sample &s = samples[step++];
        s.scale = view->scale();
        if (!first)
            s.zoom.add(zoomTime);
        for (int i = 0; i < 5; ++i)
            s.repaint.add(timed([&] { view->viewport()->repaint(); }));
        // Down and back up again, so every zoom scrolls over the same ground.
        for (int direction : {1, -1}) {
            for (int i = 0; i < 6; ++i) {
                s.scroll.add(timed([&] {
                    const QPointF at(view->viewport()->width() / 2.0,
                                     view->viewport()->height() / 2.0);
                    QWheelEvent notch(at, view->viewport()->mapToGlobal(at), QPoint(),
                                      QPoint(0, -120 * direction), Qt::NoButton, Qt::NoModifier,
                                      Qt::NoScrollPhase, false);
                    QApplication::sendEvent(view->viewport(), &notch);
                }));
            }
        }
        for (int direction : {1, -1}) {
            for (int i = 0; i < 2; ++i) {
                s.page.add(timed([&] {
                    bar->triggerAction(direction > 0 ? QAbstractSlider::SliderPageStepAdd
                                                     : QAbstractSlider::SliderPageStepSub);
                }));
            }
        }
        s.heap.push_back(heapMiB() - heap0);
        s.rss.push_back(rssMiB() - rss0);
    }
}

void printFigures(const char *name, const std::vector<Sample> &samples, const Times &baseline)
{
    std::printf("\n%s: processor ms (median), memory over the preview at fit (MiB, median)\n",
                name);
    std::printf("%8s %8s %8s %8s %8s %8s %8s\n", "zoom", "zoom", "repaint", "scroll", "page",
                "heap", "RSS");
    double worstCpu = 0, worstWall = 0, worstHeap = 0, worstRss = 0;
    for (const Sample &s : samples) {
        const double z = median(s.zoom.cpu), r = median(s.repaint.cpu);
        const double sc = median(s.scroll.cpu), p = median(s.page.cpu);
        const double h = median(s.heap), rss = median(s.rss);
        std::printf("%7.2fx %8.2f %8.2f %8.2f %8.2f %8.1f %8.1f\n", s.scale, z, r, sc, p, h, rss);
        worstCpu = std::max({worstCpu, z, r, sc, p});
        worstWall = std::max({worstWall, median(s.zoom.wall), median(s.repaint.wall),
                              median(s.scroll.wall), median(s.page.wall)});
        worstHeap = std::max(worstHeap, h);
        worstRss = std::max(worstRss, rss);
    }
    const double base = median(baseline.cpu);
    std::printf("largest median: %.2f ms processor (%.0f x the empty view's %.3f ms), %.2f ms "
                "wall; largest growth: heap %.1f MiB, RSS %.1f MiB\n",
                worstCpu, base > 0 ? worstCpu / base : 0.0, base, worstWall, worstHeap, worstRss);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    common::installFontSubstitutes();
    PageView::keepZoomedLetters();
    const int walks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const QSize size(argc > 3 ? std::atoi(argv[2]) : 500, argc > 3 ? std::atoi(argv[3]) : 500);
    std::printf("window %dx%d, device-pixel ratio %.2f, %d walks\n", size.width(), size.height(),
                qApp->devicePixelRatio(), walks);

    const std::pair<const char *, const ChartDesign *> charts[] = {
        {"first chart", &firstChartDesign()}, {"second chart", &secondChartDesign()}};
    for (const auto &[name, design] : charts) {
        ChartReport report(*design);
        auto *window = new ChartPreview(&report);
        window->resize(size);
        window->show();
        report.produceInto(window);
        QCoreApplication::processEvents();

        // The window alone: the page view with no page.
        PageView empty;
        empty.resize(window->pageView()->size());
        empty.show();
        QCoreApplication::processEvents();
        Times bare;
        for (int i = 0; i < 50; ++i)
            bare.add(timed([&] { empty.viewport()->repaint(); }));
        empty.hide();

        window->pageView()->viewport()->repaint();
        const double heap0 = heapMiB(), rss0 = rssMiB();
        std::vector<Sample> samples;
        for (int i = 0; i < walks; ++i)
            walk(*window, samples, heap0, rss0);
        printFigures(name, samples, bare);
        window->close();
        QCoreApplication::processEvents();
    }
    return 0;
}
