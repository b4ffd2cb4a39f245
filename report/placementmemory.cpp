#include "placementmemory.h"

#include <QHash>

namespace report {

namespace {
QHash<QString, RememberedPlacement> &remembered()
{
    static QHash<QString, RememberedPlacement> byPrinter;
    return byPrinter;
}
} // namespace

std::optional<RememberedPlacement> PlacementMemory::find(const QString &printer)
{
    const auto found = remembered().constFind(printer);
    if (found == remembered().constEnd())
        return std::nullopt;
    return *found;
}

PlacementChoice PlacementMemory::choiceFor(const PrinterPapers &papers, const QSizeF &chartPaperMm)
{
    const auto remembered = find(papers.printer);
    return remembered ? remembered->choice : defaultPlacement(papers, chartPaperMm);
}

void PlacementMemory::remember(const QString &printer, const PlacementChoice &choice,
                               bool inAdvance)
{
    RememberedPlacement &r = remembered()[printer];
    r.choice = choice;
    // A choice made at Print keeps one made in advance in advance.
    r.inAdvance = r.inAdvance || inAdvance;
}

void PlacementMemory::forgetAll()
{
    remembered().clear();
}

} // namespace report
