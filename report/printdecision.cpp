#include "printdecision.h"

#include "reportprinter.h"

#include <QPrinter>

namespace report {

namespace {

PrintDecision printNow(const PrinterPapers &papers, const PlacementChoice &choice,
                       const ChartInk &ink)
{
    return {PrintDecision::Answer::PrintNow, papers, choice, planSheets(choice, papers, ink)};
}

// Whether the printer still takes a choice made for it: the paper is still
// one of its own, and actual size can still be asked of it.
bool stillTaken(const PrinterPapers &papers, const PlacementChoice &choice,
                const QSizeF &chartPaperMm)
{
    if (choice.placement == Placement::ActualSize)
        return actualSizeOffered(papers, chartPaperMm);
    return !choice.paper.isValid() || paperIndex(papers, choice.paper) >= 0;
}

} // namespace

PrintDecision decidePrint(const std::optional<PrinterPapers> &papers,
                          const std::optional<RememberedPlacement> &remembered, const ChartInk &ink)
{
    if (!papers)
        return {};
    if (remembered && remembered->inAdvance) {
        if (stillTaken(*papers, remembered->choice, ink.paper)) {
            PrintDecision now = printNow(*papers, remembered->choice, ink);
            if (!now.plan.refused())
                return now;
        }
        // The printer has changed since: another paper or a size it cannot
        // take would not be what was chosen.
        return {PrintDecision::Answer::Ask, *papers, remembered->choice, {}};
    }
    if (chartPaperFit(*papers, ink.paper).fit != ChartPaperFit::TooLarge) {
        PrintDecision now = printNow(*papers, defaultPlacement(*papers, ink.paper), ink);
        if (!now.plan.refused())
            return now;
    }
    // Proposed: what was chosen last time on this printer, else fitting it.
    const PlacementChoice proposed =
        remembered ? remembered->choice : defaultPlacement(*papers, ink.paper);
    return {PrintDecision::Answer::Ask, *papers, proposed, {}};
}

PrintDecision decidePrint(const QPrinter *printer, const ChartInk &ink)
{
    if (!printer)
        return decidePrint(std::nullopt, std::nullopt, ink);
    const PrinterPapers papers = jobPapers(printer);
    if (printsToFile(*printer))
        return decidePrint(papers, std::nullopt, ink);
    return decidePrint(papers, PlacementMemory::find(papers.printer), ink);
}

PrintDecision printAsChosen(const PrintDecision &asked, const PlacementChoice &choice,
                            const ChartInk &ink)
{
    PlacementMemory::remember(asked.papers.printer, choice, false);
    return printNow(asked.papers, choice, ink);
}

PrinterPapers jobPapers(const QPrinter *printer)
{
    if (!printer || printsToFile(*printer))
        return standardPapers();
    return printerPapers(printer->printerName());
}

} // namespace report
