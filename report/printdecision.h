#pragma once

// What Print does with a chart, decided before any dialog: print at once on
// a plan, ask how the chart goes on the printer's paper, or say that there
// is no printer. A printer that takes the chart's paper (or a larger one),
// or lists none, prints at once; one that does not asks. A choice made in
// Printer setup is followed without asking while the printer still takes it
// (its paper, or actual size), and asked again once it does not. The
// preview only shows what is decided.

#include "placementmemory.h"
#include "printerpapers.h"
#include "sheetplan.h"

#include <cstdint>
#include <optional>

class QPrinter;

namespace report {

struct PrintDecision
{
    enum class Answer : std::uint8_t
    {
        NoPrinter, // the system has none
        PrintNow,  // plan holds the sheets
        Ask,       // the placement dialog, proposing choice
    };
    Answer answer = Answer::NoPrinter;
    PrinterPapers papers;   // what the job goes on
    PlacementChoice choice; // PrintNow: the one printed; Ask: the one proposed
    SheetPlan plan;         // PrintNow only
};

// papers: the printer's, the usual ones for a file; none without a printer.
// remembered: the choice the placement memory holds for that printer.
PrintDecision decidePrint(const std::optional<PrinterPapers> &papers,
                          const std::optional<RememberedPlacement> &remembered,
                          const ChartInk &ink);

// The same for a job on that printer (null: none), its papers asked of the
// print system and its choice of the placement memory. A file takes any
// paper and has no choice of its own.
PrintDecision decidePrint(const QPrinter *printer, const ChartInk &ink);

// What Print does once asked: prints the choice made, which the placement
// memory keeps for the printer as the next proposal.
PrintDecision printAsChosen(const PrintDecision &asked, const PlacementChoice &choice,
                            const ChartInk &ink);

// The papers a job on that printer goes on: its own, the usual ones for a
// file or without a printer.
PrinterPapers jobPapers(const QPrinter *printer);

} // namespace report
