// What the catalogue costs when the popup menu is made: filled when shown (our
// own menu) against complete at once (a menu handed over D-Bus), and the cost of
// opening every level of a menu filled when shown.
#include "benchmarkmain.h"
#include "catalogue/cataloguemenu.h"
#include "catalogue/cataloguetree.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

using namespace quillfare;

namespace {

void openAll(QMenu *menu)
{
    emit menu->aboutToShow();
    for (QAction *action : menu->actions()) {
        if (action->menu())
            openAll(action->menu());
    }
}

void build(benchmark::State &state, CatalogueMenu::Filling filling)
{
    for (auto _ : state) {
        QMenu root;
        CatalogueMenu catalogue([](const QString &) {});
        catalogue.setFilling(filling);
        catalogue.insertNodes(&root, nullptr, catalogueRoots());
        CatalogueMenu::applyAccessKeys(&root);
        benchmark::DoNotOptimize(root.actions().size());
    }
}

void BM_BuildWhenShown(benchmark::State &state)
{
    build(state, CatalogueMenu::Filling::WhenShown);
}

void BM_BuildComplete(benchmark::State &state)
{
    build(state, CatalogueMenu::Filling::Complete);
}

void BM_BuildWhenShownThenOpenEveryLevel(benchmark::State &state)
{
    for (auto _ : state) {
        QMenu root;
        CatalogueMenu catalogue([](const QString &) {});
        catalogue.insertNodes(&root, nullptr, catalogueRoots());
        openAll(&root);
        benchmark::DoNotOptimize(root.actions().size());
    }
}

} // namespace

BENCHMARK(BM_BuildWhenShown)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_BuildComplete)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_BuildWhenShownThenOpenEveryLevel)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
