// What each keystroke costs the window's thread while the text field completes:
// a path in a folder of 100,000 entries against one of 10, an address with a
// long recent list, and words, first with the sources the field always had
// (2,000 installed applications: generated desktop entries with icons of the
// theme; 10,000 recent targets; the whole catalogue), the baseline, then with
// every source on: those, the calculator, a file index of 500,000 paths (a
// plocate database updatedb makes for a generated tree) and a
// recently-used.xbel of 1,000 documents. A keystroke counts from the key press
// until its completions are shown and painted, icons included, and every
// answer is in (the file index's, the calculator's); every event the thread
// handles meanwhile is timed (the folder itself is read on a thread of its
// own, the applications, the index and the calculator on others). The
// calculator's answer is also timed from the key, in wall time. Also the index
// of the applications: how long reading it takes, off the window's thread, and
// the memory it holds.
//   busy:    the thread's processor time over the keystroke, all its events;
//   longest: the longest single event, in wall time: how long the thread kept
//            away from its event loop (also counts time the machine gave to
//            other processes, so read it beside a quiet moment's figures).
// The first showing of the list (its window made) is reported apart.
//   build/bench/bench_launcher_completions [entries] [recent] [applications]
//       [indexed files] [recent documents]
//   scripts/x-session.sh build/bench/bench_launcher_completions   (on X11)
#include "applications/applicationindex.h"
#include "calculator/calculator.h"
#include "fileindex/fileindex.h"
#include "search/targetcompleter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QIcon>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

using quillfare::TargetCompleter;

namespace {

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Times every event the thread handles from its event loop or from the bench.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    double busyMs = 0;
    double longestMs = 0;
    double longestCpuMs = 0; // of that longest event

    void restart() { busyMs = longestMs = longestCpuMs = 0; }

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (m_depth > 0)
            return QApplication::notify(receiver, event);
        ++m_depth;
        const double cpu = threadCpuMs();
        QElapsedTimer wall;
        wall.start();
        const bool done = QApplication::notify(receiver, event);
        const double cpuMs = threadCpuMs() - cpu;
        const double wallMs = double(wall.nsecsElapsed()) / 1e6;
        busyMs += cpuMs;
        if (wallMs > longestMs) {
            longestMs = wallMs;
            longestCpuMs = cpuMs;
        }
        --m_depth;
        return done;
    }

private:
    int m_depth = 0;
};

struct Key
{
    double busyMs;
    double longestMs;
    double longestCpuMs;
    double answerMs = -1; // the calculator's answer after the key, wall time
};

// What the field asks besides the sources it always had.
struct Sources
{
    QString database;         // plocate's database; empty: no file index
    QString documentsHome;    // XDG_DATA_HOME, with or without recently-used.xbel
    bool calculation = false; // waits for the calculator's answer at each key
};

struct Figures
{
    Key firstShowing{};
    QList<Key> keys;
    int indexedRows = 0; // paths the file index gave at the last key
};

// Types `typed` after `start` in a fresh field, `runs` times (a first run
// more, whose first showing of the list is kept apart).
Figures typeInto(TimedApplication &app, const QString &start, const QString &typed,
                 const QStringList &recent, int runs, const Sources &sources)
{
    // Read when the field's window first shows.
    qputenv("XDG_DATA_HOME", sources.documentsHome.toUtf8());
    QLineEdit field;
    auto *completer = new TargetCompleter([&recent] { return recent; }, &field);
    if (sources.database.isEmpty())
        completer->fileIndex().setProgram(QStringLiteral("/nonexistent/plocate")); // none here
    else
        completer->fileIndex().setDatabases(sources.database);
    field.setCompleter(completer);
    field.show();
    field.activateWindow();
    field.setFocus();
    QTest::qWait(sources.documentsHome.isEmpty() ? 50 : 500); // the documents read meanwhile

    Figures figures;
    QObject::connect(&completer->fileIndex(), &quillfare::FileIndex::found,
                     [&figures](const QString &, const QStringList &paths, bool complete) {
                         if (complete)
                             figures.indexedRows = int(paths.size());
                     });
    bool shownBefore = false;
    for (int run = 0; run <= runs; ++run) {
        field.setText(start);
        for (const QChar c : typed) {
            bool complete = false;
            bool answered = !sources.calculation;
            double answerMs = -1;
            QElapsedTimer sinceKey;
            QEventLoop loop;
            const auto connection =
                QObject::connect(completer, &TargetCompleter::offered, [&](bool all) {
                    if (all) {
                        complete = true;
                        if (answered)
                            loop.quit();
                        else // a text the calculator takes for none has no answer
                            QTimer::singleShot(1000, &loop, &QEventLoop::quit);
                    }
                });
            const QString text = field.text() + c;
            const auto answer = QObject::connect(
                &quillfare::Calculator::instance(), &quillfare::Calculator::answered,
                [&](const QString &asked, const QString &) {
                    if (asked != text || answered)
                        return;
                    answered = true;
                    answerMs = double(sinceKey.nsecsElapsed()) / 1e6;
                    if (complete)
                        loop.quit();
                });
            app.restart();
            sinceKey.start();
            QTest::keyClick(&field, c.toLatin1());
            if (!complete || !answered) {
                QTimer::singleShot(complete ? 1000 : 30000, &loop, &QEventLoop::quit);
                loop.exec();
            }
            QObject::disconnect(connection);
            QObject::disconnect(answer);
            // Painting the list is part of showing it.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            const Key key{app.busyMs, app.longestMs, app.longestCpuMs, answerMs};
            const bool shown = completer->popup()->isVisible();
            if (shown && !shownBefore)
                figures.firstShowing = key;
            else if (run > 0)
                figures.keys.append(key);
            shownBefore = shownBefore || shown;
        }
        completer->popup()->hide();
    }
    return figures;
}

