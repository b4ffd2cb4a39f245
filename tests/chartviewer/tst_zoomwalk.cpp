// The preview's page view walked from "fit" to the largest zoom and back, and
// scrolled, on both charts: at every step it must show exactly what the whole
// page draws there, while drawing only what is exposed and holding no picture
// of the page (the old view drew the whole page into one image at every zoom:
// some 800 MB at 8 times). How fast it is lives in the benchmark.

#include "charts/firstchart.h"
#include "charts/secondchart.h"
#include "common/designfonts.h"
#include "report/preview/chartpreview.h"
#include "report/preview/chartreport.h"
#include "report/preview/pageview.h"

#include <malloc.h>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>
#include <QWheelEvent>

#if defined(__SANITIZE_ADDRESS__)
// From the address sanitizer's run time, which keeps the heap itself.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace gorvenne;
using namespace report;

namespace {

// Bytes the program holds on the heap now.
qint64 heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
#endif
}

const ChartDesign &designOf(const QByteArray &name)
{
    return name == "first" ? firstChartDesign() : secondChartDesign();
}

// What the whole page, every operation of it, draws in the view's viewport.
// Drawn on an image the size of the window, as the view is: Qt's dashed lines
// take their phase from the device's extent.
QImage wholePageDrawn(PageView *view, const PageRecord &record)
{
    QWidget *viewport = view->viewport();
    const qreal ratio = viewport->devicePixelRatioF();
    QImage window(viewport->window()->size() * ratio, QImage::Format_RGB32);
    window.setDevicePixelRatio(ratio);
    window.fill(QColor(128, 128, 128));
    const QPoint at = viewport->mapTo(viewport->window(), QPoint(0, 0));
    const QRect page = view->pageRectOnScreen();
    {
        QPainter painter(&window);
        painter.translate(at);
        painter.setClipRect(page & viewport->rect());
        painter.fillRect(page, Qt::white);
        painter.translate(page.topLeft());
        painter.scale(view->scale(), view->scale());
        paintPage(painter, record, viewport->logicalDpiY());
    }
    QImage image = window.copy(QRect(at * ratio, viewport->size() * ratio));
    image.setDevicePixelRatio(ratio);
    return image;
}

// The page's part of an image of the viewport.
QImage pagePart(const QImage &image, PageView *view)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect page = view->pageRectOnScreen() & view->viewport()->rect();
    return image.copy(QRect(page.topLeft() * ratio, page.size() * ratio));
}

// The viewport as the window shows it now, without painting anything anew.
QImage shownNow(PageView *view)
{
    QWidget *viewport = view->viewport();
    const QPoint at = viewport->mapTo(viewport->window(), QPoint(0, 0));
    QImage image = viewport->screen()
                       ->grabWindow(viewport->window()->winId(), at.x(), at.y(), viewport->width(),
                                    viewport->height())
                       .toImage()
                       .convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(viewport->devicePixelRatioF());
    return image;
}

// A preview window of the report, shown, with its page produced; it is
// deleted once closed.
ChartPreview *openPreview(ChartReport &report)
{
    auto *window = new ChartPreview(&report);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    report.produceInto(window);
    return window;
}

// The number of pixels that differ, for a failure message.
int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

} // namespace

class TestZoomWalk : public QObject
{
    Q_OBJECT

    // The view, repainted whole at its zoom, shows what the whole page draws
    // there, and the paint touched the viewport alone.
    void checkShown(PageView *view, const PageRecord &record)
    {
        view->viewport()->repaint();
        const PageView::PaintStats stats = view->lastPaint();
        QVERIFY(view->viewport()->rect().contains(stats.exposed.boundingRect()));
        const QImage shown = pagePart(shownNow(view), view);
        const QImage expected = pagePart(wholePageDrawn(view, record), view);
        QVERIFY2(shown == expected, qPrintable(QStringLiteral("at %1 times, %2 pixels differ")
                                                   .arg(view->scale())
                                                   .arg(differingPixels(shown, expected))));
        if (view->scale() >= 4) {
            QVERIFY2(stats.operations * 4 < int(record.ops.size()),
                     qPrintable(QStringLiteral("%1 of %2 operations drawn at %3 times")
                                    .arg(stats.operations)
                                    .arg(record.ops.size())
                                    .arg(view->scale())));
        }
    }

private slots:
    void initTestCase()
    {
        common::installFontSubstitutes();
        PageView::keepZoomedLetters();
    }

