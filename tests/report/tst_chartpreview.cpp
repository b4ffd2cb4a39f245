/*
 * Drives the report preview window as a user would, with real keys, mouse events and accessibility
 * calls, against one small fixture chart. Most tests hand a body to withPreview, which hooks the
 * report's pageProduced signal, calls the blocking Preview(), runs the body inside its event loop
 * and closes the window so that the call can return. File, message and placement dialogs are
 * answered through ModalSeam, whose answers have to be queued before the command that opens the
 * dialog. Exported files are read back, some with poppler's command line tools, after the window
 * has closed. The report is shared by the tests, so handlers connected to it are removed again.
 */
#include "common/designfonts.h"
#include "common/modalseam.h"
#include "common/screencentring.h"
#include "fixturechart.h"
#include "report/preview/chartpreview.h"
#include "report/preview/chartreport.h"
#include "report/preview/pageview.h"
#include "report/preview/placementdialog.h"
#include "unreadablefile.h"

#include <algorithm>
#include <functional>
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

using namespace report;
using namespace common;

namespace {

// Runs body once the report's next preview window is open and produced, then
// closes that window; returns after Preview() has returned.
void withPreview(ChartReport &report, const std::function<void(ChartPreview *)> &body)
{
    // Stays false when the window does not become active within the wait, so a body that was
    // skipped is a failure and not a silent pass. A failed check inside body returns from body
    // alone, so ran still becomes true and the window is still closed.
    bool ran = false;
    // The handler needs its own connection handle, which exists only once connect() has returned.
    // It therefore goes through shared storage that is filled afterwards; the copy in the lambda
    // keeps that storage alive.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(
        &report, &ChartReport::pageProduced, &report, [&, connection](ChartPreview *w) {
            // One shot: a body may open another preview of the same report, and its pageProduced
            // must not run this handler again.
            QObject::disconnect(*connection);
            // Deferred to the event loop, so body runs after the signal's handlers have returned
            // and not in the middle of production. With w as context the call is dropped if the
            // window is destroyed first.
            QTimer::singleShot(0, w, [&, w] {
                // Wayland activates it a moment later.
                if (QTest::qWaitFor([w] { return QApplication::activeWindow() == w; })) {
                    body(w);
                    ran = true;
                }
                // Closed whether or not body ran; otherwise Preview() below would not return and
                // the test would hang.
                w->close();
            });
        });
    // Blocks in an event loop until the window closes; the deferred body above runs inside this
    // call, which is why it may use this function's locals by reference.
    report.Preview();
    // A failure here is recorded, but it returns from this helper only: the calling test goes on
    // with its next statement.
    QVERIFY(ran);
}

// The preview's command of that object name, as the toolbar and keys reach it.
QAction *action(ChartPreview *w, const QString &name)
{
    // Direct children only, so an action of the same name deeper in the window, in a child widget
    // for instance, is not taken for the window's command.
    auto *a = w->findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
    if (!a)
        qFatal("no action %s", qPrintable(name));
    // Not null: a wrong name has already ended the whole run through qFatal, so callers use the
    // result unchecked.
    return a;
}

// The character a menu caption marks with "&", lower case; null for none.
QChar accessKey(const QString &caption)
{
    // Takes the first "&" only: "&Copy page" gives "c". A caption without one, or with "&" as its
    // last character, gives the null character. Lower case makes "&Copy" and "&copy" clash when
    // keys are compared.
    const qsizetype at = caption.indexOf(u'&');
    return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toLower() : QChar();
}

// The dialogs recorded since the test began; kept, because QTRY_VERIFY checks
// its condition once more after it has come true.
QList<ModalSeam::Record> &seenRecords()
{
    static QList<ModalSeam::Record> seen;
    return seen;
}

// Moves whatever the seam has recorded since the last call into seenRecords() and searches the
// whole of it. Asking twice for the same dialog therefore gives true both times, although
// takeRecords() hands a record over once.
bool recordedDialog(const QString &objectName)
{
    seenRecords() += ModalSeam::takeRecords();
    return std::any_of(seenRecords().cbegin(), seenRecords().cend(),
                       [&](const ModalSeam::Record &r) { return r.objectName == objectName; });
}

