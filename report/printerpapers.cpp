#include "printerpapers.h"

#include "common/diagnostics.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

namespace {

constexpr double tiny = 1e-6;

bool holds(const QSizeF &sheet, const QSizeF &paper)
{
    return sheet.width() + tiny >= paper.width() && sheet.height() + tiny >= paper.height();
}

double area(const QPageSize &size)
{
    const QSizeF s = size.size(QPageSize::Millimeter);
    return s.width() * s.height();
}

} // namespace

PrinterPapers printerPapers(const QString &printerName)
{
    PrinterPapers papers;
    papers.printer = printerName;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull() || info.supportedPageSizes().isEmpty()) {
        PrinterPapers usual = standardPapers();
        usual.printer = printerName;
        qCDebug(common::lcPrint) << printerName << "lists no papers";
        return usual;
    }
    papers.declared = true;
    papers.customSizes = info.supportsCustomPageSizes();
    if (papers.customSizes)
        papers.customMaximum = info.maximumPhysicalPageSize().size(QPageSize::Millimeter);
    // The margins a driver declares come with a page size set on a printer.
    QPrinter probe(QPrinter::HighResolution);
    probe.setPrinterName(printerName);
    probe.setPageOrientation(QPageLayout::Portrait);
    const QString defaultKey = info.defaultPageSize().key();
    for (const QPageSize &size : info.supportedPageSizes()) {
        const QSizeF mm = size.size(QPageSize::Millimeter);
        if (!size.isValid() || mm.width() <= 0 || mm.height() <= 0)
            continue;
        QMarginsF margins;
        if (probe.setPageSize(size)) {
            QPageLayout layout = probe.pageLayout();
            layout.setUnits(QPageLayout::Millimeter);
            margins = layout.minimumMargins();
        }
        if (size.key() == defaultKey)
            papers.defaultIndex = int(papers.sizes.size());
        papers.sizes << size;
        papers.margins << margins;
    }
    if (papers.defaultIndex < 0 && !papers.sizes.isEmpty())
        papers.defaultIndex = 0;
    qCDebug(common::lcPrint) << printerName << "lists" << papers.sizes.size() << "papers, default"
                             << defaultKey << "custom sizes up to"
                             << (papers.customSizes ? papers.customMaximum : QSizeF());
    return papers;
}

QPageSize exactPaper(const QSizeF &mm)
{
    // Without ExactMatch Qt snaps a near-standard size to the standard one.
    return QPageSize(mm, QPageSize::Millimeter, QStringLiteral("Custom"), QPageSize::ExactMatch);
}

PrinterPapers standardPapers()
{
    PrinterPapers papers;
    for (const QPageSize::PageSizeId id :
         {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::Letter, QPageSize::Legal,
          QPageSize::Tabloid}) {
        papers.sizes << QPageSize(id);
        papers.margins << QMarginsF();
    }
    const bool letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    papers.defaultIndex = letter ? 3 : 0;
    return papers;
}

ChartPaperAnswer chartPaperFit(const PrinterPapers &papers, const QSizeF &chartPaperMm)
{
    ChartPaperAnswer answer;
    if (!papers.declared) {
        answer.fit = ChartPaperFit::NoLimits;
        return answer;
    }
    if (papers.customSizes && holds(papers.customMaximum, chartPaperMm)) {
        answer.fit = ChartPaperFit::OwnPaper;
        return answer;
    }
    for (int i = 0; i < papers.sizes.size(); ++i) {
        if (!holds(papers.sizes[i].size(QPageSize::Millimeter), chartPaperMm))
            continue;
        if (answer.sheet < 0 || area(papers.sizes[i]) < area(papers.sizes[answer.sheet]))
            answer.sheet = i;
    }
    answer.fit = answer.sheet >= 0 ? ChartPaperFit::LargerSheet : ChartPaperFit::TooLarge;
    return answer;
}

bool actualSizeOffered(const PrinterPapers &papers, const QSizeF &chartPaperMm)
{
    return papers.customSizes || chartPaperFit(papers, chartPaperMm).fit != ChartPaperFit::TooLarge;
}

SheetPaper sheetPaper(const PrinterPapers &papers, int index, QPageLayout::Orientation orientation)
{
    SheetPaper paper;
    if (index < 0 || index >= papers.sizes.size())
        return paper;
    const QPageSize &size = papers.sizes[index];
    paper.name = size.name();
    paper.printerPaper = size;
    paper.orientation = orientation;
    const QSizeF mm = size.size(QPageSize::Millimeter);
    const QMarginsF m = papers.margins.value(index);
    if (orientation == QPageLayout::Landscape) {
        // Which way the driver turns the page is its own; keep clear of
        // both edges that could come to lie on each side.
        paper.size = mm.transposed();
        const double sides = std::max(m.top(), m.bottom());
        const double ends = std::max(m.left(), m.right());
        paper.margins = QMarginsF(sides, ends, sides, ends);
    } else {
        paper.size = mm;
        paper.margins = m;
    }
    return paper;
}

int paperIndex(const PrinterPapers &papers, const QPageSize &size)
{
    if (!size.isValid())
        return -1;
    for (int i = 0; i < papers.sizes.size(); ++i) {
        if (papers.sizes[i].key() == size.key())
            return i;
    }
    return -1;
}

PlacementChoice defaultPlacement(const PrinterPapers &papers, const QSizeF &chartPaperMm)
{
    PlacementChoice choice;
    if (papers.defaultIndex >= 0)
        choice.paper = papers.sizes[papers.defaultIndex];
    choice.placement = chartPaperFit(papers, chartPaperMm).fit == ChartPaperFit::TooLarge
                           ? Placement::FitToSheet
                           : Placement::ActualSize;
    return choice;
}

SheetPaper chartSheet(const QSizeF &chartPaperMm)
{
    SheetPaper paper;
    paper.name = QCoreApplication::translate("report::PrinterPapers", "the chart's own paper");
    paper.size = chartPaperMm;
    return paper;
}

int choicePaper(const PlacementChoice &choice, const PrinterPapers &papers,
                const QSizeF &chartPaperMm)
{
    if (choice.placement == Placement::ActualSize) {
        const ChartPaperAnswer answer = chartPaperFit(papers, chartPaperMm);
        return answer.fit == ChartPaperFit::LargerSheet ? answer.sheet : -1;
    }
    const int chosen = paperIndex(papers, choice.paper);
    return chosen >= 0 ? chosen : papers.defaultIndex;
}

SheetPlan planSheets(const PlacementChoice &choice, const PrinterPapers &papers,
                     const ChartInk &ink)
{
    const int index = choicePaper(choice, papers, ink.paper);
    if (choice.placement == Placement::ActualSize) {
        // A larger sheet prints upright, as the chart is.
        return planActualSize(ink, index >= 0 ? sheetPaper(papers, index, QPageLayout::Portrait)
                                              : chartSheet(ink.paper));
    }
    const SheetPaper paper =
        index >= 0 ? sheetPaper(papers, index, choice.orientation) : chartSheet(ink.paper);
    if (choice.placement == Placement::Poster)
        return planPoster(ink, paper, choice.poster);
    return planFit(ink, paper);
}

} // namespace report
