// The view remembered per chart across runs: the state file's contents,
// what is refused of it, and a preview opened again as it was left.

#include "common/designfonts.h"
#include "common/modalseam.h"
#include "fixturechart.h"
#include "report/preview/chartpreview.h"
#include "report/preview/chartreport.h"
#include "report/preview/pageview.h"
#include "report/viewstate.h"

#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>
#include <sys/stat.h>

using namespace report;

namespace {

// Runs body in a new preview of the report, then closes it.
void inPreview(ChartReport &report, const std::function<void(ChartPreview *)> &body)
{
    // The handle exists only once connect() has returned, yet the slot needs it to disconnect
    // itself, so both share it through a pointer. The slot holds its own copies of the pointer and
    // of body.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(&report, &ChartReport::pageProduced, &report,
                             [once, body](ChartPreview *w) {
                                 // Disconnected first, so that a later inPreview() on the same
                                 // report doesn't run this body again; the restart test opens
                                 // three previews from one report.
                                 QObject::disconnect(*once);
                                 // The zero timer runs body from the event loop, after the
                                 // signal's emitter has had control back. With w as context, the
                                 // call is dropped if the preview is destroyed before then.
                                 QTimer::singleShot(0, w, [w, body] {
                                     body(w);
                                     // A failed QCOMPARE returns only from body, so the preview is
                                     // still closed, and the test function carries on after
                                     // inPreview().
                                     w->close();
                                 });
                             });
    // Callers read what body wrote into their locals as soon as this returns, so body must have
    // finished by then.
    report.Preview();
}

// Puts one view object into a valid header and list, so a row can be wrong in its view alone.
QByteArray withView(const QByteArray &view)
{
    return R"({"format": "GorvenneSindrel view state", "version": 1, "views": [)" + view + "]}";
}

} // namespace

// The tests share one store and one state file, so each must start from a clean state; init() sees
// to that.
class TestViewState : public QObject
{
    Q_OBJECT

    QString stateFile() const { return ViewStateStore::instance().path(); }

private slots:
    void initTestCase()
    {
        common::installFontSubstitutes();
        common::ModalSeam::setScripted(true);
        // The session's own state folder, under its private home.
        QVERIFY(stateFile().endsWith(QStringLiteral("/.local/state/GorvenneSindrel/views.json")));
        QVERIFY(!stateFile().startsWith(QDir::homePath() + QStringLiteral("/.local/state/x")));
    }
    void init()
    {
        ViewStateStore::instance().reload();
        // The result is ignored, as there may be no file to delete.
        QFile::remove(stateFile());
    }

    void contentsRoundTrip()
    {
        // 0.4 and 0.1 have no exact binary form, so the encoder must write enough digits for them
        // to compare equal when read back.
        std::map<QString, ViewState> views;
        views[QStringLiteral("El Oraculo")] = {ViewState::Zoom::Factor, 2.5, {0.25, 0.75}, 1};
        views[QStringLiteral("Otro")] = {ViewState::Zoom::Width, 0.4, {0.5, 0.1}, 0};
        QCOMPARE(decodeViewStates(encodeViewStates(views)), std::optional(views));
    }

