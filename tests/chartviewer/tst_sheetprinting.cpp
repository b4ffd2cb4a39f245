// The chart on the printers people own: a private CUPS server (started and
// stopped by this test, scripts/cups-session.sh) with Debian's own drivers,
// an A4 PostScript laser (custom sizes up to Legal) and a Letter inkjet (no
// custom sizes). What the printer would receive is filed; what CUPS's
// pdftopdf stage made of each job is read back with poppler-utils, as the
// printers' own data has no text layer.
//
// The whole test runs under LANG=C, where Qt's own fallback paper is A4.

#include "charts/firstchart.h"
#include "common/designfonts.h"
#include "common/modalseam.h"
#include "cupssession.h"
#include "inpreview.h"
#include "pdftext.h"
#include "report/pageink.h"
#include "report/pageproducer.h"
#include "report/placementmemory.h"
#include "report/preview/chartpreview.h"
#include "report/preview/chartreport.h"
#include "report/preview/placementdialog.h"
#include "report/printerpapers.h"
#include "report/sheetprinter.h"
#include "requiredtools.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace gorvenne;
using namespace report;
using namespace gorvenne::testing;
using namespace common;

namespace {

constexpr double pointsPerMm = 72 / 25.4;
const QString laser = QStringLiteral("GorvenneLaser");
const QString inkjet = QStringLiteral("GorvenneInkjet");

// What a filed job holds: the printer's own data and the pdftopdf stage.
struct Job
{
    QString data;
    QString stage; // PDF
    QString options;
};

// A word of a page record, with its box in millimetres on the chart's paper.
struct ChartWord
{
    QString text;
    QRectF box;
};

// Every word of a record, as the printing code measures them (the same
// runs of letters between spaces, in the same order).
std::vector<ChartWord> chartWords(const PageRecord &record)
{
    const PageInk ink = measureInk(record);
    std::vector<ChartWord> words;
    const double mm = 25.4 / record.dotsPerInch;
    size_t next = 0;
    for (const PageOp &op : record.ops) {
        if (op.kind != PageOpKind::Text)
            continue;
        for (const QString &token :
             op.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            const QRectF &b = ink.words.at(next++);
            words.push_back(
                {token, QRectF(b.x() * mm, b.y() * mm, b.width() * mm, b.height() * mm)});
        }
    }
    return words;
}

// The words each printed sheet shows whole, mapped back onto the chart's
// paper (millimetres): those inside the sheet's image.
struct Found
{
    QString text;
    QRectF box; // chart millimetres
    int sheet = 0;
};
std::vector<Found> wordsOnSheets(const QString &pdf, const SheetPlan &plan)
{
    std::vector<Found> found;
    int page = 0;
    for (const Sheet *sheet : plan.printedSheets()) {
        ++page;
        const QRectF image(sheet->image.x() * pointsPerMm, sheet->image.y() * pointsPerMm,
                           sheet->image.width() * pointsPerMm, sheet->image.height() * pointsPerMm);
        for (const PdfWord &w : pdfWords(pdf, page)) {
            if (!image.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box))
                continue; // its label, or a word the image cuts
            const QRectF mm(w.box.x() / pointsPerMm, w.box.y() / pointsPerMm,
                            w.box.width() / pointsPerMm, w.box.height() / pointsPerMm);
            const QPointF at =
                sheet->chart.topLeft() + (mm.topLeft() - sheet->image.topLeft()) / plan.scale;
            found.push_back({w.text, QRectF(at, mm.size() / plan.scale), page});
        }
    }
    return found;
}

// The chart's words that no sheet shows whole where the chart has them.
// pdftotext splits a line into words by the gaps it sees, so a chart word
// counts as found when the words found inside its box read it.
QStringList missingWords(const std::vector<ChartWord> &words, const std::vector<Found> &found)
{
    QStringList missing;
    for (const ChartWord &w : words) {
        const QRectF around = w.box.adjusted(-1.5, -1.5, 1.5, 1.5);
        QMap<int, QString> bySheet;
        bool whole = false;
        for (const Found &f : found) {
            if (!around.contains(f.box.center()))
                continue;
            if (f.text == w.text || (f.text.contains(w.text) && around.intersects(f.box))) {
                whole = true;
                break;
            }
            bySheet[f.sheet] += f.text;
        }
        for (auto it = bySheet.cbegin(); !whole && it != bySheet.cend(); ++it)
            whole = sortedLetters(it.value()).contains(sortedLetters(w.text));
        if (!whole)
            missing << w.text;
    }
    return missing;
}

