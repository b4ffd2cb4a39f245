// Recent list in its settings file at 1,000 / 10,000 / 100,000 entries: load,
// promote + save, clear (+ save). The baselines are reading the file's bytes
// and replacing the file with the same bytes, measured in the same run, so the
// figures can be read as ratios on a noisy machine.
//
// Fresh memory is dear on a virtual machine (a page fault each 4 KiB), and the
// C library hands freed memory back to the system once a lot of it is free: a
// big list pays for fresh memory where a small one reuses its own. So:
// - BM_LoadAtStart measures a load as the launcher does it, once, at start: the
//   heap is handed back to the system before each run, for every size alike.
// - BM_Load repeats loads in one process, memory as the allocator leaves it.
// - Saves keep one SettingsFile and one list, as the running launcher does.
// - BM_Window* do the same through the window (offscreen): the list in
//   ComboBox1, and "Re-Abrir" built when it is about to be shown.
// - BM_StartCompletingTheFile: a start that has keys to add, against the same
//   work done in two saves.

#include "benchmarkmain.h"
#include "common/files/atomicfile.h"
#include "recent/recentlist.h"
#include "recent/recentstore.h"
#include "recent/recenttargets.h"
#include "settings/options.h"
#include "tfrmmain.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <malloc.h>

using namespace quillfare;

namespace {

QStringList makeEntries(qsizetype count)
{
    QStringList entries;
    entries.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        entries << QStringLiteral("/home/user/Documentos/Proyecto %1/informe-%2.odt")
                       .arg(i % 97)
                       .arg(i);
    return entries;
}

struct Fixture
{
    QTemporaryDir dir;
    QString path;
    QStringList entries;

    explicit Fixture(qsizetype count)
        : path(dir.filePath(QStringLiteral("Quillfare.ini"))), entries(makeEntries(count))
    {
        SettingsFile file(path);
        saveRecentTargets(file, entries);
    }
    QByteArray bytes() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

void setCounters(benchmark::State &state, const Fixture &fixture)
{
    state.counters["entries"] = static_cast<double>(fixture.entries.size());
    state.counters["file_kB"] = static_cast<double>(fixture.bytes().size()) / 1024.0;
}

void BM_LoadAtStart(benchmark::State &state)
{
    Fixture fixture(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        QStringList loaded;
        {
            state.ResumeTiming();
            SettingsFile file(fixture.path);
            loadRecentTargets(file, loaded);
            state.PauseTiming();
        }
        benchmark::DoNotOptimize(loaded.size());
        loaded = QStringList();
        state.ResumeTiming();
    }
    setCounters(state, fixture);
}

void BM_Load(benchmark::State &state)
{
    Fixture fixture(state.range(0));
    SettingsFile file(fixture.path);
    for (auto _ : state) {
        QStringList loaded;
        loadRecentTargets(file, loaded);
        benchmark::DoNotOptimize(loaded.size());
    }
    setCounters(state, fixture);
}

void BM_PromoteSave(benchmark::State &state)
{
    Fixture fixture(state.range(0));
    SettingsFile file(fixture.path);
    QStringList list = fixture.entries;
    for (auto _ : state) {
        // The oldest entry, typed in other capitals: a full search, then a move to the top.
        promoteRecentTarget(list, list.last().toUpper());
        saveRecentTargets(file, list);
    }
    setCounters(state, fixture);
}

void BM_ClearSave(benchmark::State &state)
{
    Fixture fixture(state.range(0));
    SettingsFile file(fixture.path);
    for (auto _ : state) {
        QStringList list = fixture.entries;
        list.clear();
        saveRecentTargets(file, list); // the stale keys stay, so the whole file is rewritten
    }
    setCounters(state, fixture);
}

// The settings file's work at a start that must complete the file: Count one
// above the keys there (so one key is written) and no [Options] Hotkey. The
// start writes both in one save; the baseline is the same work in two saves,
// the list's and then the shortcut's.
QByteArray incompleteFile(const Fixture &fixture)
{
    QByteArray bytes = fixture.bytes();
    const QByteArray count = "Count=" + QByteArray::number(fixture.entries.size());
    bytes.replace(count, "Count=" + QByteArray::number(fixture.entries.size() + 1));
    return bytes;
}

// Bytes this process has handed to write() so far.
double bytesWritten()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("wchar: "))
            return line.sliced(7).toDouble();
    }
    return 0;
}