    // Anything but a file of ours as written is ignored whole.
    void foreignOrBrokenIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good =
            R"({"title": "A", "zoom": "factor", "factor": 2, "x": 0.5, "y": 0.5, "tab": 0})";
        QTest::newRow("ours") << withView(good); // the control: taken
        QTest::newRow("not JSON") << QByteArray("\x89PNG\r\n\x1a\n garbage");
        // The header up to the list's bracket takes 65 bytes, so 60 bytes end inside the key
        // "views".
        QTest::newRow("cut short") << withView(good).left(60);
        QTest::newRow("another program's")
            << QByteArray(R"({"format": "something else", "version": 1, "views": []})");
        QTest::newRow("a later version")
            << withView(good).replace("\"version\": 1", "\"version\": 2");
        QTest::newRow("zoom past the largest")
            << withView(R"({"title": "A", "zoom": "factor", "factor": 90, "x": 0.5, "y": 0.5,
                           "tab": 0})");
        QTest::newRow("place off the page")
            << withView(R"({"title": "A", "zoom": "fit", "factor": 1, "x": 3, "y": 0.5,
                           "tab": 0})");
        QTest::newRow("no such tab")
            << withView(R"({"title": "A", "zoom": "fit", "factor": 1, "x": 0, "y": 0,
                           "tab": 7})");
        // Replaces the quoted value, on a copy since good is const. One character over the limit
        // is the shortest title that must be refused.
        QTest::newRow("a title too long") << withView(QByteArray(good).replace(
            "\"A\"", "\"" + QByteArray(maxViewTitleLength + 1, 'a') + "\""));
    }
    void foreignOrBrokenIsRefused()
    {
        QFETCH(QByteArray, bytes);
        // The row's name decides the expected result: only "ours" may decode. Comparing with a
        // QByteArray compares the text, not two pointers.
        const bool ours = QTest::currentDataTag() == QByteArray("ours");
        QCOMPARE(decodeViewStates(bytes).has_value(), ours);
    }

    // Across a restart the preview opens at the zoom, place and tab it was
    // left at; a corrupt state file is ignored (the preview opens at fit)
    // and replaced by a good one.
    void viewRememberedAcrossARestart()
    {
        ChartReport report(testing::paintingFixture());
        ViewState left;
        inPreview(report, [&](ChartPreview *w) {
            QCOMPARE(w->pageView()->zoomMode(), PageView::ZoomMode::Fit);
            w->pageView()->setZoomFactor(2.0);
            w->pageView()->centreOn(QPointF(0.6, 0.3));
            w->findChild<QTabWidget *>(QStringLiteral("sidePanel"))->setCurrentIndex(1);
            // The place actually reached is kept, and the reopened preview is compared with it
            // rather than with the 0.6, 0.3 asked for.
            left.centre = w->pageView()->centre();
        });
        QVERIFY(std::abs(left.centre.x() - 0.6) < 0.01 && std::abs(left.centre.y() - 0.3) < 0.01);
        ViewStateStore::instance().reload(); // as a new run: read from the file
        QVERIFY(QFile::exists(stateFile()));
        inPreview(report, [&](ChartPreview *w) {
            QCOMPARE(w->pageView()->zoomMode(), PageView::ZoomMode::Factor);
            QCOMPARE(w->pageView()->scale(), 2.0);
            const QPointF centre = w->pageView()->centre();
            QVERIFY2(std::abs(centre.x() - left.centre.x()) < 0.01 &&
                         std::abs(centre.y() - left.centre.y()) < 0.01,
                     qPrintable(QStringLiteral("%1, %2").arg(centre.x()).arg(centre.y())));
            QCOMPARE(w->findChild<QTabWidget *>(QStringLiteral("sidePanel"))->currentIndex(), 1);
        });

        QFile file(stateFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Format and version are right, but the text stops inside the first view, so it is the
        // broken JSON that gets refused.
        file.write("{\"format\": \"GorvenneSindrel view state\", \"version\": 1, \"views\": [{");
        file.close();
        ViewStateStore::instance().reload();
        inPreview(report, [](ChartPreview *w) {
            QCOMPARE(w->pageView()->zoomMode(), PageView::ZoomMode::Fit);
            QCOMPARE(w->findChild<QTabWidget *>(QStringLiteral("sidePanel"))->currentIndex(), 0);
            // Leaves a zoom other than fit, which the factor of 1.0 read from the file below must
            // show.
            w->zoomTo100();
        });
        // Has the store write out what it holds before the file is read directly.
        ViewStateStore::instance().flush();
        QVERIFY(QFile::exists(stateFile()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto views = decodeViewStates(file.readAll());
        QVERIFY(views && views->count(QStringLiteral("Prueba de dibujo")) == 1);
        QCOMPARE(views->at(QStringLiteral("Prueba de dibujo")).factor, 1.0);
    }

    // A pipe at the file's place is not waited on.
    void aPipeIsNotWaitedOn()
    {
        QVERIFY(QDir().mkpath(QFileInfo(stateFile()).path()));
        // Opening a pipe to read normally blocks until something opens it to write, and nothing
        // here does. mkfifo() fails if the path exists, so it relies on init() having removed the
        // file.
        QVERIFY(mkfifo(QFile::encodeName(stateFile()).constData(), 0600) == 0);
        ViewStateStore::instance().reload();
        ChartReport report(testing::paintingFixture());
        bool opened = false;
        inPreview(report, [&](ChartPreview *w) {
            opened = w->pageView()->zoomMode() == PageView::ZoomMode::Fit;
        });
        QVERIFY(opened);
        ViewStateStore::instance().flush();
        // A regular file here would mean that the store had put its own in place of the pipe.
        QVERIFY(QFileInfo(stateFile()).isFile() == false); // left as it is
        QFile::remove(stateFile());
    }
};

QTEST_MAIN(TestViewState)
#include "tst_viewstate.moc"