// The chart as a printer's job draws it: produced at its resolution.
PageRecord producedFor(const QString &printerName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(printerName);
    return producePage(loadChart(firstChartDesign()), printer).record;
}

// What Print did in a preview.
struct Printed
{
    bool sent = false;
    bool asked = false; // the placement dialog came
    PageRecord shown;   // the preview's page, which plans are made from
    SheetPlan plan;     // the plan the dialog ended with
    PlacementChoice choice;
};

} // namespace

class TestSheetPrinting : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    CupsSession m_cups;
    QStringList m_seen;

    // The next job a driver queue ("laser", "inkjet") filed.
    Job waitForJob(const QString &queue)
    {
        QDir out(m_dir.filePath(QStringLiteral("out/") + queue));
        Job job;
        const bool filed = QTest::qWaitFor(
            [&] {
                for (const QString &name :
                     out.entryList({QStringLiteral("job-*.prn")}, QDir::Files)) {
                    if (m_seen.contains(name))
                        continue;
                    m_seen << name;
                    const QString id = name.mid(4, name.size() - 8);
                    job.data = out.filePath(name);
                    job.stage = m_dir.filePath(QStringLiteral("stage/job-%1.pdf").arg(id));
                    QFile options(m_dir.filePath(QStringLiteral("stage/job-%1.options").arg(id)));
                    if (options.open(QIODevice::ReadOnly))
                        job.options = QString::fromUtf8(options.readAll());
                    return true;
                }
                return false;
            },
            120000);
        if (!filed)
            qWarning("%s", qPrintable(QStringLiteral("no job filed by %1").arg(queue)));
        return job;
    }

    // Print in a preview of the first chart on that printer, the placement
    // dialog (if Print asks) answered by `answer`.
    Printed print(const QString &printerName, const std::function<int(PlacementDialog &)> &answer)
    {
        ChartReport report(firstChartDesign());
        report.choosePrinter(printerName);
        ModalSeam::takeRecords();
        Printed out;
        ModalSeam::answerNextDialog([&out, answer](QDialog &d) {
            auto *placement = qobject_cast<PlacementDialog *>(&d);
            if (!placement)
                return int(QDialog::Rejected);
            const int given = answer(*placement);
            out.choice = placement->choice();
            out.plan = placement->plan();
            return given;
        });
        inPreview(report, [&](ChartPreview *w) {
            connect(w, &ChartPreview::printFinished, this, [&](bool ok) { out.sent = ok; });
            w->print();
            out.shown = w->record();
        });
        for (const ModalSeam::Record &r : ModalSeam::takeRecords())
            out.asked = out.asked || r.objectName == QStringLiteral("PlacementDialog");
        ModalSeam::setScripted(true); // drops an answer Print did not take
        return out;
    }

