#include "common/designfonts.h"
#include "common/modalseam.h"
#include "common/screencentring.h"
#include "fixturechart.h"
#include "report/chartpreview.h"
#include "report/chartreport.h"
#include "report/pageview.h"
#include "report/placementdialog.h"
#include "unreadablefile.h"

#include <functional>
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace report;
using namespace common;

namespace {

// Runs body once the report's next preview window is open and produced, then
// closes that window; returns after Preview() has returned.
void withPreview(ChartReport &report, const std::function<void(ChartPreview *)> &body)
{
    bool ran = false;
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(
        &report, &ChartReport::pageProduced, &report, [&, connection](ChartPreview *w) {
            QObject::disconnect(*connection);
            QTimer::singleShot(0, w, [&, w] {
                // Wayland activates it a moment later.
                if (QTest::qWaitFor([w] { return QApplication::activeWindow() == w; })) {
                    body(w);
                    ran = true;
                }
                w->close();
            });
        });
    report.Preview();
    QVERIFY(ran);
}

// The preview's command of that object name, as the toolbar and keys reach it.
QAction *action(ChartPreview *w, const QString &name)
{
    auto *a = w->findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
    if (!a)
        qFatal("no action %s", qPrintable(name));
    return a;
}

QString panel(ChartPreview *w, const char *name)
{
    auto *label = w->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

} // namespace

class TestChartPreview : public QObject
{
    Q_OBJECT

    std::unique_ptr<ChartReport> m_report;

private slots:
    void initTestCase()
    {
        // No print system here: Print must do nothing rather than fall back to PDF.
        qputenv("CUPS_SERVER", "127.0.0.1:9");
        installFontSubstitutes();
        ModalSeam::setScripted(true);
        m_report = std::make_unique<ChartReport>(testing::paintingFixture());
    }
    void init() { ModalSeam::takeRecords(); }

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
            QCOMPARE(panel(w, "progress"), QStringLiteral("100%"));
            QCOMPARE(panel(w, "pageLabel"), QStringLiteral("Page"));
            QCOMPARE(panel(w, "pageNumber"), QStringLiteral("1"));
            QCOMPARE(panel(w, "ofLabel"), QStringLiteral("of"));
            QCOMPARE(panel(w, "pageCount"), QStringLiteral("1"));
            QCOMPARE(panel(w, "title"), QStringLiteral("Prueba de dibujo"));
            QCOMPARE(w->findChild<QListWidget *>(QStringLiteral("thumbnails"))->count(), 1);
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
            const QSize room = view->viewport()->size() - QSize(20, 20);
            QCOMPARE(view->scale(), std::min(room.width() / double(page.width()),
                                             room.height() / double(page.height())));
            w->zoomToWidth();
            QVERIFY(action(w, QStringLiteral("zoomWidth"))->isChecked());
            QVERIFY(!action(w, QStringLiteral("zoomFit"))->isChecked());
            w->zoomTo100();
            QCOMPARE(view->scale(), 1.0);
            QVERIFY(action(w, QStringLiteral("zoom100"))->isChecked());
            QCOMPARE(view->pageRectOnScreen().size(), page);
            QTest::keyClick(w, Qt::Key_Equal, Qt::ControlModifier);
            QCOMPARE(view->scale(), 1.25);
            QVERIFY(!action(w, QStringLiteral("zoom100"))->isChecked());
            QTest::keyClick(w, Qt::Key_Minus, Qt::ControlModifier);
            QCOMPARE(view->scale(), 1.0);

