// What Print decides before any dialog: print at once (and on which
// sheets), ask how the chart goes on the printer's paper (proposing what),
// or say there is no printer.

#include "report/placementmemory.h"
#include "report/printdecision.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using namespace report;

namespace {

enum class Printer
{
    None,
    File,        // Printer setup chose a PDF file
    NoList,      // a queue without a driver
    Laser,       // A4 default, Letter, Legal; custom sizes up to Legal
    Inkjet,      // Letter default, A4; no custom sizes
    Plotter,     // custom sizes large enough for the chart
    LargeSheets, // the laser's papers and A2, no custom sizes
};

enum class Memory
{
    Nothing,
    SetupPosterA4,     // chosen in Printer setup
    SetupFitLandscape, // on A4
    SetupPosterA3,     // on a paper not every printer lists
    SetupActualSize,
    PrintPosterA4, // chosen when an earlier Print asked
};

} // namespace

Q_DECLARE_METATYPE(Printer)
Q_DECLARE_METATYPE(Memory)
Q_DECLARE_METATYPE(report::PrintDecision::Answer)
Q_DECLARE_METATYPE(report::Placement)

namespace {

const QSizeF chartPaper(379.68, 579.7);

// The chart's ink: everything within its 10 mm margins, a mark in each
// corner and in the middle, so that a poster of it has several sheets.
ChartInk chartInk()
{
    ChartInk ink;
    ink.paper = chartPaper;
    ink.content = QRectF(10, 10, 359.68, 559.7);
    for (const QPointF &at : {QPointF(10, 10), QPointF(350, 10), QPointF(180, 280),
                              QPointF(10, 550), QPointF(350, 550)})
        ink.marks.push_back(QRectF(at, QSizeF(19, 19)));
    ink.words = {QRectF(12, 12, 15, 4), QRectF(182, 282, 15, 4)};
    ink.smallestTextPt = 7;
    return ink;
}

PrinterPapers listing(const QString &name, const QList<QPageSize::PageSizeId> &ids,
                      int defaultIndex)
{
    PrinterPapers papers;
    papers.printer = name;
    papers.declared = true;
    for (const QPageSize::PageSizeId id : ids) {
        papers.sizes << QPageSize(id);
        papers.margins << QMarginsF(4.23, 4.23, 4.23, 4.23);
    }
    papers.defaultIndex = defaultIndex;
    return papers;
}

std::optional<PrinterPapers> papersOf(Printer printer)
{
    switch (printer) {
    case Printer::None:
        return std::nullopt;
    case Printer::File:
        return standardPapers();
    case Printer::NoList: {
        PrinterPapers usual = standardPapers();
        usual.printer = QStringLiteral("GorvennePDF");
        return usual;
    }
    case Printer::Laser: {
        PrinterPapers laser = listing(QStringLiteral("GorvenneLaser"),
                                      {QPageSize::A4, QPageSize::Letter, QPageSize::Legal}, 0);
        laser.customSizes = true;
        laser.customMaximum = QSizeF(215.9, 355.6);
        return laser;
    }
    case Printer::Inkjet:
        return listing(QStringLiteral("GorvenneInkjet"), {QPageSize::Letter, QPageSize::A4}, 0);
    case Printer::Plotter: {
        PrinterPapers plotter = *papersOf(Printer::Laser);
        plotter.printer = QStringLiteral("Plotter");
        plotter.customMaximum = QSizeF(914, 1500);
        return plotter;
    }
    case Printer::LargeSheets:
        return listing(QStringLiteral("Large"),
                       {QPageSize::A4, QPageSize::Letter, QPageSize::A1, QPageSize::A2}, 0);
    }
    return std::nullopt;
}

std::optional<RememberedPlacement> memoryOf(Memory memory)
{
    PlacementChoice choice;
    choice.paper = QPageSize(QPageSize::A4);
    bool inAdvance = true;
    switch (memory) {
    case Memory::Nothing:
        return std::nullopt;
    case Memory::SetupPosterA4:
        choice.placement = Placement::Poster;
        break;
    case Memory::SetupFitLandscape:
        choice.orientation = QPageLayout::Landscape;
        break;
    case Memory::SetupPosterA3:
        choice.placement = Placement::Poster;
        choice.paper = QPageSize(QPageSize::A3);
        break;
    case Memory::SetupActualSize:
        choice.placement = Placement::ActualSize;
        break;
    case Memory::PrintPosterA4:
        choice.placement = Placement::Poster;
        inAdvance = false;
        break;
    }
    return RememberedPlacement{choice, inAdvance};
}

} // namespace