private slots:
    void initTestCase()
    {
        // The laser's PPD comes out of a large archive: allow for it.
        const CupsSession::Start started = m_cups.start(
            QStringLiteral(QF_SOURCE_DIR "/scripts/cups-session.sh"), m_dir.path(),
            {QStringLiteral("laser"), QStringLiteral("inkjet"), QStringLiteral("pdf")}, 120000);
        // main() has made sure CUPS is there; the drivers come with it from
        // scripts/deps.sh, so a missing one is a fault of the set-up.
        QVERIFY2(started != CupsSession::Start::NotInstalled,
                 "the HP drivers are not installed (scripts/deps.sh installs them)");
        QVERIFY(started == CupsSession::Start::Started);
        installFontSubstitutes();
        ModalSeam::setScripted(true);
    }

    void cleanupTestCase() { m_cups.stop(); }

    void init()
    {
        PlacementMemory::forgetAll();
        ModalSeam::setScripted(true);
    }

    // The dialog offers the printer's own default paper, whatever the
    // user's locale says: never A4 on the Letter printer.
    void defaultPaperPreselected_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::newRow("C") << QByteArray("C");
        QTest::newRow("en_US") << QByteArray("en_US.UTF-8");
        QTest::newRow("de_DE") << QByteArray("de_DE.UTF-8");
    }
    void defaultPaperPreselected()
    {
        QFETCH(QByteArray, locale);
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("GORVENNE_PAPER_PROBE"), QStringLiteral("1"));
        env.insert(QStringLiteral("CUPS_SERVER"), QString::fromLatin1(m_cups.server()));
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
        env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
        probe.setProcessEnvironment(env);
        probe.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(probe.waitForFinished(60000));
        const QString out = QString::fromUtf8(probe.readAllStandardOutput());
        QVERIFY2(out.contains(QStringLiteral("GorvenneLaser A4\n")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("GorvenneInkjet Letter\n")), qPrintable(out));
    }

    // The papers and the edges each driver declares: a sheet keeps clear of
    // them (and of 5 mm at least).
    void driversListTheirPapers_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<double>("edge"); // millimetres, the narrowest side
        QTest::addColumn<bool>("customSizes");
        QTest::newRow("A4 laser") << laser << QStringLiteral("A4") << 4.23 << true; // 12 pt
        QTest::newRow("Letter inkjet") << inkjet << QStringLiteral("Letter") << 2.96 << false;
    }
    void driversListTheirPapers()
    {
        QFETCH(QString, printer);
        QFETCH(QString, paper);
        QFETCH(double, edge);
        QFETCH(bool, customSizes);
        const PrinterPapers papers = printerPapers(printer);
        QVERIFY(papers.declared);
        QCOMPARE(papers.sizes[papers.defaultIndex].key(), paper);
        QCOMPARE(papers.customSizes, customSizes);
        QCOMPARE(papers.margins.size(), papers.sizes.size());
        const QMarginsF m = papers.margins[papers.defaultIndex];
        const double narrowest = std::min({m.left(), m.top(), m.right(), m.bottom()});
        QVERIFY2(qAbs(narrowest - edge) < 0.05, qPrintable(QString::number(narrowest)));
        QCOMPARE(chartPaperFit(papers, QSizeF(379.68, 579.7)).fit, ChartPaperFit::TooLarge);
        // The queue without a driver lists nothing: no limits.
        QCOMPARE(
            chartPaperFit(printerPapers(QStringLiteral("GorvennePDF")), QSizeF(379.68, 579.7)).fit,
            ChartPaperFit::NoLimits);
    }

    // Fit to the sheet, offered first: one sheet of the printer's paper, the
    // whole chart on it within the margins, every letter readable.
    void fitOnEachPrinter_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QSizeF>("points");
        QTest::addColumn<QByteArray>("header"); // how the printer's own data starts
        QTest::newRow("A4 laser") << laser << QStringLiteral("A4") << QSizeF(595, 842)
                                  << QByteArray("%!PS");
        QTest::newRow("Letter inkjet")
            << inkjet << QStringLiteral("Letter") << QSizeF(612, 792) << QByteArray("\x1b");
    }
    void fitOnEachPrinter()
    {
        QFETCH(QString, printer);
        QFETCH(QString, paper);
        QFETCH(QSizeF, points);
        QFETCH(QByteArray, header);
        bool actualOffered = false;
        const Printed printed = print(printer, [&](PlacementDialog &d) {
            actualOffered = d.findChild<QRadioButton *>(QStringLiteral("actualSize"))->isEnabled();
            return int(QDialog::Accepted);
        });
        QVERIFY2(printed.asked, "Print did not ask on a printer without the chart's paper");
        QVERIFY(printed.sent);
        QCOMPARE(printed.choice.placement, Placement::FitToSheet);
        QCOMPARE(printed.choice.paper.key(), paper);
        // The laser can be asked for the chart's paper (it takes sizes of its
        // own); the inkjet cannot even be asked.
        QCOMPARE(actualOffered, printer == laser);

        const Job job =
            waitForJob(printer == laser ? QStringLiteral("laser") : QStringLiteral("inkjet"));
        QVERIFY(QFile::exists(job.stage));
        // The job asks for the printer's paper, not the chart's.
        QVERIFY2(!job.options.contains(QStringLiteral("Custom")), qPrintable(job.options));
        QVERIFY2(job.options.contains(QRegularExpression(QStringLiteral("(media|PageSize)=") +
                                                         paper + QStringLiteral("\\b"))),
                 qPrintable(job.options));
        const std::vector<QSizeF> pages = pdfPageSizes(job.stage);
        QCOMPARE(int(pages.size()), 1);
        QVERIFY(qAbs(pages[0].width() - points.width()) < 1);
        QVERIFY(qAbs(pages[0].height() - points.height()) < 1);
        QFile data(job.data);
        QVERIFY(data.open(QIODevice::ReadOnly));
        QVERIFY(data.read(header.size()) == header);

        // Every letter the chart draws, and each word within the margins.
        const QString expected = recordLetters(producedFor(printer));
        const QString actual = sortedLetters(pdfText(job.stage));
        QVERIFY2(actual == expected, qPrintable(letterDifference(expected, actual)));
        const std::vector<PdfWord> words = pdfWords(job.stage);
        QVERIFY(words.size() > 500);
        const QRectF printable(QPointF(0, 0), points);
        const double margin = printed.plan.margins.left() * pointsPerMm;
        QVERIFY(margin >= 5 * pointsPerMm - 0.01);
        QRectF inked;
        for (const PdfWord &w : words) {
            QVERIFY2(printable.adjusted(margin - 0.5, margin - 0.5, 0.5 - margin, 0.5 - margin)
                         .contains(w.box),
                     qPrintable(QStringLiteral("%1 at %2, %3 - %4, %5")
                                    .arg(w.text)
                                    .arg(w.box.left())
                                    .arg(w.box.top())
                                    .arg(w.box.right())
                                    .arg(w.box.bottom())));
            inked = inked.united(w.box);
        }
        // Scaled to the sheet, not cut to a corner of it: the chart's text
        // reaches from near the top of the printable area to near its bottom.
        QVERIFY2(inked.height() > 0.9 * (points.height() - 2 * margin),
                 qPrintable(QString::number(inked.height())));
    }

    // A poster on the A4 laser: as many sheets as the grid has, each of A4,
    // every word of the chart whole on one of them, the strips shared.
    void posterOnTheLaser_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("2 x 3") << 100 << 2 << 3;
        QTest::newRow("2 x 2") << 90 << 2 << 2;
    }
    void posterOnTheLaser()
    {
        QFETCH(int, percent);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QString summary;
        const Printed printed = print(laser, [&](PlacementDialog &d) {
            d.setPlacement(Placement::Poster);
            d.setPosterScale(percent);
            summary = d.findChild<QLabel *>(QStringLiteral("posterSummary"))->text();
            return int(QDialog::Accepted);
        });
        QVERIFY(printed.sent);
        QVERIFY2(
            summary.startsWith(QStringLiteral("%1 \u00d7 %2 sheets of A4").arg(columns).arg(rows)),
            qPrintable(summary));
        const Job job = waitForJob(QStringLiteral("laser"));
        QVERIFY(QFile::exists(job.stage));
        QVERIFY2(!job.options.contains(QStringLiteral("Custom")), qPrintable(job.options));

        // The sheets the dialog showed, each of A4.
        const SheetPlan &plan = printed.plan;
        QCOMPARE(plan.columns, columns);
        QCOMPARE(plan.rows, rows);
        // The sheets, then the assembly sheet.
        const std::vector<QSizeF> pages = pdfPageSizes(job.stage);
        QCOMPARE(int(pages.size()), plan.printedCount + 1);
        for (const QSizeF &page : pages)
            QVERIFY(qAbs(page.width() - 595) < 1 && qAbs(page.height() - 842) < 1);
        QVERIFY(pdfText(job.stage, int(pages.size()))
                    .contains(QStringLiteral("How the sheets go together")));

        // Each sheet's label.
        int page = 0;
        for (const Sheet *sheet : plan.printedSheets()) {
            const QString text = pdfText(job.stage, ++page).simplified();
            const QString label = QStringLiteral("row %1, column %2 \u2014 %3 of %4")
                                      .arg(sheet->row + 1)
                                      .arg(sheet->column + 1)
                                      .arg(sheet->number)
                                      .arg(plan.printedCount);
            QVERIFY2(text.contains(label), qPrintable(label));
        }

        // Every word the printer's page drew, whole on a sheet where the
        // chart has it.
        const std::vector<ChartWord> words = chartWords(producedFor(laser));
        QVERIFY(words.size() > 500);
        const std::vector<Found> found = wordsOnSheets(job.stage, plan);
        const QStringList missing = missingWords(words, found);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('|'))));

        // The strips shared by neighbours are on both: some word lies whole
        // in the strip between two sheets and is found on each.
        int shared = 0;
        for (const ChartWord &w : words) {
            QSet<int> on;
            for (const Found &f : found) {
                if (f.text == w.text &&
                    w.box.adjusted(-1.5, -1.5, 1.5, 1.5).contains(f.box.center()))
                    on.insert(f.sheet);
            }
            shared += on.size() > 1 ? 1 : 0;
        }
        QVERIFY2(shared > 0, "no word printed in an overlap");
    }

    // A 2 x 3 poster comes with its assembly sheet: the grid in miniature,
    // each sheet's number and what to trim and lay over what. One sheet of
    // it, printed again alone, is that sheet exactly: its label and words.
    void assemblySheetAndOneSheetAgain()
    {
        const auto poster = [](PlacementDialog &d) {
            d.setPlacement(Placement::Poster);
            d.setPosterScale(100);
            return int(QDialog::Accepted);
        };
        const Printed whole = print(laser, poster);
        QVERIFY(whole.sent);
        QCOMPARE(whole.plan.printedCount, 6);
        const Job wholeJob = waitForJob(QStringLiteral("laser"));
        QCOMPARE(int(pdfPageSizes(wholeJob.stage).size()), 7);
        const QString assembly = pdfText(wholeJob.stage, 7).simplified();
        for (const char *step :
             {"How the sheets go together", "El Oraculo del Azar",
              "Sheet 1 (row 1, column 1): nothing to trim; it goes first.",
              "Sheet 2 (row 1, column 2): trim the left edge, lay it over sheet 1.",
              "Sheet 3 (row 2, column 1): trim the top edge, lay it over sheet 1.",
              "Sheet 4 (row 2, column 2): trim the left and top edges, lay it over sheets 3 and 2.",
              "Sheet 6 (row 3, column 2): trim the left and top edges, lay it over sheets 5 and "
              "4."})
            QVERIFY2(assembly.contains(QString::fromUtf8(step)), qPrintable(assembly));
        // The numbers in the miniature grid, between the rule and the steps,
        // read row by row.
        QVERIFY2(assembly.contains(QStringLiteral("glue it there. 1 2 3 4 5 6 Sheet 1 ")),
                 qPrintable(assembly));

        // Print one sheet: the fourth, asked by its number.
        ChartReport report(firstChartDesign());
        report.choosePrinter(laser);
        ModalSeam::takeRecords();
        ModalSeam::answerNextDialog([&](QDialog &d) {
            auto *placement = qobject_cast<PlacementDialog *>(&d);
            return placement ? poster(*placement) : int(QDialog::Rejected);
        });
        QString asked;
        ModalSeam::answerNextDialog([&](QDialog &d) {
            auto *input = qobject_cast<QInputDialog *>(&d);
            if (!input)
                return int(QDialog::Rejected);
            asked = input->labelText();
            input->setIntValue(4);
            return int(QDialog::Accepted);
        });
        bool sent = false;
        inPreview(report, [&](ChartPreview *w) {
            connect(w, &ChartPreview::printFinished, this, [&](bool ok) { sent = ok; });
            w->printOneSheet();
        });
        QVERIFY(sent);
        QCOMPARE(asked, QStringLiteral("Sheet to print, 1 to 6:"));
        const Job one = waitForJob(QStringLiteral("laser"));
        QCOMPARE(int(pdfPageSizes(one.stage).size()), 1);
        QVERIFY(pdfText(one.stage).simplified().contains(
            QStringLiteral("row 2, column 2 \u2014 4 of 6")));
        QVERIFY(pdfWords(one.stage) == pdfWords(wholeJob.stage, 4));
    }

    // A choice made in Printer setup is made in advance for that printer:
    // Print follows it without asking. Another printer still asks.
    void setupChoiceIsKeptPerPrinter()
    {
        ChartReport report(firstChartDesign());
        report.choosePrinter(laser);
        ModalSeam::takeRecords();
        ModalSeam::answerNextDialog([](QDialog &) { return int(QDialog::Accepted); }); // printer
        ModalSeam::answerNextDialog([](QDialog &d) {
            auto *placement = qobject_cast<PlacementDialog *>(&d);
            if (!placement)
                return int(QDialog::Rejected);
            placement->setPlacement(Placement::Poster);
            placement->setPosterScale(90);
            return int(QDialog::Accepted);
        });
        bool sent = false;
        inPreview(report, [&](ChartPreview *w) {
            w->printerSetup();
            connect(w, &ChartPreview::printFinished, this, [&](bool ok) { sent = ok; });
            w->print();
        });
        QStringList shown;
        for (const ModalSeam::Record &r : ModalSeam::takeRecords())
            shown << r.objectName;
        QCOMPARE(shown,
                 (QStringList{QStringLiteral("PrinterSetup"), QStringLiteral("PlacementDialog")}));
        QVERIFY(sent);
        const Job job = waitForJob(QStringLiteral("laser"));
        QCOMPARE(int(pdfPageSizes(job.stage).size()), 4 + 1); // and the assembly sheet

        // The inkjet has no choice made: Print asks, and cancelling prints nothing.
        const Printed cancelled =
            print(inkjet, [](PlacementDialog &) { return int(QDialog::Rejected); });
        QVERIFY(cancelled.asked);
        QVERIFY(!cancelled.sent);
    }

    // Actual size, for who knows the printer takes it: the job asks for the
    // chart's own paper, as Print always did.
    void actualSizeAsksForTheChartsPaper()
    {
        const Printed printed = print(laser, [](PlacementDialog &d) {
            d.setPlacement(Placement::ActualSize);
            return int(QDialog::Accepted);
        });
        QVERIFY(printed.sent);
        const Job job = waitForJob(QStringLiteral("laser"));
        QVERIFY2(job.options.contains(QStringLiteral("Custom.")), qPrintable(job.options));
    }

    // Export sheets as PDF: the printer's sheets in a file, text kept.
    void exportsTheSheets_data()
    {
        QTest::addColumn<int>("placement");
        QTest::newRow("fit") << int(Placement::FitToSheet);
        QTest::newRow("poster") << int(Placement::Poster);
    }
    void exportsTheSheets()
    {
        QFETCH(int, placement);
        ChartReport report(firstChartDesign());
        report.choosePrinter(laser);
        const QString file = m_dir.filePath(QStringLiteral("sheets-%1.pdf").arg(placement));
        PlacementChoice chosen;
        ModalSeam::answerNextDialog([&](QDialog &d) {
            auto *dialog = qobject_cast<PlacementDialog *>(&d);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->setPlacement(Placement(placement));
            chosen = dialog->choice();
            return int(QDialog::Accepted);
        });
        ModalSeam::answerNextFileName(file);
        PageRecord shown;
        inPreview(report, [&](ChartPreview *w) {
            w->exportSheets();
            shown = w->record();
        });
        QCOMPARE(chosen.paper.key(), QStringLiteral("A4"));
        const SheetPlan plan = planSheets(chosen, printerPapers(laser), chartInk(shown));
        // A poster's sheets come with its assembly sheet.
        const std::vector<QSizeF> pages = pdfPageSizes(file);
        QCOMPARE(int(pages.size()),
                 plan.printedCount + (Placement(placement) == Placement::Poster ? 1 : 0));
        QVERIFY(qAbs(pages.front().width() - 595) < 1);
        const QStringList missing = missingWords(chartWords(shown), wordsOnSheets(file, plan));
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('|'))));
    }
};

// The probe the locale test starts: the paper the placement dialog offers
// first on each driver queue, under the locale it was given.
static int paperProbe(int argc, char **argv)
{
    QApplication app(argc, argv);
    installFontSubstitutes();
    const ChartInk ink = chartInk(producePage(loadChart(firstChartDesign()), 96).record);
    for (const QString &name : {laser, inkjet}) {
        const PrinterPapers papers = printerPapers(name);
        PlacementDialog dialog(PlacementDialog::Purpose::Print, papers, ink,
                               defaultPlacement(papers, ink.paper));
        const auto *paper = dialog.findChild<QComboBox *>(QStringLiteral("paper"));
        printf("%s %s\n", qPrintable(name), qPrintable(paper->currentData().toString()));
        std::fflush(stdout); // before anything at exit can end the process
    }
    return 0;
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("GORVENNE_PAPER_PROBE"))
        return paperProbe(argc, argv);
    if (const int status = missingTools({"cupsd", "lpadmin", "lpstat"}); status >= 0)
        return status;
    // Qt falls back to A4 where a locale does not say Letter.
    qputenv("LANG", "C");
    qputenv("LC_ALL", "C");
    QApplication app(argc, argv);
    TestSheetPrinting test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sheetprinting.moc"