// Walks the accessibility tree depth first and adds "class objectName" for a node that can take
// the focus but whose name is empty or blank. Nodes without a QObject behind them are listed with
// "?". Parents that pass are still descended into.
void collectUnnamedFocusable(QAccessibleInterface *node, QStringList &unnamed)
{
    // Ends the walk at an interface the toolkit could not supply, both for the root and for a
    // child.
    if (!node)
        return;
    if (node->state().focusable && node->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << (node->object() ? node->object()->metaObject()->className() : "?") +
                       QStringLiteral(" ") +
                       (node->object() ? node->object()->objectName() : QString());
    for (int i = 0; i < node->childCount(); ++i)
        collectUnnamedFocusable(node->child(i), unnamed);
}

// The text of the label with that object name. A label that is not there gives "<missing>", so the
// comparison fails with a readable message and no null pointer is followed.
QString panel(ChartPreview *w, const char *name)
{
    auto *label = w->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a _data partner
// once per row. The tests share m_report, so whatever one of them connects to it has to be
// disconnected before its own locals go.
class TestChartPreview : public QObject
{
    Q_OBJECT

    std::unique_ptr<ChartReport> m_report;

private slots:
    // Runs once, before the first test. The environment, the fonts and the scripted dialogs are
    // set up ahead of the report, so that no preview is produced and no dialog opened without
    // them.
    void initTestCase()
    {
        // No print system here: Print must do nothing rather than fall back to PDF.
        qputenv("CUPS_SERVER", "127.0.0.1:9");
        installFontSubstitutes();
        ModalSeam::setScripted(true);
        m_report = std::make_unique<ChartReport>(testing::paintingFixture());
    }
    // Runs before each test and each data row. Both stores are emptied, the seam's and the copy in
    // seenRecords(), or a dialog from an earlier test would satisfy recordedDialog() in a later
    // one.
    void init()
    {
        ModalSeam::takeRecords();
        seenRecords().clear();
    }

    // Pins the state of a freshly produced window: caption, geometry, fit zoom, status texts and
    // enabled commands. The page number and count are both 1 because the fixture gives a single
    // page.
    void opensAsDesigned()
    {
        QCOMPARE(m_report->objectName(), QStringLiteral("QuickRep1"));
        QVERIFY(m_report->findChild<QObject *>(QStringLiteral("DetailBand1")));
        withPreview(*m_report, [](ChartPreview *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Report Preview : Prueba de dibujo"));
            if (!compositorPlacesWindows()) // else the compositor places it
                QCOMPARE(w->pos(), QPoint(0, 0));
            QCOMPARE(w->size(), QSize(500, 500));
            QCOMPARE(w->windowState(), Qt::WindowNoState);
            QVERIFY(!w->isModal());
            QVERIFY(action(w, QStringLiteral("zoomFit"))->isChecked());
            QCOMPARE(w->pageView()->zoomMode(), PageView::ZoomMode::Fit);
            // Production has ended by the time the body runs, so the progress panel stands at its
            // final value.
            QCOMPARE(panel(w, "progress"), QStringLiteral("100%"));
            QCOMPARE(panel(w, "pageLabel"), QStringLiteral("Page"));
            QCOMPARE(panel(w, "pageNumber"), QStringLiteral("1"));
            QCOMPARE(panel(w, "ofLabel"), QStringLiteral("of"));
            QCOMPARE(panel(w, "pageCount"), QStringLiteral("1"));
            QCOMPARE(panel(w, "title"), QStringLiteral("Prueba de dibujo"));
            // The thumbnail comes just after the window's first frame.
            QTRY_COMPARE(w->findChild<QListWidget *>(QStringLiteral("thumbnails"))->count(), 1);
            // Finished: the page commands work, cancel does not.
            for (const char *name : {"print", "save", "load", "printerSetup", "goToPage"})
                QVERIFY2(action(w, QLatin1String(name))->isEnabled(), name);
            QVERIFY(!action(w, QStringLiteral("cancel"))->isEnabled());
        });
    }

    void zoomCommands()
    {
        withPreview(*m_report, [](ChartPreview *w) {
            PageView *view = w->pageView();
            const QSize page = w->record().size;
            // Fit leaves 20 pixels of the viewport free in each direction and takes the smaller of
            // the two ratios, so that the whole page is visible. A room of 480 x 400 and a page of
            // 1435 x 2191 would give min(0.334, 0.183) = 0.183.
            const QSize room = view->viewport()->size() - QSize(20, 20);
            QCOMPARE(view->scale(), std::min(room.width() / double(page.width()),
                                             room.height() / double(page.height())));
            w->zoomToWidth();
            QVERIFY(action(w, QStringLiteral("zoomWidth"))->isChecked());
            QVERIFY(!action(w, QStringLiteral("zoomFit"))->isChecked());
            w->zoomTo100();
            QCOMPARE(view->scale(), 1.0);
            QVERIFY(action(w, QStringLiteral("zoom100"))->isChecked());
            // At scale 1 one page dot is one screen pixel, so the page's rectangle on the screen
            // is exactly the record's size.
            QCOMPARE(view->pageRectOnScreen().size(), page);
            // One step up from 1.0 is 1.25 and one step down brings back 1.0. The 100 % command
            // loses its check mark in between because the scale no longer matches it.
            QTest::keyClick(w, Qt::Key_Equal, Qt::ControlModifier);
            QCOMPARE(view->scale(), 1.25);
            QVERIFY(!action(w, QStringLiteral("zoom100"))->isChecked());
            QTest::keyClick(w, Qt::Key_Minus, Qt::ControlModifier);
            QCOMPARE(view->scale(), 1.0);

            // Ctrl+wheel zooms, a plain drag pans.
            QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, 120),
                              Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
            // An angle delta of 120 is one notch of an ordinary wheel. The event carries the Ctrl
            // modifier itself, so no key has to be held down. Only a lower bound is checked, which
            // leaves the size of the wheel's step open.
            QApplication::sendEvent(view->viewport(), &wheel);
            QVERIFY(view->scale() > 1.1);
            w->zoomTo100();
            const int x = view->horizontalScrollBar()->value();
            const int y = view->verticalScrollBar()->value();
            QTest::mousePress(view->viewport(), Qt::LeftButton, {}, QPoint(200, 200));
            QMouseEvent move(QEvent::MouseMove, QPointF(150, 120), QPointF(150, 120), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            // The move is built by hand so that it carries the pressed left button, which makes it
            // a drag. The pointer goes from (200, 200) to (150, 120) and the page follows it, so
            // the scroll bars grow by 200 - 150 = 50 and 200 - 120 = 80.
            QApplication::sendEvent(view->viewport(), &move);
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, QPoint(150, 120));
            QCOMPARE(view->horizontalScrollBar()->value(), x + 50);
            QCOMPARE(view->verticalScrollBar()->value(), y + 80);
        });
    }

    // firstContext is the text of the first entry in the result list. It is compared only when
    // there are matches, so the last row leaves it empty.
    void searchListsAndHighlights_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<int>("matches");
        QTest::addColumn<QString>("firstContext");
        QTest::newRow("one word") << "BienCriado" << 1 << "BienCriado.";
        QTest::newRow("any case") << "DOS" << 1 << "dos";
        QTest::newRow("several, reading order") << "ie" << 5 << "Alguien.";
        QTest::newRow("a line past the limit is not on the page") << "Ejercitar" << 0 << "";
    }
    void searchListsAndHighlights()
    {
        QFETCH(QString, phrase);
        QFETCH(int, matches);
        QFETCH(QString, firstContext);
        withPreview(*m_report, [&](ChartPreview *w) {
            w->search(phrase);
            auto *list = w->findChild<QListWidget *>(QStringLiteral("searchResults"));
            QCOMPARE(list->count(), matches);
            QCOMPARE(int(w->matches().size()), matches);
            // Leaves before the checks below, which read the first list entry and the first match;
            // an empty result has neither.
            if (matches == 0) {
                QVERIFY(panel(w, "searchStatus").startsWith(QStringLiteral("No matches")));
                return;
            }
            QCOMPARE(list->item(0)->text(), firstContext);
            QCOMPARE(w->currentMatch(), 0);
            QCOMPARE(panel(w, "searchStatus"), QStringLiteral("Match 1 of %1").arg(matches));
            QVERIFY(!w->matches().front().outline.isEmpty());
            // Needs a second match to show anything. With the five matches of "ie" the last row is
            // index 4, and F3 from there wraps round to index 0.
            if (matches > 1) {
                // Choosing a result shows it; F3 goes on from there.
                list->setCurrentRow(matches - 1);
                QCOMPARE(w->currentMatch(), matches - 1);
                QTest::keyClick(w, Qt::Key_F3);
                QCOMPARE(w->currentMatch(), 0);
                QCOMPARE(panel(w, "searchStatus"), QStringLiteral("Match 1 of %1").arg(matches));
            }
        });
    }

    void copyPutsThePageOnTheClipboard()
    {
        QGuiApplication::clipboard()->clear();
        withPreview(*m_report, [](ChartPreview *w) {
            QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
            const QImage image = QGuiApplication::clipboard()->image();
            QCOMPARE(image.size(), w->record().size);
            // The lime box of label 4 is on it.
            QCOMPARE(image.pixel(38 + 41, 38 + 37), qRgb(0, 255, 0));
        });
    }

    // Copy gives the selected text, plain and HTML, while there is a
    // selection, and the page's picture once it is gone; a double click
    // selects a word and Ctrl+A all of the page's text.
    void copyGivesTheSelectionElseThePicture()
    {
        withPreview(*m_report, [](ChartPreview *w) {
            PageView *view = w->pageView();
            w->zoomTo100();
            // Ctrl+A also fills the selection's flow with the page's lines, which the search for
            // the turned caption below goes through.
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(action(w, QStringLiteral("copyPage"))->text(), QStringLiteral("&Copy text"));
            QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
            const QMimeData *data = QGuiApplication::clipboard()->mimeData();
            QVERIFY(data && data->hasText() && data->hasHtml());
            QCOMPARE(data->text(), view->selection().flow().text);
            QVERIFY(data->text().startsWith(QStringLiteral("uno\ndos\ntres\n")));
            // The two kinds of copy exclude each other: with a selection the clipboard holds text
            // and HTML and no picture beside them.
            QVERIFY(!data->hasImage());

            // A double click on the turned caption's letters: that word.
            const PageTextLine *turned = nullptr;
            // The pointer refers into the selection's own lines, so it is used up before the
            // double click below changes the selection.
            for (const PageTextLine &l : view->selection().flow().lines) {
                if (l.text == QLatin1String("BienCriado."))
                    turned = &l;
            }
            QVERIFY(turned);
            // Scrolled first and mapped afterwards: pageToViewport() depends on the scroll
            // position, so a point mapped earlier would miss the letters.
            view->ensureVisible(turned->bounds);
            const QPoint on = view->pageToViewport().map(turned->bounds.center()).toPoint();
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, on);
            // The word ends before the full stop, although the line reads "BienCriado."
            QCOMPARE(view->selection().text(), QStringLiteral("BienCriado"));

            // A click where nothing is written ends the selection: the picture again.
            const QPoint blank = view->pageToViewport().map(QPointF(20, 600)).toPoint();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, blank);
            QVERIFY(view->selection().isEmpty());
            QCOMPARE(action(w, QStringLiteral("copyPage"))->text(), QStringLiteral("&Copy page"));
            QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QGuiApplication::clipboard()->image().size(), w->record().size);
        });
    }

    // Search results chosen in their list copy as their lines.
    void searchResultsCopyAsText()
    {
        withPreview(*m_report, [](ChartPreview *w) {
            w->search(QStringLiteral("ie"));
            auto *list = w->findChild<QListWidget *>(QStringLiteral("searchResults"));
            QCOMPARE(list->count(), 5);
            // The list has the focus and receives the key itself, so Ctrl+C here copies the chosen
            // results and not the page.
            list->setFocus();
            list->selectAll();
            QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
            const QMimeData *data = QGuiApplication::clipboard()->mimeData();
            QVERIFY(data && data->hasHtml());
            // One line per chosen result: five matches give five lines in the order of the list,
            // each of which still contains the phrase.
            const QStringList lines = data->text().split(u'\n');
            QCOMPARE(lines.size(), 5);
            QCOMPARE(lines.first(), QStringLiteral("Alguien."));
            for (const QString &line : lines)
                QVERIFY2(line.contains(QStringLiteral("ie")), qPrintable(line));
        });
    }

    // Inverted colours are the screen's alone: the page shows the lime box
    // magenta, while Copy and Export PDF keep it lime.
    void invertedColoursOnTheScreenOnly()
    {
        QTemporaryDir dir;
        const QString inverted = dir.filePath(QStringLiteral("inverted.pdf"));
        withPreview(*m_report, [&](ChartPreview *w) {
            PageView *view = w->pageView();
            w->zoomTo100();
            // Brings the page's top left into view, so that the lime box near it lies inside the
            // viewport that is grabbed. The point is mapped after this scroll and holds for both
            // grabs, since nothing scrolls between them.
            view->ensureVisible(QRectF(0, 0, 1, 1));
            const QPoint lime = view->pageToViewport().map(QPointF(38 + 41, 38 + 37)).toPoint();
            QCOMPARE(view->viewport()->grab().toImage().pixel(lime), qRgb(0, 255, 0));
            QTest::keyClick(w, Qt::Key_I, Qt::ControlModifier);
            QVERIFY(view->isInverted());
            QVERIFY(action(w, QStringLiteral("invertColours"))->isChecked());
            // Inverting takes each channel from 255: (0, 255, 0) becomes (255, 0, 255).
            QCOMPARE(view->viewport()->grab().toImage().pixel(lime), qRgb(255, 0, 255));
            w->copyPage();
            QCOMPARE(QGuiApplication::clipboard()->image().pixel(38 + 41, 38 + 37),
                     qRgb(0, 255, 0));
            // The answer is queued before exportPdf(), which asks for the file name while it runs.
            ModalSeam::answerNextFileName(inverted);
            w->exportPdf();
        });
        QProcess render;
        // Rendered at 96 dpi, the page's own resolution, so a pixel of the picture is a dot of the
        // page and the same coordinates can be used. With -singlefile the output is named p.png,
        // without a page number.
        render.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                      QStringLiteral("-singlefile"), inverted, dir.filePath(QStringLiteral("p"))});
        QVERIFY(render.waitForFinished(30000));
        const QImage printed(dir.filePath(QStringLiteral("p.png")));
        QVERIFY(!printed.isNull());
        QCOMPARE(printed.pixel(38 + 41, 38 + 37), qRgb(0, 255, 0));
        // (5, 5) is outside the band, on bare paper. An inverted export would make it black.
        QCOMPARE(printed.pixel(5, 5), qRgb(255, 255, 255));
    }

    // Export image: a PNG at the resolution asked, in the chart's own
    // colours even while the screen shows them inverted; an SVG by its name.
    void exportImageAsked()
    {
        QTemporaryDir dir;
        // Given without a suffix on purpose: the picture is read back below as page.png, so the
        // export has to add the suffix itself.
        const QString png = dir.filePath(QStringLiteral("page"));
        const QString svg = dir.filePath(QStringLiteral("page.svg"));
        QString label;
        withPreview(*m_report, [&](ChartPreview *w) {
            w->setInverted(true);
            ModalSeam::answerNextFileName(png);
            // Answers the resolution question of the first export. Any other kind of dialog is
            // rejected, which leaves label empty and fails the comparison below. Nothing is queued
            // for the SVG, which goes by a file name alone.
            ModalSeam::answerNextDialog([&](QDialog &d) {
                auto *input = qobject_cast<QInputDialog *>(&d);
                if (!input)
                    return int(QDialog::Rejected);
                label = input->labelText();
                input->setIntValue(120);
                return int(QDialog::Accepted);
            });
            w->exportImage();
            ModalSeam::answerNextFileName(svg);
            w->exportImage();
        });
        QVERIFY(ModalSeam::boxTexts().isEmpty());
        // The label names the size at the top of the range: the page is 1435 x 2191 dots at 96
        // dpi, and 600 dpi is 6.25 times that, 8968.75 x 13693.75, shown rounded.
        QCOMPARE(label, QStringLiteral("Resolution in dots per inch, 96 to 600 (600 gives 8969 "
                                       "\u00d7 13694 pixels):"));
        const QImage image(png + QStringLiteral(".png"));
        // 120 dpi is 1.25 times 96, so 1435 x 2191 becomes 1793.75 x 2738.75, rounded to 1794 x
        // 2739.
        QCOMPARE(image.size(), QSize(1794, 2739));
        // The sample point scales with the picture: 79 * 1.25 = 98.75 and 75 * 1.25 = 93.75 are
        // cut to (98, 93). The label's corner has moved to (97.5, 92.5), so the point is still
        // inside.
        QCOMPARE(image.pixel(int((38 + 41) * 1.25), int((38 + 37) * 1.25)), qRgb(0, 255, 0));
        QFile drawing(svg);
        QVERIFY(drawing.open(QIODevice::ReadOnly));
        // The caption is looked for as plain text in the file, so the SVG has to keep it as
        // characters and not as outlines.
        QVERIFY(drawing.readAll().contains("BienCriado."));
    }

    // F11 shows the page alone on the whole screen; Escape (or F11) leaves
    // it before Escape would close the window.
    void fullScreenAndBack()
    {
        withPreview(*m_report, [](ChartPreview *w) {
            QTest::keyClick(w, Qt::Key_F11);
            QVERIFY(w->windowState() & Qt::WindowFullScreen);
            QVERIFY(!w->menuBar()->isVisible());
            QVERIFY(!w->findChild<QTabWidget *>(QStringLiteral("sidePanel"))->isVisible());
            QVERIFY(w->pageView()->isVisible());
            // Sent to whatever has the focus and not to the window, as a real key press would be;
            // Escape has to work from there too.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(!w->isClosed());
            QVERIFY(!(w->windowState() & Qt::WindowFullScreen));
            QVERIFY(w->menuBar()->isVisible());
            // F11 works as a toggle: the first press enters full screen, the second leaves it
            // again.
            QTest::keyClick(w, Qt::Key_F11);
            QTest::keyClick(w, Qt::Key_F11);
            QVERIFY(!(w->windowState() & Qt::WindowFullScreen));
            QVERIFY(w->statusBar()->isVisible());
        });
    }

    // Saves under a name without a suffix and expects ".QRP" to be added, then loads that file
    // into a second, independent report and compares the two page records as a whole.
    void saveThenLoadGivesTheSamePage()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("chart"));
        PageRecord saved;
        withPreview(*m_report, [&](ChartPreview *w) {
            ModalSeam::answerNextFileName(name);
            QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
            // The dialog opens once the key has been handled.
            QTRY_VERIFY(QFile::exists(name + QStringLiteral(".QRP")));
            // Copied while the window is open, because the record belongs to it; the copy is what
            // the second report's page is compared with.
            saved = w->record();
        });

        ChartReport other(testing::paintingFixture());
        withPreview(other, [&](ChartPreview *w) {
            w->zoomTo100();
            ModalSeam::answerNextFileName(name + QStringLiteral(".QRP"));
            QTest::keyClick(w, Qt::Key_O, Qt::ControlModifier);
            QTRY_VERIFY(recordedDialog(QStringLiteral("OpenDialog")));
            QVERIFY(w->record() == saved);
            QCOMPARE(panel(w, "pageCount"), QStringLiteral("1"));
        });
        QVERIFY(ModalSeam::boxTexts().isEmpty());
    }

    void exportWritesAVectorPdfOfThePaper()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("chart.pdf"));
        withPreview(*m_report, [&](ChartPreview *w) {
            ModalSeam::answerNextFileName(name);
            w->exportPdf();
        });
        QVERIFY(ModalSeam::boxTexts().isEmpty());
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {name});
        QVERIFY(info.waitForFinished(30000));
        const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
        // Exactly one page: the whole chart goes on one sheet of its own size and is not cut up
        // for a printer's paper.
        QVERIFY2(infoText.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
                 qPrintable(infoText));
        // pdfinfo gives sizes in points, 72 to the inch. 1435 x 2191 dots at 96 dpi are 1435 *
        // 0.75 = 1076.25 by 2191 * 0.75 = 1643.25 points; the pattern leaves the decimals open.
        QVERIFY2(infoText.contains(QRegularExpression(QStringLiteral("1076(\\.\\d+)? x 1643"))),
                 qPrintable(infoText));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {name, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString words = QString::fromUtf8(text.readAllStandardOutput());
        // pdftotext finds words only where the PDF holds real text, so a page exported as a
        // picture would fail here. The words come from a label, the turned caption and the two
        // memos.
        for (const char *word : {"MMMMMMMM", "BienCriado.", "trece", "Triunfar."})
            QVERIFY2(words.contains(QLatin1String(word)), qPrintable(words));
    }

    // While the placement dialog is open the page shows the sheets it
    // plans and follows each change; once it closes they go.
    void sheetOutlinesFollowTheDialog()
    {
        withPreview(*m_report, [&](ChartPreview *w) {
            const PageView *view = w->pageView();
            // Page dots per millimetre, 96 / 25.4 = 3.78 for the fixture. The plan measures in
            // millimetres and the outlines in page dots.
            const double perMm = w->record().dotsPerInch / 25.4;
            bool asked = false;
            // The checks run inside this answer because the outlines exist only while the dialog
            // is open. The answer is queued now and called when exportSheets() below opens the
            // dialog.
            ModalSeam::answerNextDialog([&](QDialog &d) {
                auto *dialog = qobject_cast<PlacementDialog *>(&d);
                if (!dialog)
                    return int(QDialog::Rejected);
                asked = true;
                dialog->setPlacement(Placement::FitToSheet);
                // One sheet: its paper drawn around the piece it shows.
                [&] {
                    // The checks sit in a void lambda that is called on the spot: a failing
                    // QVERIFY or QCOMPARE does a plain return, which the enclosing answer, having
                    // to return an int, could not compile.
                    QCOMPARE(int(view->sheetOutlines().size()), 1);
                    const PageView::SheetOutline &fit = view->sheetOutlines().front();
                    QVERIFY(fit.paper.contains(fit.piece));
                    const Sheet &sheet = dialog->plan().sheets.front();
                    // The paper's width is divided by the plan's scale to get it in chart
                    // millimetres and then turned into dots. At a scale of 0.5 a 210 mm sheet
                    // spans 420 mm of the chart, which is 420 * 96 / 25.4 = 1587.4 dots.
                    QVERIFY(qAbs(fit.paper.width() - dialog->plan().paper.size.width() /
                                                         dialog->plan().scale * perMm) < 0.01);
                    QVERIFY(qAbs(fit.piece.width() - sheet.chart.width() * perMm) < 0.01);
                }();
                dialog->setPlacement(Placement::Poster);
                dialog->setPosterScale(300);
                [&] {
                    const SheetPlan &plan = dialog->plan();
                    QVERIFY(plan.sheets.size() > 1);
                    // Sheets and outlines correspond by index, so the sizes have to agree before
                    // the loop below may use one index for both.
                    QCOMPARE(view->sheetOutlines().size(), plan.sheets.size());
                    // The small chart's ink leaves some sheets out: dashed.
                    QVERIFY(plan.printedCount < int(plan.sheets.size()));
                    for (size_t i = 0; i < plan.sheets.size(); ++i) {
                        const PageView::SheetOutline &o = view->sheetOutlines()[i];
                        QCOMPARE(o.printed, plan.sheets[i].printed());
                        // In a poster only the pieces are outlined; the paper rectangle, which the
                        // single fitted sheet has, stays empty.
                        QVERIFY(o.paper.isEmpty());
                        QVERIFY(qAbs(o.piece.left() - plan.sheets[i].chart.left() * perMm) < 0.01);
                    }
                }();
                // Rejecting the dialog ends the export here, so no file name has to be queued.
                return int(QDialog::Rejected);
            });
            w->exportSheets();
            QVERIFY(asked);
            QVERIFY(view->sheetOutlines().empty());
        });
        // Cancelled: no file dialog followed.
        QCOMPARE(ModalSeam::takeRecords().size(), 1);
    }

    // The toggle shows what Print would give; with no printer at all that
    // is the chart on its own paper.
    void showSheetsToggle()
    {
        withPreview(*m_report, [&](ChartPreview *w) {
            const PageView *view = w->pageView();
            QAction *toggle = action(w, QStringLiteral("showSheets"));
            QVERIFY(view->sheetOutlines().empty());
            toggle->trigger();
            QVERIFY(toggle->isChecked());
            QCOMPARE(int(view->sheetOutlines().size()), 1);
            const QRectF page(QPointF(0, 0), QSizeF(w->record().size));
            const QRectF paper = view->sheetOutlines().front().paper;
            // Within one dot and not exact, because the paper's size passes through other units on
            // its way to the outline.
            QVERIFY(qAbs(paper.width() - page.width()) < 1 &&
                    qAbs(paper.height() - page.height()) < 1);
            toggle->trigger();
            QVERIFY(view->sheetOutlines().empty());
        });
    }

    void loadRefusesAForeignFile()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("foreign.QRP"));
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("QRPD\x05\x00 not ours at all");
        file.close();
        withPreview(*m_report, [&](ChartPreview *w) {
            // A copy and not a reference, so the comparison after the refused load is with the
            // page as it was.
            const PageRecord before = w->record();
            ModalSeam::answerNextFileName(name);
            w->load();
            QCOMPARE(ModalSeam::boxTexts(),
                     QStringList{QStringLiteral("The file is not a prepared report.")});
            QVERIFY(w->record() == before);
        });
    }

    // A pipe, a device or a folder is refused at once, in the same box as a
    // file that cannot be opened at all.
    void loadRefusesWhatIsNotAFile_data()
    {
        // kind is passed to makeUnreadable(), where a word makes something in the temporary folder
        // and an absolute path stands for itself. reason is the end of the sentence the box shows.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << "missing"
                                      << "No such file or directory";
        QTest::newRow("named pipe") << "pipe"
                                    << "it is not a regular file";
        QTest::newRow("device") << "/dev/zero"
                                << "it is not a regular file";
        QTest::newRow("folder") << "folder"
                                << "it is a folder";
    }
    void loadRefusesWhatIsNotAFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString name =
            testing::makeUnreadable(dir.filePath(QStringLiteral("page.QRP")), kind);
        QVERIFY(!name.isEmpty());
        withPreview(*m_report, [&](ChartPreview *w) {
            const PageRecord before = w->record();
            // Clears the records so that the indexes below count from this load alone.
            ModalSeam::takeRecords();
            ModalSeam::answerNextFileName(name);
            w->load();
            const QList<ModalSeam::Record> boxes = ModalSeam::takeRecords();
            QCOMPARE(boxes.size(), 2); // the file dialog, then the box
            const ModalSeam::Record &box = boxes.at(1);
            QVERIFY(box.messageBox);
            QCOMPARE(box.title, QStringLiteral("Load report"));
            QCOMPARE(box.icon, int(QMessageBox::Warning));
            QCOMPARE(
                box.text,
                QStringLiteral("The file \u201c%1\u201d cannot be opened: %2.").arg(name, reason));
            QVERIFY(w->record() == before);
            // A refused load leaves the window usable: the command can be given again.
            QVERIFY(action(w, QStringLiteral("load"))->isEnabled());
        });
    }

    // Copy page: the page as the zoom shows it, between its own resolution
    // and 300 dpi.
    void copySizeFollowsTheZoom_data()
    {
        QTest::addColumn<double>("zoom"); // 0: fit
        QTest::addColumn<double>("scale");
        // In fit the 500 pixel window shows the page much smaller than its own size, yet the copy
        // does not go below scale 1.
        QTest::newRow("fit: the page's own resolution") << 0.0 << 1.0;
        QTest::newRow("100 %") << 1.0 << 1.0;
        QTest::newRow("twice") << 2.0 << 2.0;
        // A zoom of 8 would mean 768 dpi; the copy stops at 300 dpi, which is 300 / 96 = 3.125
        // times the page.
        QTest::newRow("largest zoom: 300 dpi") << 8.0 << 300.0 / 96;
    }
    void copySizeFollowsTheZoom()
    {
        QFETCH(double, zoom);
        QFETCH(double, scale);
        QGuiApplication::clipboard()->clear();
        withPreview(*m_report, [&](ChartPreview *w) {
            // Zero leaves the window in the fit mode it opens with.
            if (zoom > 0)
                w->pageView()->setZoomFactor(zoom);
            w->copyPage();
            const QImage image = QGuiApplication::clipboard()->image();
            const QSize page = w->record().size;
            // Sizes are cut and not rounded: at 3.125 the page of 1435 x 2191 gives 4484.375 x
            // 6846.875, so 4484 x 6846.
            QCOMPARE(image.size(), QSize(int(page.width() * scale), int(page.height() * scale)));
            // The lime box of label 4, wherever the scale puts it.
            QCOMPARE(image.pixel(int((38 + 41) * scale), int((38 + 37) * scale)), qRgb(0, 255, 0));
        });
    }

    // Works on copyImageSize() alone, with invented papers. The rows cover a large zoom, a fine
    // resolution, both kinds of limit and a scale that is no number, which must still give a size
    // that is not empty.
    void copySizeIsBounded_data()
    {
        QTest::addColumn<int>("paperTenths");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<double>("scale");
        QTest::newRow("chart at 8 times") << 5797 << 96 << 8.0;
        QTest::newRow("2 m paper at 1200 dpi, fit") << 20000 << 1200 << 0.01;
        QTest::newRow("2 m paper at 96 dpi, 8 times") << 20000 << 96 << 8.0;
        QTest::newRow("scale not a number") << 5797 << 96 << qQNaN();
    }
    void copySizeIsBounded()
    {
        QFETCH(int, paperTenths);
        QFETCH(int, dpi);
        QFETCH(double, scale);
        PageRecord record;
        record.dotsPerInch = dpi;
        record.paperWidthTenths = record.paperLengthTenths = paperTenths;
        // Tenths of a millimetre to dots, 254 tenths to the inch: 5797 at 96 dpi is 2191, and
        // 20000 at 1200 dpi is 94488.
        const int units = qRound(paperTenths * dpi / 254.0);
        record.size = QSize(units, units);
        const QSize size = copyImageSize(record, scale);
        QVERIFY(!size.isEmpty());
        // Widened before multiplying: a square of 94488 dots has about 8.9 thousand million
        // pixels, far beyond what an int holds.
        QVERIFY(qint64(size.width()) * size.height() <= maxCopyPixels);
        // Never finer than 300 dpi.
        QVERIFY(size.width() <= qRound(paperTenths * 300 / 254.0) + 1);
    }

    // Print with no printer prints nothing and says so, as Printer setup does.
    void withoutPrinterPrintSaysSo()
    {
        withPreview(*m_report, [](ChartPreview *w) {
            QSignalSpy printed(w, &ChartPreview::printFinished);
            QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);
            QTRY_COMPARE(ModalSeam::boxTexts(),
                         QStringList{QStringLiteral("No printer is installed.")});
            // Checked after the box has come, when the command has been carried out and a finished
            // print would have been reported.
            QCOMPARE(printed.count(), 0);
        });
    }

    // The inner Preview() runs inside the event loop of the outer one. The outer call cannot
    // return before the inner has, so "inner" is noted first. Both windows are counted while both
    // are open.
    void twoCallsNestAndReturnInOrder()
    {
        QStringList order;
        int openAtOnce = 0;
        withPreview(*m_report, [&](ChartPreview *outer) {
            withPreview(*m_report, [&](ChartPreview *inner) {
                QVERIFY(inner != outer);
                openAtOnce = int(m_report->previews().size());
            });
            order << QStringLiteral("inner");
        });
        order << QStringLiteral("outer");
        QCOMPARE(openAtOnce, 2);
        QCOMPARE(order, (QStringList{QStringLiteral("inner"), QStringLiteral("outer")}));
        QCOMPARE(m_report->previews().size(), 0);
    }

    void producingIgnoresRequestsAndRefusesClose()
    {
        bool poked = false;
        bool stayedOpen = false;
        int windowsDuring = 0;
        bool cancelEnabled = false;
        // The flags start at the opposite of what is expected, so a handler that does not run
        // cannot pass for a good result.
        bool printEnabled = true;
        connect(m_report.get(), &ChartReport::productionStep, this, [&](int percent) {
            if (poked || percent < 50)
                return;
            // Set before the calls below, so that a further step reported while they run does not
            // start them a second time.
            poked = true;
            ChartPreview *w = m_report->previews().constFirst();
            cancelEnabled = action(w, QStringLiteral("cancel"))->isEnabled();
            printEnabled = action(w, QStringLiteral("print"))->isEnabled();
            m_report->Preview(); // ignored: returns at once, no second window
            windowsDuring = int(m_report->previews().size());
            // Close is asked for in the middle of production and has to be turned down.
            // withPreview closes the same window later, when production is over, and by then it
            // must work.
            w->close();
            stayedOpen = !w->isClosed();
        });
        withPreview(*m_report, [](ChartPreview *) {});
        // Comes before the first check: a failing check returns from the test, and a handler left
        // on the shared report would keep references to locals that are gone.
        disconnect(m_report.get(), &ChartReport::productionStep, this, nullptr);
        QVERIFY(poked);
        QCOMPARE(windowsDuring, 1);
        QVERIFY(stayedOpen);
        QVERIFY(cancelEnabled);
        QVERIFY(!printEnabled);
    }

    // The window's first frame shows the page: it is produced before the
    // window shows, and no progress is painted that nobody could see.
    void firstFrameShowsThePage()
    {
        // Installed on the application, so it sees the events of every widget in it, and counts
        // paint events by what the page view or the progress panel had to show at that moment.
        struct Watch : QObject
        {
            ChartPreview *window = nullptr;
            int pagePaints = 0;
            int paintsBeforePage = 0;
            int progressPaints = 0;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                // No window is known until previewOpened has fired; paints of other widgets before
                // that are of no interest.
                if (e->type() != QEvent::Paint || !window)
                    return false;
                if (o == window->pageView()->viewport()) {
                    const PageRecord *r = window->pageView()->record();
                    // The conditional picks which counter is incremented: a paint with a record
                    // that has drawing operations counts for the page, one with no record or an
                    // empty one counts as too early.
                    ++(r && !r->ops.empty() ? pagePaints : paintsBeforePage);
                } else if (o->objectName() == QLatin1String("progress") && window->isProducing()) {
                    ++progressPaints;
                }
                // False lets the event go on to its widget; the filter only counts.
                return false;
            }
        } watch;
        qApp->installEventFilter(&watch);
        bool shownWhileProducing = true;
        // previewOpened has to come before the first productionStep, because the step handler
        // below follows watch.window without checking it.
        connect(m_report.get(), &ChartReport::previewOpened, this,
                [&](ChartPreview *w) { watch.window = w; });
        // Each step overwrites the flag, so the value checked is that of the last step. Starting
        // from true makes a production without steps fail.
        connect(m_report.get(), &ChartReport::productionStep, this,
                [&](int) { shownWhileProducing = watch.window->isVisible(); });
        // repaint() paints at once, so there is at least one paint with the page in place before
        // the window is closed.
        withPreview(*m_report, [](ChartPreview *w) { w->pageView()->viewport()->repaint(); });
        disconnect(m_report.get(), nullptr, this, nullptr);
        qApp->removeEventFilter(&watch);
        QVERIFY(!shownWhileProducing);
        QCOMPARE(watch.paintsBeforePage, 0);
        QVERIFY(watch.pagePaints > 0);
        QCOMPARE(watch.progressPaints, 0);
    }

    void escapeCloses()
    {
        bool closed = false;
        bool active = false;
        // withPreview is of no use here because it closes the window itself. This test has its own
        // handler, which presses Escape and leaves the closing to the window.
        connect(m_report.get(), &ChartReport::pageProduced, this, [&](ChartPreview *w) {
            QTimer::singleShot(0, w, [w, &active] {
                active = QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
                if (active)
                    QTest::keyClick(w, Qt::Key_Escape);
                else
                    w->close();
            });
        });
        m_report->Preview(); // returns only because Esc closed the window
        closed = m_report->previews().isEmpty();
        disconnect(m_report.get(), &ChartReport::pageProduced, this, nullptr);
        QVERIFY(active);
        QVERIFY(closed);
    }
    // Escape leaves the search field before it leaves the window: it clears
    // the field, then moves the keyboard to the page, then closes.
    void escapeLeavesTheFieldFirst()
    {
        QStringList steps;
        connect(m_report.get(), &ChartReport::pageProduced, this, [&](ChartPreview *w) {
            QTimer::singleShot(0, w, [w, &steps] {
                if (!QTest::qWaitFor([w] { return QApplication::activeWindow() == w; })) {
                    w->close();
                    return;
                }
                auto *field = w->findChild<QLineEdit *>(QStringLiteral("searchField"));
                QTest::keyClick(w, Qt::Key_F, Qt::ControlModifier);
                QTest::keyClicks(field, QStringLiteral("dos"));
                steps << QStringLiteral("typed %1, focus %2")
                             .arg(field->text(), QApplication::focusWidget()->objectName());
                // Three presses at most: the first empties the field, the second moves the focus
                // to the page view, the third closes the window. The bound keeps a window that
                // ignores Escape from looping for ever.
                for (int i = 0; i < 3 && !w->isClosed(); ++i) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                    steps << (w->isClosed() ? QStringLiteral("closed")
                                            : QStringLiteral("text '%1', focus %2")
                                                  .arg(field->text(),
                                                       QApplication::focusWidget()->objectName()));
                }
                // A way out when three presses were not enough: Preview() below returns only after
                // the window has closed, and the recorded steps then show what went wrong.
                if (!w->isClosed())
                    w->close();
            });
        });
        m_report->Preview();
        disconnect(m_report.get(), &ChartReport::pageProduced, this, nullptr);
        QCOMPARE(steps, (QStringList{"typed dos, focus searchField", "text '', focus searchField",
                                     "text '', focus pageView", "closed"}));
    }

    // Every command is in a menu of the menu bar with an access key of its
    // own there and a shortcut of its own (Cancel: Escape, while producing).
    void everyCommandInTheMenus()
    {
        withPreview(*m_report, [](ChartPreview *w) {
            QMenuBar *bar = w->menuBar();
            QVERIFY(bar->isVisible());
            QHash<QAction *, QMenu *> menuOf;
            QSet<QChar> titleKeys;
            for (QAction *top : bar->actions()) {
                // Access keys have to differ among the menu titles and, separately, within one
                // menu; the same letter may be used again in another menu, hence the fresh set per
                // menu.
                const QChar key = accessKey(top->text());
                QVERIFY2(!key.isNull() && !titleKeys.contains(key), qPrintable(top->text()));
                titleKeys.insert(key);
                QSet<QChar> keys;
                for (QAction *item : top->menu()->actions()) {
                    if (item->isSeparator())
                        continue;
                    menuOf.insert(item, top->menu());
                    const QChar itemKey = accessKey(item->text());
                    QVERIFY2(!itemKey.isNull() && !keys.contains(itemKey),
                             qPrintable(item->text()));
                    keys.insert(itemKey);
                }
            }
            QSet<QKeySequence> shortcuts;
            int commands = 0;
            // Only actions with an object name count as commands; the others on the window are
            // passed over.
            for (QAction *a : w->actions()) {
                if (a->objectName().isEmpty())
                    continue;
                ++commands;
                QVERIFY2(menuOf.contains(a), qPrintable(a->objectName()));
                // Cancel has no shortcut of its own to check, so its tooltip has to name Escape,
                // spelled as the platform writes it.
                if (a->objectName() == QLatin1String("cancel")) {
                    QVERIFY(a->toolTip().contains(
                        QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText)));
                    continue;
                }
                QVERIFY2(!a->shortcut().isEmpty(), qPrintable(a->objectName()));
                // Two enabled actions with the same shortcut are ambiguous to Qt and neither is
                // triggered, so a duplicate would silence both commands.
                QVERIFY2(!shortcuts.contains(a->shortcut()), qPrintable(a->objectName()));
                shortcuts.insert(a->shortcut());
            }
            // Guards the loop: were the names lost, it would skip everything and pass without
            // having checked a command.
            QVERIFY(commands >= 21);
        });
    }

    // The keys reach the commands; one that opens a dialog runs once the key
    // has been handled.
    void keysReachCommands_data()
    {
        // effect is a kind and its argument, split at the first space: "box No printer is
        // installed." is the kind "box" and the text "No printer is installed."
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("effect");
        QTest::newRow("zoom to fit") << QKeySequence(Qt::CTRL | Qt::Key_1) << "zoom fit";
        QTest::newRow("page width") << QKeySequence(Qt::CTRL | Qt::Key_2) << "zoom width";
        QTest::newRow("100 %") << QKeySequence(Qt::CTRL | Qt::Key_0) << "zoom 100";
        QTest::newRow("go to page") << QKeySequence(Qt::CTRL | Qt::Key_G) << "dialog InputDialog";
        QTest::newRow("save") << QKeySequence(QKeySequence::Save) << "dialog SaveDialog";
        QTest::newRow("load") << QKeySequence(QKeySequence::Open) << "dialog OpenDialog";
        QTest::newRow("export PDF") << QKeySequence(Qt::CTRL | Qt::Key_E) << "dialog SaveDialog";
        QTest::newRow("export image")
            << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E) << "dialog SaveDialog";
        QTest::newRow("printer setup")
            << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P) << "box No printer is installed.";
        QTest::newRow("find") << QKeySequence(QKeySequence::Find) << "focus searchField";
    }

    void keysReachCommands()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, effect);
        withPreview(*m_report, [&](ChartPreview *w) {
            w->zoomTo100();
            // The starting zoom has to differ from the one asked for, or the row for 100 % would
            // pass even if the key did nothing.
            if (effect == QLatin1String("zoom 100"))
                w->zoomToWidth();
            ModalSeam::takeRecords();
            const QKeyCombination combination = keys[0];
            QTest::keyClick(w, combination.key(), combination.keyboardModifiers());
            const QString kind = effect.section(u' ', 0, 0);
            const QString what = effect.section(u' ', 1);
            if (kind == QLatin1String("zoom")) {
                const PageView *view = w->pageView();
                // Anything but "fit" and "width" means a fixed factor; in the table that is "100",
                // checked further by its scale.
                const PageView::ZoomMode mode =
                    what == QLatin1String("fit")     ? PageView::ZoomMode::Fit
                    : what == QLatin1String("width") ? PageView::ZoomMode::Width
                                                     : PageView::ZoomMode::Factor;
                QCOMPARE(view->zoomMode(), mode);
                if (mode == PageView::ZoomMode::Factor)
                    QCOMPARE(view->scale(), 1.0);
            } else if (kind == QLatin1String("dialog")) {
                QVERIFY(ModalSeam::takeRecords().isEmpty()); // not inside the key's handling
                QTRY_VERIFY(recordedDialog(what));
            } else if (kind == QLatin1String("box")) {
                QTRY_COMPARE(ModalSeam::boxTexts(), QStringList{what});
            } else {
                QCOMPARE(QApplication::focusWidget()->objectName(), what);
            }
        });
    }

    // A screen reader's press on a toolbar button that opens a dialog comes
    // back before the dialog is shown, so the reader is not held.
    void readerPressReturnsBeforeTheDialog()
    {
        withPreview(*m_report, [](ChartPreview *w) {
            auto *bar = w->findChild<QToolBar *>(QStringLiteral("toolBar"));
            // The button the toolbar made for the action, since a screen reader presses the button
            // and not the action.
            QWidget *button = bar->widgetForAction(action(w, QStringLiteral("goToPage")));
            QAccessibleInterface *press = QAccessible::queryAccessibleInterface(button);
            QVERIFY(press && press->actionInterface());
            ModalSeam::takeRecords();
            press->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            // Empty right after the press: the dialog is only scheduled by then. It appears once
            // QTRY_VERIFY lets the event loop run.
            QVERIFY(ModalSeam::takeRecords().isEmpty());
            QTRY_VERIFY(recordedDialog(QStringLiteral("InputDialog")));
        });
    }

    // Everything that takes the keyboard has a name; the page view is a
    // document named after the report whose text is the page's, line by line
    // in reading order, each character where it shows on the screen.
    void screenReaderReadsThePage()
    {
        withPreview(*m_report, [](ChartPreview *w) {
            QStringList unnamed;
            collectUnnamedFocusable(QAccessible::queryAccessibleInterface(w), unnamed);
            QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));

            w->zoomTo100();
            QAccessibleInterface *page = QAccessible::queryAccessibleInterface(w->pageView());
            QCOMPARE(page->role(), QAccessible::Document);
            QCOMPARE(page->text(QAccessible::Name), QStringLiteral("Prueba de dibujo"));
            QAccessibleTextInterface *text = page->textInterface();
            QVERIFY(text);
            const QStringList lines = text->text(0, text->characterCount()).split(u'\n');
            // A memo's lines stay together; side-by-side memos are read one
            // after the other, then the rest top down.
            QCOMPARE(lines.mid(0, 3), (QStringList{"uno", "dos", "tres"}));
            // "trece" ends the first memo's lines on the page and "Alguien." begins the second
            // memo. Were "trece" not found, the index would be -1 and the next line "uno", which
            // fails the comparison without reading out of range.
            const qsizetype trece = lines.indexOf(QStringLiteral("trece"));
            QCOMPARE(lines.value(trece + 1), QStringLiteral("Alguien."));
            QCOMPARE(lines.mid(lines.indexOf(QStringLiteral("Nacer.")) + 1),
                     (QStringList{"MMMMMMMM", "ww", "BienCriado.", "  lead", "trail  "}));
            QVERIFY(!lines.contains(QStringLiteral("Ejercitar y Ejercicio.")));

            // Level and turned text: each character is where a reader's
            // pointer finds it again.
            const QString all = text->text(0, text->characterCount());
            const QRect viewport(w->pageView()->viewport()->mapToGlobal(QPoint(0, 0)),
                                 w->pageView()->viewport()->size());
            for (const QString &word : {QStringLiteral("dos"), QStringLiteral("BienCriado.")}) {
                // The second character of the word, so that the place within the line counts too.
                // The text begins "uno\ndos", where "dos" is at 4 and at becomes 5, the "o".
                const int at = int(all.indexOf(word)) + 1;
                w->pageView()->ensureVisible(QRectF(0, 0, 1, 1)); // the top left
                // The view scrolls just far enough for the character to be seen; its rectangle is
                // read afterwards, because it is in screen coordinates and moves with the page.
                text->scrollToSubstring(at, at + 1);
                const QRect cell = text->characterRect(at);
                QVERIFY2(!cell.isEmpty() && viewport.contains(cell), qPrintable(word));
                // The way back: the middle of the character's rectangle has to give the same
                // offset, for level text and for the turned caption.
                QCOMPARE(text->offsetAtPoint(cell.center()), at);
            }
            // A point outside the viewport belongs to no character, even if the page scrolled out
            // of sight has text there.
            QCOMPARE(text->offsetAtPoint(viewport.topLeft() - QPoint(5, 5)), -1);
        });
    }

    // The placement dialog Export sheets asks with: every control named.
    void placementDialogNamesItsControls()
    {
        withPreview(*m_report, [](ChartPreview *w) {
            QStringList unnamed;
            bool asked = false;
            // The dialog's tree is walked while it is open. asked takes the result of the name
            // comparison, so another dialog in its place fails the test.
            ModalSeam::answerNextDialog([&](QDialog &dialog) {
                asked = dialog.objectName() == QLatin1String("PlacementDialog");
                collectUnnamedFocusable(QAccessible::queryAccessibleInterface(&dialog), unnamed);
                return int(QDialog::Rejected);
            });
            w->exportSheets();
            QVERIFY(asked);
            QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
        });
    }

    // The zoom and the page position are each one named value.
    void zoomAndPageAreNamedValues()
    {
        withPreview(*m_report, [](ChartPreview *w) {
            auto *zoomPanel = w->findChild<QLabel *>(QStringLiteral("zoomLevel"));
            QAccessibleInterface *zoom = QAccessible::queryAccessibleInterface(zoomPanel);
            QCOMPARE(zoom->text(QAccessible::Name), QStringLiteral("Zoom"));
            // The value is a whole percentage, rounded as the scale in fit is rarely a round
            // number.
            QCOMPARE(zoom->valueInterface()->currentValue().toInt(),
                     qRound(w->pageView()->scale() * 100));
            w->zoomTo100();
            QCOMPARE(zoom->valueInterface()->currentValue().toInt(), 100);
            QCOMPARE(zoomPanel->text(), QStringLiteral("100 %"));

            auto *positionPanel = w->findChild<QWidget *>(QStringLiteral("pagePosition"));
            QAccessibleInterface *position = QAccessible::queryAccessibleInterface(positionPanel);
            QCOMPARE(position->text(QAccessible::Name), QStringLiteral("Page"));
            QCOMPARE(position->valueInterface()->currentValue().toInt(), 1);
            QCOMPARE(position->valueInterface()->maximumValue().toInt(), 1);
            QCOMPARE(position->text(QAccessible::Description), QStringLiteral("Page 1 of 1"));
            // The four labels are hidden from the accessibility tree behind the one element, which
            // gives value, maximum and description instead.
            QCOMPARE(position->childCount(), 0); // not four labels read one by one
            QCOMPARE(panel(w, "pageLabel"), QStringLiteral("Page")); // still four to the eye
        });
    }

    // With a larger font the side panel's tabs and "100%" still show whole.
    void largerFontFits()
    {
        const QFont before = QApplication::font();
        QFont larger = before;
        larger.setPixelSize(20);
        // Set before the window is made, so that its layout is worked out with the larger font
        // from the start.
        QApplication::setFont(larger);
        withPreview(*m_report, [](ChartPreview *w) {
            auto *side = w->findChild<QTabWidget *>(QStringLiteral("sidePanel"));
            QVERIFY(side->tabBar()->sizeHint().width() <= side->width());
            auto *progress = w->findChild<QLabel *>(QStringLiteral("progress"));
            QVERIFY(progress->width() >=
                    progress->fontMetrics().horizontalAdvance(progress->text()));
        });
        // Reached even when a check above fails, because that leaves the body lambda only; the
        // font applies to the whole application and would otherwise change any later test.
        QApplication::setFont(before);
    }
};

QTEST_MAIN(TestChartPreview)
#include "tst_chartpreview.moc"