class TestPrintDecision : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // No print system: the printer of a test is only what it sets up.
        qputenv("CUPS_SERVER", "127.0.0.1:9");
    }
    void init() { PlacementMemory::forgetAll(); }

    // paper: the paper the job asks for, or the one the dialog is to show
    // ("" for the chart's own, asked as an exact size).
    void decides_data()
    {
        using Answer = PrintDecision::Answer;
        QTest::addColumn<Printer>("printer");
        QTest::addColumn<Memory>("memory");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<Placement>("placement");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        const auto up = QPageLayout::Portrait;

        QTest::newRow("no printer") << Printer::None << Memory::Nothing << Answer::NoPrinter
                                    << Placement::FitToSheet << QString() << up;
        // The chart at its own size, at once, wherever it goes.
        QTest::newRow("a file") << Printer::File << Memory::Nothing << Answer::PrintNow
                                << Placement::ActualSize << QString() << up;
        QTest::newRow("a queue that lists no papers")
            << Printer::NoList << Memory::Nothing << Answer::PrintNow << Placement::ActualSize
            << QString() << up;
        QTest::newRow("custom sizes large enough")
            << Printer::Plotter << Memory::Nothing << Answer::PrintNow << Placement::ActualSize
            << QString() << up;
        QTest::newRow("a larger sheet listed")
            << Printer::LargeSheets << Memory::Nothing << Answer::PrintNow << Placement::ActualSize
            << QStringLiteral("A2") << up;
        // Too small: the dialog, fitting the chart on the printer's default.
        QTest::newRow("too small, nothing chosen")
            << Printer::Laser << Memory::Nothing << Answer::Ask << Placement::FitToSheet
            << QStringLiteral("A4") << up;
        QTest::newRow("too small, Letter by default")
            << Printer::Inkjet << Memory::Nothing << Answer::Ask << Placement::FitToSheet
            << QStringLiteral("Letter") << up;
        // A choice made when Print asked is proposed again, not followed.
        QTest::newRow("too small, chosen at an earlier Print")
            << Printer::Laser << Memory::PrintPosterA4 << Answer::Ask << Placement::Poster
            << QStringLiteral("A4") << up;
        QTest::newRow("fits, chosen at an earlier Print")
            << Printer::LargeSheets << Memory::PrintPosterA4 << Answer::PrintNow
            << Placement::ActualSize << QStringLiteral("A2") << up;
        // A choice made in Printer setup is followed without asking.
        QTest::newRow("chosen in setup: a poster")
            << Printer::Laser << Memory::SetupPosterA4 << Answer::PrintNow << Placement::Poster
            << QStringLiteral("A4") << up;
        QTest::newRow("chosen in setup: fitted, turned")
            << Printer::Inkjet << Memory::SetupFitLandscape << Answer::PrintNow
            << Placement::FitToSheet << QStringLiteral("A4") << QPageLayout::Landscape;
        QTest::newRow("chosen in setup although it fits")
            << Printer::LargeSheets << Memory::SetupFitLandscape << Answer::PrintNow
            << Placement::FitToSheet << QStringLiteral("A4") << QPageLayout::Landscape;
        QTest::newRow("chosen in setup: actual size, custom sizes")
            << Printer::Laser << Memory::SetupActualSize << Answer::PrintNow
            << Placement::ActualSize << QString() << up;
        // One the printer no longer takes is asked again, proposed as it was.
        QTest::newRow("chosen in setup: a paper no longer listed")
            << Printer::Inkjet << Memory::SetupPosterA3 << Answer::Ask << Placement::Poster
            << QStringLiteral("A3") << up;
        QTest::newRow("chosen in setup: actual size, no custom sizes")
            << Printer::Inkjet << Memory::SetupActualSize << Answer::Ask << Placement::ActualSize
            << QStringLiteral("A4") << up;
        QTest::newRow("chosen in setup: a paper no longer listed, although it fits")
            << Printer::LargeSheets << Memory::SetupPosterA3 << Answer::Ask << Placement::Poster
            << QStringLiteral("A3") << up;
    }
    void decides()
    {
        QFETCH(Printer, printer);
        QFETCH(Memory, memory);
        QFETCH(PrintDecision::Answer, answer);
        QFETCH(Placement, placement);
        QFETCH(QString, paper);
        QFETCH(QPageLayout::Orientation, orientation);
        const std::optional<PrinterPapers> papers = papersOf(printer);
        const PrintDecision decision = decidePrint(papers, memoryOf(memory), chartInk());
        QCOMPARE(decision.answer, answer);
        if (answer == PrintDecision::Answer::NoPrinter)
            return;
        QCOMPARE(decision.papers.printer, papers->printer);
        QCOMPARE(decision.choice.placement, placement);

        if (answer == PrintDecision::Answer::Ask) {
            QCOMPARE(decision.choice.paper.key(), paper);
            QCOMPARE(decision.choice.orientation, orientation);
            QVERIFY(decision.plan.sheets.empty());
            return;
        }
        // The plan carries what the job asks of the printer.
        const SheetPlan &plan = decision.plan;
        QCOMPARE(plan.placement, placement);
        QCOMPARE(plan.paper.printerPaper.isValid() ? plan.paper.printerPaper.key() : QString(),
                 paper);
        QCOMPARE(plan.paper.orientation, orientation);
        if (paper.isEmpty())
            QCOMPARE(plan.paper.size, chartPaper);
        else if (orientation == QPageLayout::Landscape)
            QVERIFY(plan.paper.size.width() > plan.paper.size.height());
        QVERIFY(plan.printedCount >= 1);
        QCOMPARE(plan.printedCount > 1, placement == Placement::Poster);
        if (placement == Placement::ActualSize)
            QCOMPARE(plan.scale, 1.0);
    }

    // The answer to the dialog prints as chosen and is remembered as made at
    // Print: proposed the next time, not followed.
    void chosenWhenAskedIsProposedNextTime()
    {
        const PrinterPapers laser = *papersOf(Printer::Laser);
        const PrintDecision asked = decidePrint(laser, std::nullopt, chartInk());
        QCOMPARE(asked.answer, PrintDecision::Answer::Ask);
        PlacementChoice poster = asked.choice;
        poster.placement = Placement::Poster;
        poster.poster.scale = 0.9;
        const PrintDecision printed = printAsChosen(asked, poster, chartInk());
        QCOMPARE(printed.answer, PrintDecision::Answer::PrintNow);
        QCOMPARE(printed.plan.placement, Placement::Poster);
        QCOMPARE(printed.plan.scale, 0.9);
        QCOMPARE(printed.plan.paper.printerPaper.key(), QStringLiteral("A4"));

        const PrintDecision next =
            decidePrint(laser, PlacementMemory::find(laser.printer), chartInk());
        QCOMPARE(next.answer, PrintDecision::Answer::Ask);
        QCOMPARE(next.choice.placement, Placement::Poster);
        QCOMPARE(next.choice.poster.scale, 0.9);
        // Another printer has nothing chosen.
        QVERIFY(!PlacementMemory::find(QStringLiteral("GorvenneInkjet")));
    }

    // Printing to a file follows no choice remembered for a printer: the
    // chart at its own size on its own paper.
    void fileIgnoresThePrintersChoice()
    {
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("chart.pdf")));
        PlacementChoice poster;
        poster.placement = Placement::Poster;
        PlacementMemory::remember(printer.printerName(), poster, true);
        PlacementMemory::remember(QString(), poster, true);
        const PrintDecision decision = decidePrint(&printer, chartInk());
        QCOMPARE(decision.answer, PrintDecision::Answer::PrintNow);
        QCOMPARE(decision.plan.placement, Placement::ActualSize);
        QVERIFY(!decision.plan.paper.printerPaper.isValid());
        QCOMPARE(decision.plan.paper.size, chartPaper);

        QCOMPARE(decidePrint(nullptr, chartInk()).answer, PrintDecision::Answer::NoPrinter);
    }
};

QTEST_MAIN(TestPrintDecision)
#include "tst_printdecision.moc"
