// The preview as its user meets it, one figure per run of this program
// (bench/run_chartviewer_preview.sh runs it many times and gives medians):
//   first <first|second> <page|empty>
//       with the selector up for a moment, as a user clicks Ejercer: from
//       the request to the preview window's first frame, and whether that
//       frame showed the page; "empty" is the baseline: a preview window
//       shown with no page, which is what the first frame was before the
//       page came with it
//   memory <count>
//       heap and RSS after each ten of <count> previews opened and closed
//   select
//       a selecting drag down the first chart at 800 % in a 1600 x 1000
//       window: processor and wall time of each pointer move until painted,
//       against a repaint of the page view with no page
//   png <dpi> <file>
//       Export image of the first chart at that resolution: time, and how
//       far the peak resident memory rose over what it was before
//   print <cups folder> <runs>
//       Print of the first chart fitted to A4 on the session's laser, against
//       lp -o fit-to-page of its exported PDF to the same queue: until CUPS
//       has the job, and until the printer's data is filed
// Figures go to standard output as name=value pairs.

#include "benchfigures.h"
#include "charts/firstchart.h"
#include "charts/secondchart.h"
#include "charts/tform2.h"
#include "charts/tform3.h"
#include "common/designfonts.h"
#include "common/modalseam.h"
#include "program.h"
#include "report/pageproducer.h"
#include "report/preview/chartpreview.h"
#include "report/preview/chartreport.h"
#include "report/preview/pageview.h"
#include "report/reportprinter.h"
#include "tform1.h"
#if __has_include("report/imageexport.h")
#include "report/imageexport.h"
#endif

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <malloc.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <string>
#include <unistd.h>
#include <vector>

using namespace gorvenne;
using namespace report;

namespace {

// VmRSS or VmHWM of this process, MiB.
double statusMiB(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::string(field).size() + 1)) / 1024.0;
    }
    return 0;
}

// Notes the end of the first frame a page view of the window paints: the
// paint and the window's flush after it.
class FirstFrame : public QObject
{
public:
    QElapsedTimer clock;
    double ms = -1;
    bool hadPage = false;

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (ms < 0 && event->type() == QEvent::Paint) {
            auto *view = qobject_cast<PageView *>(object->parent());
            if (view && view->viewport() == object) {
                hadPage = view->record() && !view->record()->ops.empty();
                ms = 0;
                QTimer::singleShot(0, this, [this, view] {
                    ms = double(clock.nsecsElapsed()) / 1e6;
                    // A window still producing refuses to close: again later.
                    auto *retry = new QTimer(this);
                    QObject::connect(retry, &QTimer::timeout, view,
                                     [view] { view->window()->close(); });
                    retry->start(5);
                    view->window()->close();
                });
            }
        }
        return false;
    }
};

int firstFrame(const QString &chart, bool page)
{
    // As the program runs: the selector up, and the user's click on Ejercer
    // a moment later.
    Program program;
    program.Form1().show();
    QTest::qWait(800);
    ChartReport &report =
        *(chart == QLatin1String("second") ? program.Form3().QuickRep1 : program.Form2().QuickRep1);
    FirstFrame frame;
    qApp->installEventFilter(&frame);
    frame.clock.start();
    if (page) {
        report.Preview();
    } else {
        auto *window = new ChartPreview(&report);
        QEventLoop loop;
        QObject::connect(window, &ChartPreview::closed, &loop, &QEventLoop::quit);
        window->show();
        loop.exec();
    }
    std::printf("first_frame_ms=%.2f had_page=%d\n", frame.ms, frame.hadPage ? 1 : 0);
    return 0;
}

int memory(int count)
{
    ChartReport first(firstChartDesign());
    ChartReport second(secondChartDesign());
    for (int i = 1; i <= count; ++i) {
        ChartReport &report = i % 2 ? first : second;
        QObject::connect(
            &report, &ChartReport::pageProduced, &report,
            [](ChartPreview *w) {
                QTimer::singleShot(0, w, [w] {
                    w->repaint(); // the thumbnails and the page drawn, as on a screen
                    w->close();
                });
            },
            Qt::SingleShotConnection);
        report.Preview();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (i % 10 == 0) {
            malloc_trim(0);
            std::printf("previews=%d heap_mib=%.2f rss_mib=%.2f\n", i, heapMiB(),
                        statusMiB("VmRSS:"));
        }
    }
    return 0;
}

