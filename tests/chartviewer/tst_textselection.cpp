// Selecting a line of each chart with the mouse, as a reader does, and
// copying it: the clipboard holds its exact words, as text and as HTML.

#include "charts/firstchart.h"
#include "charts/secondchart.h"
#include "common/designfonts.h"
#include "inpreview.h"
#include "report/preview/chartpreview.h"
#include "report/preview/chartreport.h"
#include "report/preview/pageview.h"
#include "report/textmeasure.h"

#include <QClipboard>
#include <QMimeData>
#include <QtTest>

using namespace gorvenne;
using namespace report;

// Each data row runs the whole round once: a fresh report, a simulated drag over part of one line,
// Ctrl+C, then a look at the clipboard.
class TestTextSelection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { common::installFontSubstitutes(); }

    void dragCopiesTheWordsOfALine_data()
    {
        QTest::addColumn<QByteArray>("chart");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("from"); // characters of the line dragged over
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("zoomSteps"); // Zoom in from 100 %
        QTest::newRow("first, the caption")
            << QByteArray("first") << "Existencialidad del Gorvenne." << 0 << 29 << 3;
        // Characters 16 up to, but not including, 28 are "del Gorvenne", so the full stop must
        // stay out of the copy.
        QTest::newRow("first, two words of it")
            << QByteArray("first") << "Existencialidad del Gorvenne." << 16 << 28 << 3;
        QTest::newRow("second, a whole line")
            << QByteArray("second") << "Existencialidad de la Posibilidadad del Ser Humano." << 0
            << 51 << 0;
        QTest::newRow("second, turned text") << QByteArray("second") << "Alimentar." << 0 << 9 << 3;
    }
    void dragCopiesTheWordsOfALine()
    {
        QFETCH(QByteArray, chart);
        QFETCH(QString, line);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, zoomSteps);
        ChartReport report(chart == "first" ? firstChartDesign() : secondChartDesign());
        // Otherwise words left by an earlier row could pass for this row's copy.
        QGuiApplication::clipboard()->clear();
        QString copied, html;
        // A failing QVERIFY in the lambda returns from the lambda alone; the strings then stay
        // empty and the comparisons below still run.
        testing::inPreview(report, [&](ChartPreview *w) {
            w->resize(1600, 1000);
            w->zoomTo100();
            for (int i = 0; i < zoomSteps; ++i)
                w->zoomIn();
            PageView *view = w->pageView();
            const PageRecord &record = w->record();
            const PageTextLine *target = nullptr;
            for (const PageTextLine &l : view->selection().flow().lines) {
                if (l.text == line)
                    target = &l;
            }
            QVERIFY(target);
            // This has to come before any point is mapped, since scrolling changes where the page
            // lies in the viewport.
            view->ensureVisible(target->bounds);
            QCoreApplication::processEvents();
            // From the middle of the first character dragged over (a little
            // before it) to the middle of the one after the last.
            TextMeasure measure(record);
            const PageOp &op = record.ops[size_t(target->op)];
            // A point on the line through character c, counted in half cells from its middle: -1
            // is the near edge, 1 the far edge. So -0.6 lies a fifth of the way into the cell.
            // Working from the outline's corners instead of x alone makes this hold for turned
            // text too.
            auto at = [&](int c, double along) {
                const QPolygonF cell = measure.outline(op, c, c + 1);
                const QPointF mid = cell.boundingRect().center();
                const QPointF next = (cell[1] + cell[2]) / 2; // the cell's far end
                return view->pageToViewport().map(mid + (next - mid) * along).toPoint();
            };
            const QPoint start = at(from, -0.6);
            // When the range ends with the line, no cell follows to aim at, so the drag ends one
            // whole cell beyond the last character: 3 half cells from its middle.
            const QPoint end = to < int(line.size()) ? at(to, -0.5) : at(to - 1, 3.0);
            QWidget *page = view->viewport();
            QVERIFY(page->rect().contains(start) && page->rect().contains(end));
            QTest::mousePress(page, Qt::LeftButton, {}, start);
            // The last step, 8 of 8, lands exactly on the end; each move reports the left button
            // as held.
            for (int i = 1; i <= 8; ++i) {
                QMouseEvent move(QEvent::MouseMove, start + (end - start) * i / 8.0,
                                 page->mapToGlobal(start + (end - start) * i / 8.0), Qt::NoButton,
                                 Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(page, &move);
            }
            QTest::mouseRelease(page, Qt::LeftButton, {}, end);
            QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
            const QMimeData *data = QGuiApplication::clipboard()->mimeData();
            copied = data ? data->text() : QString();
            html = data ? data->html() : QString();
        });
        QCOMPARE(copied, line.mid(from, to - from));
        // The words must fill the end of a single span; a copy split over several spans fails.
        QVERIFY2(html.contains(QStringLiteral(">%1</span>").arg(line.mid(from, to - from))),
                 qPrintable(html));
    }
};

QTEST_MAIN(TestTextSelection)
#include "tst_textselection.moc"