    void walkShowsThePageAtEveryZoom_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("first") << QByteArray("first");
        QTest::newRow("second") << QByteArray("second");
    }
    void walkShowsThePageAtEveryZoom()
    {
        QFETCH(QByteArray, name);
        ChartReport report(designOf(name));
        ChartPreview *window = openPreview(report);
        QVERIFY(window);
        PageView *view = window->pageView();
        const PageRecord &record = window->record();
        QCOMPARE(view->zoomMode(), PageView::ZoomMode::Fit);
        const double fit = view->scale();
        view->viewport()->repaint();
        const qint64 heapAtFit = heapInUse();

        std::vector<double> scales;
        for (;;) {
            checkShown(view, record);
            if (QTest::currentTestFailed())
                return;
            scales.push_back(view->scale());
            if (view->scale() >= PageView::maxZoomFactor)
                break;
            window->zoomIn();
        }
        QVERIFY(scales.size() > 10);
        QCOMPARE(scales.back(), PageView::maxZoomFactor);
        // Zooming in once more stays at the largest zoom.
        window->zoomIn();
        QCOMPARE(view->scale(), PageView::maxZoomFactor);
        while (view->scale() > fit * 1.25) {
            window->zoomOut();
            checkShown(view, record);
            if (QTest::currentTestFailed())
                return;
        }
        window->zoomToFit();
        checkShown(view, record);
        if (QTest::currentTestFailed())
            return;
        // Memory: nothing the size of the page at any zoom was kept (at 8
        // times that is 800 MB for a chart).
        const qint64 grown = heapInUse() - heapAtFit;
        QVERIFY2(grown < 64 * 1024 * 1024,
                 qPrintable(QStringLiteral("%1 MiB more than at fit").arg(grown >> 20)));
        window->close();
    }

    void scrollDrawsOnlyTheUncoveredStrip_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<double>("zoom");
        QTest::newRow("first at 100 %") << QByteArray("first") << 1.0;
        QTest::newRow("first at the largest zoom") << QByteArray("first") << 8.0;
        QTest::newRow("second at 3 times") << QByteArray("second") << 3.0;
    }
    void scrollDrawsOnlyTheUncoveredStrip()
    {
        QFETCH(QByteArray, name);
        QFETCH(double, zoom);
        ChartReport report(designOf(name));
        ChartPreview *window = openPreview(report);
        QVERIFY(window);
        PageView *view = window->pageView();
        view->setZoomFactor(zoom);
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 3);
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum() / 2);
        QCoreApplication::processEvents();
        view->viewport()->repaint();

        QWidget *viewport = view->viewport();
        for (int direction : {1, 1, -1}) {
            const int before = view->verticalScrollBar()->value();
            const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
            QWheelEvent notch(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120 * direction),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &notch);
            QCoreApplication::processEvents();
            const int moved = std::abs(view->verticalScrollBar()->value() - before);
            QVERIFY(moved > 0);
            // Only the strip the scroll uncovered was drawn...
            const QRect drawn = view->lastPaint().exposed.boundingRect();
            QVERIFY2(drawn.height() <= moved + 2,
                     qPrintable(QStringLiteral("%1 rows drawn for a scroll of %2")
                                    .arg(drawn.height())
                                    .arg(moved)));
            // ...and the view shows what the whole page draws there.
            const QImage shown = pagePart(shownNow(view), view);
            const QImage expected = pagePart(wholePageDrawn(view, window->record()), view);
            QVERIFY2(shown == expected,
                     qPrintable(QStringLiteral("%1 pixels differ after a scroll of %2")
                                    .arg(differingPixels(shown, expected))
                                    .arg(moved)));
        }
        window->close();
    }
};

QTEST_MAIN(TestZoomWalk)
#include "tst_zoomwalk.moc"