#if __has_include("report/imageexport.h")
int selecting()
{
    ChartReport report(firstChartDesign());
    auto *w = new ChartPreview(&report);
    w->resize(1600, 1000);
    w->show();
    report.produceInto(w);
    QCoreApplication::processEvents();
    PageView *view = w->pageView();
    view->setZoomFactor(8.0);
    // The lines near the page's middle, from their left to their right.
    const PageTextSelection &text = view->selection();
    const PageTextLine *start = nullptr;
    for (const PageTextLine &l : text.flow().lines) {
        if (l.bounds.top() > view->record()->size.height() / 2.0 && l.text.size() > 20) {
            start = &l;
            break;
        }
    }
    if (!start)
        return 1;
    view->ensureVisible(start->bounds);
    QCoreApplication::processEvents();
    QWidget *page = view->viewport();
    const QPoint from =
        view->pageToViewport().map(start->bounds.topLeft() + QPointF(1, 4)).toPoint();
    QTest::mousePress(page, Qt::LeftButton, {}, from);
    std::vector<double> cpu, wall;
    for (int i = 1; i <= 120; ++i) {
        // Down the page as a reader drags past the view's foot: every ten
        // moves the view goes on by half its height (not timed), so the
        // selection grows to hundreds of lines.
        if (i % 10 == 0) {
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() +
                                                page->height() / 2);
            QCoreApplication::processEvents();
        }
        const QPoint to((i * 37) % (page->width() - 5), page->height() / 2 + (i * 13) % 200);
        QElapsedTimer clock;
        clock.start();
        const double c = processCpuMs();
        QMouseEvent move(QEvent::MouseMove, to, page->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(page, &move);
        page->repaint(page->visibleRegion()); // what the move asked for, painted now
        QCoreApplication::processEvents();
        cpu.push_back(processCpuMs() - c);
        wall.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    QTest::mouseRelease(page, Qt::LeftButton, {}, from);
    const int selected = int(view->selection().text().size());
    // The baseline: the page view with no page, repainted.
    PageView empty;
    empty.resize(view->size());
    empty.show();
    QCoreApplication::processEvents();
    std::vector<double> bare;
    for (int i = 0; i < 50; ++i) {
        const double c = processCpuMs();
        empty.viewport()->repaint();
        bare.push_back(processCpuMs() - c);
    }
    std::printf("select_move_cpu_ms=%.3f select_move_wall_ms=%.3f select_move_wall_max_ms=%.3f "
                "empty_repaint_cpu_ms=%.3f characters_selected=%d\n",
                median(cpu), median(wall), *std::max_element(wall.begin(), wall.end()),
                median(bare), selected);
    w->close();
    return 0;
}

int png(int dpi, const QString &file)
{
    const ChartDocument doc = loadChart(firstChartDesign());
    const PageRecord record = producePage(doc, 96).record;
    malloc_trim(0);
    // The peak from here on: the kernel is told to start it anew.
    {
        std::ofstream refs("/proc/self/clear_refs");
        refs << "5";
    }
    const double before = statusMiB("VmRSS:");
    QElapsedTimer clock;
    clock.start();
    const bool ok = exportPng(record, dpi, file);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    const QSize size = pngSize(record, dpi);
    std::printf("png_ok=%d png_ms=%.1f pixels=%dx%d rss_before_mib=%.1f peak_rise_mib=%.1f "
                "file_mib=%.1f\n",
                ok ? 1 : 0, ms, size.width(), size.height(), before, statusMiB("VmHWM:") - before,
                double(QFileInfo(file).size()) / (1024.0 * 1024.0));
    return 0;
}
#endif

// Waits for the next file in a folder; milliseconds from `clock`'s start.
double nextFiled(const QDir &folder, int before, const QElapsedTimer &clock)
{
    while (folder.entryList(QDir::Files).size() <= before) {
        if (clock.elapsed() > 60000)
            return -1;
        QTest::qWait(1);
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

int printJobs(const QString &cups, int runs)
{
    common::ModalSeam::setScripted(true);
    const QDir filed(cups + QStringLiteral("/out/laser"));
    QTemporaryDir dir;
    const QString exported = dir.filePath(QStringLiteral("chart.pdf"));
    std::vector<double> ourCups, ourFiled, lpCups, lpFiled;
    ChartReport report(firstChartDesign());
    for (int i = 0; i < runs; ++i) {
        // Ours: Print as the user gives it, the dialog answered with its offer
        // (fit to the laser's A4).
        QObject::connect(
            &report, &ChartReport::pageProduced, &report,
            [&](ChartPreview *w) {
                QTimer::singleShot(0, w, [&, w] {
                    common::ModalSeam::answerNextDialog([](QDialog &) { return 1; });
                    const int before = int(filed.entryList(QDir::Files).size());
                    QElapsedTimer clock;
                    clock.start();
                    w->print();
                    ourCups.push_back(double(clock.nsecsElapsed()) / 1e6);
                    ourFiled.push_back(nextFiled(filed, before, clock));
                    if (i == 0) {
                        common::ModalSeam::answerNextFileName(exported);
                        w->exportPdf();
                    }
                    w->close();
                });
            },
            Qt::SingleShotConnection);
        report.Preview();

        // The system's own: lp, fitting the exported PDF to the same queue.
        const int before = int(filed.entryList(QDir::Files).size());
        QElapsedTimer clock;
        clock.start();
        QProcess lp;
        lp.start(QStringLiteral("lp"),
                 {QStringLiteral("-d"), QStringLiteral("GorvenneLaser"), QStringLiteral("-o"),
                  QStringLiteral("fit-to-page"), exported});
        lp.waitForFinished(60000);
        lpCups.push_back(double(clock.nsecsElapsed()) / 1e6);
        lpFiled.push_back(nextFiled(filed, before, clock));
    }
    std::printf("ours_until_cups_ms=%.1f ours_until_filed_ms=%.1f lp_until_cups_ms=%.1f "
                "lp_until_filed_ms=%.1f filed_ratio=%.3f\n",
                median(ourCups), median(ourFiled), median(lpCups), median(lpFiled),
                median(ourFiled) / median(lpFiled));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Program::setUpApplication();
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString a = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QString b = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (mode == QLatin1String("first"))
        return firstFrame(a, b != QLatin1String("empty"));
    if (mode == QLatin1String("memory"))
        return memory(std::max(10, a.toInt()));
#if __has_include("report/imageexport.h")
    if (mode == QLatin1String("select"))
        return selecting();
    if (mode == QLatin1String("png"))
        return png(a.toInt(), b);
#endif
    if (mode == QLatin1String("print"))
        return printJobs(a, std::max(1, b.toInt()));
    std::fprintf(stderr, "usage: bench_chartviewer_preview first|memory|select|png|print ...\n");
    return 2;
}
