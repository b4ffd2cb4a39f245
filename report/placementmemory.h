#pragma once

// The placement last chosen for each printer during the run, shared by both
// charts (their paper is the same). A choice made in Printer setup is made
// in advance: Print then follows it without asking, while the printer still
// takes it.

#include "printerpapers.h"

#include <optional>
#include <QString>

namespace report {

struct RememberedPlacement
{
    PlacementChoice choice;
    bool inAdvance = false; // chosen in Printer setup
};

class PlacementMemory
{
public:
    static std::optional<RememberedPlacement> find(const QString &printer);
    // The choice remembered for the papers' printer, else Print's first offer.
    static PlacementChoice choiceFor(const PrinterPapers &papers, const QSizeF &chartPaperMm);
    static void remember(const QString &printer, const PlacementChoice &choice, bool inAdvance);
    static void forgetAll();
};

} // namespace report
