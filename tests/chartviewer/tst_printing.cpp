// Prints to a real (PDF) printer on a private CUPS server that this test
// starts and stops itself (scripts/cups-session.sh), and reads the PDF back.

#include "charts/firstchart.h"
#include "charts/secondchart.h"
#include "common/designfonts.h"
#include "common/modalseam.h"
#include "cupssession.h"
#include "inpreview.h"
#include "pdftext.h"
#include "report/pageproducer.h"
#include "report/preview/chartpreview.h"
#include "report/preview/chartreport.h"
#include "report/reportfile.h"
#include "requiredtools.h"

#include <functional>
#include <memory>
#include <QDir>
#include <QLineF>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QtTest>

using namespace gorvenne;
using namespace report;
using namespace gorvenne::testing;
using namespace common;

namespace {

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    CupsSession m_cups;

    QStringList m_seenJobs;

    // The next job the printer received.
    QString waitForJob()
    {
        QDir out(m_dir.filePath(QStringLiteral("out")));
        for (int i = 0; i < 300; ++i) {
            for (const QString &job : out.entryList({QStringLiteral("job-*.pdf")}, QDir::Files)) {
                if (!m_seenJobs.contains(job)) {
                    m_seenJobs << job;
                    return out.filePath(job);
                }
            }
            QTest::qWait(100);
        }
        return QString();
    }

private slots:
    void initTestCase()
    {
        const CupsSession::Start started =
            m_cups.start(QStringLiteral(QF_SOURCE_DIR "/scripts/cups-session.sh"), m_dir.path(),
                         {QStringLiteral("pdf")}, 20000);
        // main() has made sure CUPS is there.
        QVERIFY(started == CupsSession::Start::Started);
        installFontSubstitutes();
        ModalSeam::setScripted(true);
    }

    void cleanupTestCase() { m_cups.stop(); }