template <bool oneSave> void startCompletingTheFile(benchmark::State &state)
{
    Fixture fixture(state.range(0));
    const QByteArray incomplete = incompleteFile(fixture);
    double written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        common::writeFileAtomically(fixture.path, incomplete);
        malloc_trim(0);
        const double before = bytesWritten();
        state.ResumeTiming();
        SettingsFile file(fixture.path);
        QStringList loaded;
        if (oneSave)
            loadRecentTargets(file, loaded, addMissingOptions);
        else
            loadRecentTargets(file, loaded);
        benchmark::DoNotOptimize(ReadIniValue(file, optionsSection.toString(), hotkeyKey.toString(),
                                              defaultHotkey.toString()));
        state.PauseTiming();
        written += bytesWritten() - before;
        state.ResumeTiming();
    }
    setCounters(state, fixture);
    state.counters["written_kB"] = written / 1024.0 / double(state.iterations());
}

void BM_StartCompletingTheFile(benchmark::State &state)
{
    startCompletingTheFile<true>(state);
}

void BM_BaselineStartTwoSaves(benchmark::State &state)
{
    startCompletingTheFile<false>(state);
}

void BM_WindowLoad(benchmark::State &state)
{
    Fixture fixture(state.range(0));
    setLauncherSettingsPathForTests(fixture.path);
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TfrmMain>();
        state.ResumeTiming();
        form->LoadRecentList();
        benchmark::DoNotOptimize(form->ComboBox1->count());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    setCounters(state, fixture);
}

void BM_WindowPromoteSave(benchmark::State &state)
{
    Fixture fixture(state.range(0));
    setLauncherSettingsPathForTests(fixture.path);
    TfrmMain form;
    form.LoadRecentList();
    for (auto _ : state) {
        form.PromoteRecentTarget(form.ComboBox1->itemText(form.ComboBox1->count() - 1));
        form.SaveRecentList();
    }
    setCounters(state, fixture);
}

// Building "Re-Abrir" for a list that changed, as the submenu is about to show.
void BM_WindowReAbrirShown(benchmark::State &state)
{
    Fixture fixture(state.range(0));
    setLauncherSettingsPathForTests(fixture.path);
    TfrmMain form;
    form.LoadRecentList();
    for (auto _ : state) {
        state.PauseTiming();
        form.PromoteRecentTarget(form.ComboBox1->itemText(form.ComboBox1->count() - 1));
        state.ResumeTiming();
        emit form.ReOpen1->aboutToShow();
    }
    setCounters(state, fixture);
}

void BM_BaselineReadBytes(benchmark::State &state)
{
    Fixture fixture(state.range(0));
    for (auto _ : state) {
        QFile in(fixture.path);
        if (in.open(QIODevice::ReadOnly))
            benchmark::DoNotOptimize(in.readAll().size());
    }
    setCounters(state, fixture);
}

void BM_BaselineReplaceBytes(benchmark::State &state)
{
    Fixture fixture(state.range(0));
    const QByteArray bytes = fixture.bytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(common::writeFileAtomically(fixture.path, bytes));
    setCounters(state, fixture);
}

void sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(1000)
        ->Arg(10000)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true)
        ->MinTime(0.2);
}

} // namespace

BENCHMARK(BM_LoadAtStart)->Apply(sizes);
BENCHMARK(BM_Load)->Apply(sizes);
BENCHMARK(BM_PromoteSave)->Apply(sizes);
BENCHMARK(BM_ClearSave)->Apply(sizes);
BENCHMARK(BM_WindowLoad)->Apply(sizes);
BENCHMARK(BM_WindowPromoteSave)->Apply(sizes);
BENCHMARK(BM_WindowReAbrirShown)->Apply(sizes);
BENCHMARK(BM_StartCompletingTheFile)->Apply(sizes);
BENCHMARK(BM_BaselineStartTwoSaves)->Apply(sizes);
BENCHMARK(BM_BaselineReadBytes)->Apply(sizes);
BENCHMARK(BM_BaselineReplaceBytes)->Apply(sizes);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