            // Ctrl+wheel zooms, a plain drag pans.
            QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, 120),
                              Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view->viewport(), &wheel);
            QVERIFY(view->scale() > 1.1);
            w->zoomTo100();
            const int x = view->horizontalScrollBar()->value();
            const int y = view->verticalScrollBar()->value();
            QTest::mousePress(view->viewport(), Qt::LeftButton, {}, QPoint(200, 200));
            QMouseEvent move(QEvent::MouseMove, QPointF(150, 120), QPointF(150, 120), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &move);
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, QPoint(150, 120));
            QCOMPARE(view->horizontalScrollBar()->value(), x + 50);
            QCOMPARE(view->verticalScrollBar()->value(), y + 80);
        });
    }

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
            if (matches == 0) {
                QVERIFY(panel(w, "searchStatus").startsWith(QStringLiteral("No matches")));
                return;
            }
            QCOMPARE(list->item(0)->text(), firstContext);
            QCOMPARE(w->currentMatch(), 0);
            QCOMPARE(panel(w, "searchStatus"), QStringLiteral("Match 1 of %1").arg(matches));
            QVERIFY(!w->matches().front().outline.isEmpty());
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

    void saveThenLoadGivesTheSamePage()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("chart"));
        PageRecord saved;
        withPreview(*m_report, [&](ChartPreview *w) {
            ModalSeam::answerNextFileName(name);
            QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
            saved = w->record();
        });
        QVERIFY(QFile::exists(name + QStringLiteral(".QRP")));

        ChartReport other(testing::paintingFixture());
        withPreview(other, [&](ChartPreview *w) {
            w->zoomTo100();
            ModalSeam::answerNextFileName(name + QStringLiteral(".QRP"));
            QTest::keyClick(w, Qt::Key_O, Qt::ControlModifier);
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
        QVERIFY2(infoText.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
                 qPrintable(infoText));
        QVERIFY2(infoText.contains(QRegularExpression(QStringLiteral("1076(\\.\\d+)? x 1643"))),
                 qPrintable(infoText));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {name, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString words = QString::fromUtf8(text.readAllStandardOutput());
        for (const char *word : {"MMMMMMMM", "BienCriado.", "trece", "Triunfar."})
            QVERIFY2(words.contains(QLatin1String(word)), qPrintable(words));
    }

    // While the placement dialog is open the page shows the sheets it
    // plans and follows each change; once it closes they go.
    void sheetOutlinesFollowTheDialog()
    {
        withPreview(*m_report, [&](ChartPreview *w) {
            const PageView *view = w->pageView();
            const double perMm = w->record().dotsPerInch / 25.4;
            bool asked = false;
            ModalSeam::answerNextDialog([&](QDialog &d) {
                auto *dialog = qobject_cast<PlacementDialog *>(&d);
                if (!dialog)
                    return int(QDialog::Rejected);
                asked = true;
                dialog->setPlacement(Placement::FitToSheet);
                // One sheet: its paper drawn around the piece it shows.
                [&] {
                    QCOMPARE(int(view->sheetOutlines().size()), 1);
                    const PageView::SheetOutline &fit = view->sheetOutlines().front();
                    QVERIFY(fit.paper.contains(fit.piece));
                    const Sheet &sheet = dialog->plan().sheets.front();
                    QVERIFY(qAbs(fit.paper.width() - dialog->plan().paper.size.width() /
                                                         dialog->plan().scale * perMm) < 0.01);
                    QVERIFY(qAbs(fit.piece.width() - sheet.chart.width() * perMm) < 0.01);
                }();
                dialog->setPlacement(Placement::Poster);
                dialog->setPosterScale(300);
                [&] {
                    const SheetPlan &plan = dialog->plan();
                    QVERIFY(plan.sheets.size() > 1);
                    QCOMPARE(view->sheetOutlines().size(), plan.sheets.size());
                    // The small chart's ink leaves some sheets out: dashed.
                    QVERIFY(plan.printedCount < int(plan.sheets.size()));
                    for (size_t i = 0; i < plan.sheets.size(); ++i) {
                        const PageView::SheetOutline &o = view->sheetOutlines()[i];
                        QCOMPARE(o.printed, plan.sheets[i].printed());
                        QVERIFY(o.paper.isEmpty());
                        QVERIFY(qAbs(o.piece.left() - plan.sheets[i].chart.left() * perMm) < 0.01);
                    }
                }();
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
            QVERIFY(action(w, QStringLiteral("load"))->isEnabled());
        });
    }

    // Copy page: the page as the zoom shows it, between its own resolution
    // and 300 dpi.
    void copySizeFollowsTheZoom_data()
    {
        QTest::addColumn<double>("zoom"); // 0: fit
        QTest::addColumn<double>("scale");
        QTest::newRow("fit: the page's own resolution") << 0.0 << 1.0;
        QTest::newRow("100 %") << 1.0 << 1.0;
        QTest::newRow("twice") << 2.0 << 2.0;
        QTest::newRow("largest zoom: 300 dpi") << 8.0 << 300.0 / 96;
    }
    void copySizeFollowsTheZoom()
    {
        QFETCH(double, zoom);
        QFETCH(double, scale);
        QGuiApplication::clipboard()->clear();
        withPreview(*m_report, [&](ChartPreview *w) {
            if (zoom > 0)
                w->pageView()->setZoomFactor(zoom);
            w->copyPage();
            const QImage image = QGuiApplication::clipboard()->image();
            const QSize page = w->record().size;
            QCOMPARE(image.size(), QSize(int(page.width() * scale), int(page.height() * scale)));
            // The lime box of label 4, wherever the scale puts it.
            QCOMPARE(image.pixel(int((38 + 41) * scale), int((38 + 37) * scale)), qRgb(0, 255, 0));
        });
    }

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
        const int units = qRound(paperTenths * dpi / 254.0);
        record.size = QSize(units, units);
        const QSize size = copyImageSize(record, scale);
        QVERIFY(!size.isEmpty());
        QVERIFY(qint64(size.width()) * size.height() <= maxCopyPixels);
        // Never finer than 300 dpi.
        QVERIFY(size.width() <= qRound(paperTenths * 300 / 254.0) + 1);
    }

    void withoutPrinterPrintDoesNothing()
    {
        withPreview(*m_report, [](ChartPreview *w) {
            QSignalSpy printed(w, &ChartPreview::printFinished);
            const int windows = int(QApplication::topLevelWidgets().size());
            QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);
            QCOMPARE(printed.count(), 0);
            QCOMPARE(int(QApplication::topLevelWidgets().size()), windows);
            QVERIFY(ModalSeam::boxTexts().isEmpty());
        });
    }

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
        bool printEnabled = true;
        connect(m_report.get(), &ChartReport::productionStep, this, [&](int percent) {
            if (poked || percent < 50)
                return;
            poked = true;
            ChartPreview *w = m_report->previews().constFirst();
            cancelEnabled = action(w, QStringLiteral("cancel"))->isEnabled();
            printEnabled = action(w, QStringLiteral("print"))->isEnabled();
            m_report->Preview(); // ignored: returns at once, no second window
            windowsDuring = int(m_report->previews().size());
            w->close();
            stayedOpen = w->isVisible();
        });
        withPreview(*m_report, [](ChartPreview *) {});
        disconnect(m_report.get(), &ChartReport::productionStep, this, nullptr);
        QVERIFY(poked);
        QCOMPARE(windowsDuring, 1);
        QVERIFY(stayedOpen);
        QVERIFY(cancelEnabled);
        QVERIFY(!printEnabled);
    }

    void escapeCloses()
    {
        bool closed = false;
        bool active = false;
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
};

QTEST_MAIN(TestChartPreview)
#include "tst_chartpreview.moc"