    void printsTheChartOnItsPaper()
    {
        ChartReport report(firstChartDesign());
        QVERIFY(report.printer());
        QCOMPARE(report.printer()->printerName(), QStringLiteral("GorvennePDF"));
        bool sent = false;
        connect(&report, &ChartReport::pageProduced, this, [&](ChartPreview *w) {
            QTimer::singleShot(0, w, [&, w] {
                // Print runs just after its key has been handled: the window
                // closes once the job is out (or, failing that, after a minute).
                connect(w, &ChartPreview::printFinished, this, [&, w](bool ok) {
                    sent = ok;
                    w->close();
                });
                QTimer::singleShot(60000, w, &QWidget::close);
                // Keys reach a window once it is active, a moment after it shows.
                if (QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }))
                    QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);
            });
        });
        report.Preview();
        QVERIFY(sent);

        const QString pdf = waitForJob();
        QVERIFY2(!pdf.isEmpty(), "the printer received no job");
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
                 qPrintable(info));
        // 3797 x 5797 tenths of a millimetre are 1076.3 x 1643.2 points.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+1076(\\.\\d+)? x "
                                                                 "1643(\\.\\d+)? pts"))),
                 qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("El Oraculo del Azar")), qPrintable(info));
        const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        for (const char *word : {"Existencialidad del Gorvenne.", "[Paraiso]", "Bendición.",
                                 "Cruz Unificada Purgante.", "[Infierno]"})
            QVERIFY2(text.contains(QString::fromUtf8(word)), qPrintable(text.left(2000)));
        // The memo's line past its box is not printed either.
        QVERIFY(!text.contains(QStringLiteral("Ejercitar y Ejercicio.")));
    }

    void setupChoicesStayWithTheChart()
    {
        ChartReport report(firstChartDesign());
        const QString file = m_dir.filePath(QStringLiteral("chosen.pdf"));
        // What the printer dialog does when the user picks a PDF file and two copies.
        QPrinter *chosen = report.printer();
        chosen->setOutputFormat(QPrinter::PdfFormat);
        chosen->setOutputFileName(file);
        chosen->setCopyCount(2);
        // A later preview of the same chart prints with those choices.
        connect(&report, &ChartReport::pageProduced, this, [&](ChartPreview *w) {
            QTimer::singleShot(0, w, [w] {
                w->print();
                w->close();
            });
        });
        report.Preview();
        QCOMPARE(report.printer(), chosen);
        QCOMPARE(report.printer()->copyCount(), 2);
        QVERIFY(QFile::exists(file));
        const QString info = run(QStringLiteral("pdfinfo"), {file});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+1076"))),
                 qPrintable(info));
        // Another chart keeps its own settings.
        ChartReport other(firstChartDesign());
        QVERIFY(other.printer() != chosen);
        QCOMPARE(other.printer()->outputFormat(), QPrinter::NativeFormat);
    }

    // A page saved from one chart's preview and loaded into a preview (of the
    // other chart, even) prints and exports exactly as the chart itself does.
    void loadedPagePrintsAsTheChart_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("first") << QByteArray("first");
        QTest::newRow("second") << QByteArray("second");
    }
    void loadedPagePrintsAsTheChart()
    {
        QFETCH(QByteArray, name);
        const bool first = name == "first";
        ChartReport report(first ? firstChartDesign() : secondChartDesign());
        ChartReport other(first ? secondChartDesign() : firstChartDesign());
        const QString saved = m_dir.filePath(QString::fromLatin1(name + ".QRP"));
        const QString exported = m_dir.filePath(QString::fromLatin1(name + "-chart.pdf"));
        const QString reexported = m_dir.filePath(QString::fromLatin1(name + "-loaded.pdf"));
        ModalSeam::takeRecords();

        bool sent = false;
        inPreview(report, [&](ChartPreview *w) {
            connect(w, &ChartPreview::printFinished, this, [&](bool ok) { sent = ok; });
            w->print();
            ModalSeam::answerNextFileName(exported);
            w->exportPdf();
            ModalSeam::answerNextFileName(saved);
            w->save();
        });
        QVERIFY(sent);
        const QString printed = waitForJob();
        QVERIFY2(!printed.isEmpty(), "the chart's job did not arrive");

        sent = false;
        QString loadedTitle;
        inPreview(other, [&](ChartPreview *w) {
            ModalSeam::answerNextFileName(saved);
            w->load();
            loadedTitle = w->windowTitle();
            connect(w, &ChartPreview::printFinished, this, [&](bool ok) { sent = ok; });
            w->print();
            ModalSeam::answerNextFileName(reexported);
            w->exportPdf();
        });
        QVERIFY(ModalSeam::boxTexts().isEmpty());
        QCOMPARE(loadedTitle, QStringLiteral("Report Preview : ") + report.document().reportTitle);
        QVERIFY(sent);
        const QString reprinted = waitForJob();
        QVERIFY2(!reprinted.isEmpty(), "the loaded page's job did not arrive");

        // Every word at the same place and size, in print and in the export.
        const std::vector<PdfWord> chartWords = pdfWords(printed);
        QVERIFY(chartWords.size() > 100);
        QVERIFY(pdfWords(reprinted) == chartWords);
        const std::vector<PdfWord> exportWords = pdfWords(exported);
        QVERIFY(exportWords.size() > 100);
        QVERIFY(pdfWords(reexported) == exportWords);
        const QString info = run(QStringLiteral("pdfinfo"), {reprinted});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+1076(\\.\\d+)? x "
                                                                 "1643(\\.\\d+)? pts"))),
                 qPrintable(info));

        // The printed text reads as the page the printer was given, letter
        // for letter.
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(QStringLiteral("GorvennePDF"));
        const QString expected = recordLetters(producePage(report.document(), printer).record);
        const QString actual = sortedLetters(pdfText(reprinted));
        QVERIFY2(actual == expected, qPrintable(letterDifference(expected, actual)));
    }

    // A page saved without its chart is scaled to the printer, its text at
    // the size the page shows it (it once came out many times too large).
    void pageAlonePrintsAtItsSize()
    {
        ChartReport report(firstChartDesign());
        const QString alone = m_dir.filePath(QStringLiteral("alone.QRP"));
        bool sent = false;
        inPreview(report, [&](ChartPreview *w) {
            connect(w, &ChartPreview::printFinished, this, [&](bool ok) { sent = ok; });
            w->print();
            // The job's progress window went with the job.
            QVERIFY(w->findChildren<QProgressDialog *>().isEmpty());
            QFile file(alone);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(encodeReport(w->record()));
        });
        QVERIFY(sent);
        const QString printed = waitForJob();
        QVERIFY(!printed.isEmpty());

        sent = false;
        inPreview(report, [&](ChartPreview *w) {
            ModalSeam::answerNextFileName(alone);
            w->load();
            connect(w, &ChartPreview::printFinished, this, [&](bool ok) { sent = ok; });
            w->print();
        });
        QVERIFY(sent);
        const QString reprinted = waitForJob();
        QVERIFY(!reprinted.isEmpty());

        // The same letters, and each word near where the chart's print has it
        // and of its size: the page was laid out at the screen's resolution,
        // whose rounding of text widths and line pitches moves words by a
        // few points over a long memo.
        QCOMPARE(sortedLetters(pdfText(reprinted)), sortedLetters(pdfText(printed)));
        const std::vector<PdfWord> chart = pdfWords(printed);
        const std::vector<PdfWord> scaled = pdfWords(reprinted);
        int unmatched = 0;
        QStringList off;
        for (const PdfWord &word : scaled) {
            const PdfWord *nearest = nullptr;
            double distance = 0;
            for (const PdfWord &w : chart) {
                const double d = QLineF(w.box.center(), word.box.center()).length();
                if (w.text == word.text && (!nearest || d < distance)) {
                    nearest = &w;
                    distance = d;
                }
            }
            if (!nearest || distance > 40) {
                ++unmatched; // split into words otherwise there
                continue;
            }
            const auto extent = [](const QRectF &r) { return std::max(r.width(), r.height()); };
            const double size = extent(nearest->box);
            if (distance > 10 || std::abs(extent(word.box) - size) > 0.05 * size + 1)
                off << QStringLiteral("%1 (%2 pt away, %3 pt long for %4)")
                           .arg(word.text)
                           .arg(distance, 0, 'f', 1)
                           .arg(extent(word.box), 0, 'f', 1)
                           .arg(size, 0, 'f', 1);
        }
        QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral(", "))));
        QVERIFY2(unmatched * 100 <= int(scaled.size()),
                 qPrintable(QStringLiteral("%1 words not found").arg(unmatched)));
    }

    // Print goes to the system's default printer of the moment: a printer
    // added and made the default while the viewer runs takes the next job,
    // unless Printer setup chose one; a chosen printer that is removed gives
    // way to the default again. Last here: it changes the server's printers.
    void printGoesToTodaysDefault()
    {
        const QString server = QString::fromLatin1(m_cups.server());
        const QString second = m_dir.filePath(QStringLiteral("second"));
        QVERIFY(QDir().mkpath(second));
        QFile::setPermissions(second, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::WriteOther |
                                          QFileDevice::ExeOther | QFileDevice::ReadOther);
        auto admin = [&](const QStringList &args) {
            QProcess p;
            p.start(QStringLiteral("lpadmin"), QStringList{QStringLiteral("-h"), server} + args);
            return p.waitForFinished(30000) && p.exitCode() == 0;
        };
        auto printOnce = [&](ChartReport &report) {
            bool sent = false;
            inPreview(report, [&](ChartPreview *w) {
                connect(w, &ChartPreview::printFinished, this, [&](bool ok) { sent = ok; });
                w->print();
            });
            return sent;
        };
        auto jobIn = [](const QString &folder, int count) {
            return QTest::qWaitFor(
                [&] {
                    return QDir(folder)
                               .entryList({QStringLiteral("job-*.pdf")}, QDir::Files)
                               .size() == count;
                },
                30000);
        };

        ChartReport report(firstChartDesign());
        QVERIFY(printOnce(report));
        QVERIFY(!waitForJob().isEmpty());

        // A new printer, made the default with the viewer running.
        QVERIFY(admin({QStringLiteral("-p"), QStringLiteral("GorvenneSecond"), QStringLiteral("-E"),
                       QStringLiteral("-v"), QStringLiteral("gorvenne-pdf:") + second}));
        QVERIFY(admin({QStringLiteral("-d"), QStringLiteral("GorvenneSecond")}));
        QVERIFY(printOnce(report));
        QVERIFY2(jobIn(second, 1), "the job did not go to the new default");

        // Chosen in Printer setup: the choice lasts, whatever the default.
        ModalSeam::answerNextDialog([](QDialog &d) {
            auto *dialog = qobject_cast<QPrintDialog *>(&d);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->printer()->setPrinterName(QStringLiteral("GorvennePDF"));
            return int(QDialog::Accepted);
        });
        inPreview(report, [](ChartPreview *w) { w->printerSetup(); });
        QVERIFY(printOnce(report));
        QVERIFY(!waitForJob().isEmpty());
        QCOMPARE(QDir(second).entryList({QStringLiteral("job-*.pdf")}, QDir::Files).size(), 1);

        // The chosen printer vanishes: the default of the moment takes the job.
        QVERIFY(admin({QStringLiteral("-x"), QStringLiteral("GorvennePDF")}));
        QVERIFY(printOnce(report));
        QVERIFY2(jobIn(second, 2), "the job did not fall back to the default");

        // As the session had it, for anything run after this.
        QVERIFY(admin({QStringLiteral("-p"), QStringLiteral("GorvennePDF"), QStringLiteral("-E"),
                       QStringLiteral("-v"),
                       QStringLiteral("gorvenne-pdf:") + m_dir.filePath(QStringLiteral("out"))}));
        QVERIFY(admin({QStringLiteral("-d"), QStringLiteral("GorvennePDF")}));
    }
};

int main(int argc, char *argv[])
{
    if (const int status = missingTools({"cupsd", "lpadmin", "lpstat", "pdfinfo", "pdftotext"});
        status >= 0)
        return status;
    QApplication app(argc, argv);
    TestPrinting test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_printing.moc"