// Desktop entries as a well-stocked desktop has them: names, generic names,
// keywords, a localized name now and then, icons of the theme.
void writeEntries(const QString &folder, int count)
{
    static const char *const words[] = {"Office", "Photo",   "Music", "Video",  "Editor",   "Mail",
                                        "Chat",   "Browser", "Disk",  "Backup", "Terminal", "Notes",
                                        "Paint",  "Game",    "Chess", "Maps"};
    static const char *const icons[] = {"folder",
                                        "web-browser",
                                        "text-x-generic",
                                        "utilities-terminal",
                                        "accessories-calculator",
                                        "audio-x-generic",
                                        "image-x-generic",
                                        "video-x-generic"};
    QDir().mkpath(folder);
    // GIO lists an entry only when the program of its Exec is there.
    const QString bin = folder + QLatin1String("/../bin");
    QDir().mkpath(bin);
    qputenv("PATH", (bin + u':' + qEnvironmentVariable("PATH")).toUtf8());
    for (int i = 0; i < count; ++i) {
        QFile::link(QStringLiteral("/bin/true"),
                    QStringLiteral("%1/example-app-%2").arg(bin).arg(i));
        const QByteArray a = words[i % 16];
        const QByteArray b = words[(i / 16) % 16];
        QFile file(QStringLiteral("%1/org.example.App%2.desktop").arg(folder).arg(i));
        file.open(QIODevice::WriteOnly);
        file.write("[Desktop Entry]\nType=Application\nName=" + a + " " + b + " " +
                   QByteArray::number(i) + "\nName[es]=" + b + " " + a + " " +
                   QByteArray::number(i) + "\nGenericName=" + a + " Tool\nKeywords=" + b + ";" + a +
                   ";tool" + QByteArray::number(i % 100) + ";\nExec=example-app-" +
                   QByteArray::number(i) + " %F\nIcon=" + icons[i % 8] +
                   "\nComment=An application of the benchmark\n");
    }
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

double medianBusy(const Figures &f)
{
    QList<double> busy;
    for (const Key &key : f.keys)
        busy.append(key.busyMs);
    return median(busy);
}

void print(const char *name, const Figures &f)
{
    QList<double> busy;
    QList<double> longest;
    QList<double> answers;
    const Key *worst = &f.keys.first();
    for (const Key &key : f.keys) {
        busy.append(key.busyMs);
        longest.append(key.longestMs);
        if (key.answerMs >= 0)
            answers.append(key.answerMs);
        if (key.longestMs > worst->longestMs)
            worst = &key;
    }
    std::printf("  %-26s busy median %5.2f max %5.2f ms   longest event median %5.2f max %6.2f ms"
                " (of it processor %5.2f)   first showing: busy %5.2f, longest %5.2f ms\n",
                name, median(busy), *std::max_element(busy.begin(), busy.end()), median(longest),
                worst->longestMs, worst->longestCpuMs, f.firstShowing.busyMs,
                f.firstShowing.longestMs);
    if (!answers.isEmpty())
        std::printf("  %-26s the calculator's answer after the key: median %5.2f max %5.2f ms"
                    " (%d keys answered; target: within a frame, 16.7 ms)\n",
                    "", median(answers), *std::max_element(answers.begin(), answers.end()),
                    int(answers.size()));
}

// `count` empty files in a tree of `name` under `home`, with words in their
// names, and a plocate database of it; the database's path.
QString indexedTree(const QString &home, const QString &scratch, int count)
{
    static const char *const words[] = {"music",  "photo",  "report", "invoice", "notes",  "draft",
                                        "backup", "travel", "budget", "letter",  "thesis", "slides",
                                        "recipe", "garden", "school", "taxes"};
    const QString tree = home + QLatin1String("/Archive");
    for (int folder = 0; folder * 1000 < count; ++folder) {
        const QString dir =
            QStringLiteral("%1/%2-%3").arg(tree, QLatin1String(words[folder % 16])).arg(folder);
        QDir().mkpath(dir);
        for (int i = folder * 1000; i < std::min(count, (folder + 1) * 1000); ++i) {
            const QByteArray path = QFile::encodeName(
                QStringLiteral("%1/%2-%3-%4.txt")
                    .arg(dir, QLatin1String(words[i % 16]), QLatin1String(words[(i / 16) % 16]))
                    .arg(i));
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            if (fd >= 0)
                ::close(fd);
        }
    }
    const QString database = scratch + QLatin1String("/plocate.db");
    QProcess updatedb;
    updatedb.start(QStringLiteral("updatedb"),
                   {QStringLiteral("-o"), database, QStringLiteral("-U"), tree,
                    QStringLiteral("-l"), QStringLiteral("0")});
    if (!updatedb.waitForFinished(600000) || updatedb.exitCode() != 0) {
        std::printf("no file index: updatedb failed (%s)\n",
                    updatedb.readAllStandardError().constData());
        return {};
    }
    return database;
}

// A recently-used.xbel of `count` documents, as GTK writes it, in `dataHome`.
void writeRecentDocuments(const QString &dataHome, const QString &home, int count)
{
    QDir().mkpath(dataHome);
    QFile file(dataHome + QLatin1String("/recently-used.xbel"));
    file.open(QIODevice::WriteOnly);
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\" "
               "xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\" "
               "xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n");
    for (int i = 0; i < count; ++i) {
        const QByteArray when = QByteArray("2026-01-") +
                                QByteArray::number(1 + i % 28).rightJustified(2, '0') +
                                "T10:" + QByteArray::number(i % 60).rightJustified(2, '0') + ":00Z";
        file.write("  <bookmark href=\"file://" + QFile::encodeName(home) + "/Music/track-" +
                   QByteArray::number(i) + ".ogg\" added=\"" + when + "\" modified=\"" + when +
                   "\" visited=\"" + when +
                   "\">\n    <info><metadata owner=\"http://freedesktop.org\"><mime:mime-type "
                   "type=\"audio/x-vorbis+ogg\"/><bookmark:applications><bookmark:application "
                   "name=\"Music\" exec=\"&apos;player %u&apos;\" modified=\"" +
                   when +
                   "\" count=\"1\"/></bookmark:applications></metadata></info>\n  </bookmark>\n");
    }
    file.write("</xbel>\n");
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen unless told otherwise (scripts/x-session.sh runs it on X11).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int entries = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    const int recentEntries = argc > 2 ? QByteArray(argv[2]).toInt() : 10000;
    const int applications = argc > 3 ? QByteArray(argv[3]).toInt() : 2000;
    const int indexedFiles = argc > 4 ? QByteArray(argv[4]).toInt() : 500000;
    const int recentDocuments = argc > 5 ? QByteArray(argv[5]).toInt() : 1000;
    // The generated applications, and the system's icon themes, before GIO
    // reads the XDG folders.
    QTemporaryDir data;
    writeEntries(data.filePath(QStringLiteral("applications")), applications);
    qputenv("XDG_DATA_DIRS", (data.path() + QLatin1String(":/usr/share")).toUtf8());
    // The file index answers for the home folder only: a home of the bench's.
    const QString home = data.filePath(QStringLiteral("user"));
    QDir().mkpath(home);
    qputenv("HOME", home.toUtf8());
    const Sources before{QString(), data.filePath(QStringLiteral("data-before")), false};
    QDir().mkpath(before.documentsHome);
    Sources all{indexedTree(home, data.path(), indexedFiles),
                data.filePath(QStringLiteral("data-all")), false};
    writeRecentDocuments(all.documentsHome, home, recentDocuments);
    qputenv("XDG_DATA_HOME", before.documentsHome.toUtf8());
    TimedApplication app(argc, argv);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));

    // The index: read on its own thread; what it holds.
    const size_t heapBefore = mallinfo2().uordblks;
    QElapsedTimer reading;
    reading.start();
    const auto index = quillfare::ApplicationIndex::instance().listNow(std::chrono::minutes(2));
    const double readMs = double(reading.nsecsElapsed()) / 1e6;
    QCoreApplication::sendPostedEvents(); // the window thread takes the list
    const size_t heapAfter = mallinfo2().uordblks;

    QTemporaryDir big;
    QTemporaryDir small;
    for (int i = 0; i < entries; ++i)
        QFile(big.filePath(QStringLiteral("entry-%1.txt").arg(i, 6, 10, QChar(u'0'))))
            .open(QIODevice::WriteOnly);
    for (int i = 0; i < 10; ++i)
        QFile(small.filePath(QStringLiteral("entry-%1.txt").arg(i, 6, 10, QChar(u'0'))))
            .open(QIODevice::WriteOnly);
    QStringList recent;
    for (int i = 0; i < recentEntries; ++i)
        recent.append(QStringLiteral("https://example.org/page-%1").arg(i, 6, 10, QChar(u'0')));

    const int runs = 5;
    const QString path = QStringLiteral("/entry-0123");
    const Figures few = typeInto(app, small.path(), path, {}, runs, before);
    const Figures many = typeInto(app, big.path(), path, {}, runs, before);
    const Figures address =
        typeInto(app, QStringLiteral("https:"), QStringLiteral("//example.org/page-0012"), recent,
                 runs, before);
    // Every source on: recent targets of all kinds, the applications, the catalogue.
    QStringList mixed;
    for (int i = 0; i < recentEntries; ++i) {
        mixed.append(i % 3 == 0   ? QStringLiteral("https://example.org/music/page-%1").arg(i)
                     : i % 3 == 1 ? QStringLiteral("/home/user/Documents/notes-%1.txt").arg(i)
                                  : QStringLiteral("photo-tool-%1").arg(i));
    }
    // The baseline: the sources the field always had, no calculator yet.
    const Figures wordsBefore =
        typeInto(app, QString(), QStringLiteral("music"), mixed, runs, before);
    const Figures typoBefore =
        typeInto(app, QString(), QStringLiteral("tetminal"), mixed, runs, before);
    // The calculator too, loaded as the window's first showing loads it.
    quillfare::Calculator::instance().load();
    quillfare::Calculator::instance().answerNow(QStringLiteral("1+1"), std::chrono::seconds(30));
    const Figures words = typeInto(app, QString(), QStringLiteral("music"), mixed, runs, all);
    const Figures typo = typeInto(app, QString(), QStringLiteral("tetminal"), mixed, runs, all);
    Sources calculating = all;
    calculating.calculation = true;
    const Figures sum =
        typeInto(app, QString(), QStringLiteral("12*(3+4)"), mixed, runs, calculating);
    const Figures conversion =
        typeInto(app, QString(), QStringLiteral("10 km to mi"), mixed, runs, calculating);
    std::printf("the window thread per keystroke until its completions are shown and painted, "
                "%d runs\n",
                runs);
    print("path, folder of 10", few);
    print(qPrintable(QStringLiteral("path, folder of %L1").arg(entries)), many);
    print(qPrintable(QStringLiteral("address, %L1 recent").arg(recentEntries)), address);
    print("word, sources before", wordsBefore);
    print("word with a typo, before", typoBefore);
    print("word, all sources", words);
    std::printf("  %-26s paths the file index gave at the last key: %d\n", "", words.indexedRows);
    print("word with a typo, all", typo);
    print("a sum, all sources", sum);
    print("a conversion, all sources", conversion);
    std::printf("  (sources before: %d applications, %d recent targets, the whole catalogue;"
                " all: those, the calculator, a file index of %d paths%s and %d recent"
                " documents; target: at most 16 ms per key)\n",
                int(index->size()), recentEntries, indexedFiles,
                all.database.isEmpty() ? " (not made)" : "", recentDocuments);
    std::printf("  busy median per key, all sources / before: word %.2f / %.2f ms (%.2f),"
                " word with a typo %.2f / %.2f ms (%.2f)\n",
                medianBusy(words), medianBusy(wordsBefore),
                medianBusy(words) / medianBusy(wordsBefore), medianBusy(typo),
                medianBusy(typoBefore), medianBusy(typo) / medianBusy(typoBefore));
    std::printf("the applications' index: %d entries read in %.1f ms off the window's thread;"
                " the list holds %.2f MiB, the heap grew by %.2f MiB (GIO's own caches"
                " included; target: at most 3 MiB)\n",
                int(index->size()), readMs, double(index->bytes()) / 1048576.0,
                double(heapAfter - heapBefore) / 1048576.0);
    return 0;
}
