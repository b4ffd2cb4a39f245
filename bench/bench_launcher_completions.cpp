// Time the window's thread spends per keystroke while the text field completes
// a path in a folder of 100,000 entries, against a folder of 10 in the same
// run. A keystroke counts from the key press until the folder's completions
// are shown: the key's own handling plus every stretch the event loop is busy
// meanwhile (the folder itself is read on a thread of its own).
//   build/bench/bench_launcher_completions [entries]
#include "recent/targetcompleter.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using quillfare::TargetCompleter;

namespace {

struct Figures
{
    QList<double> perKeyMs;
    double completionsShown = 0;
};

Figures typeInto(const QString &folder, int runs)
{
    QLineEdit field;
    auto *completer = new TargetCompleter([] { return QStringList(); }, &field);
    field.setCompleter(completer);
    field.show();
    field.activateWindow();
    field.setFocus();

    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    QElapsedTimer awake;
    qint64 busyNs = 0;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&] { awake.start(); });
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&] {
        if (awake.isValid())
            busyNs += awake.nsecsElapsed();
        awake.invalidate();
    });

    Figures figures;
    const QString typed = QStringLiteral("/entry-0123");
    for (int run = 0; run < runs; ++run) {
        field.setText(folder);
        for (const QChar c : typed) {
            bool done = false;
            QEventLoop loop;
            const auto connection =
                QObject::connect(completer, &TargetCompleter::offered, [&](bool complete) {
                    if (complete) {
                        done = true;
                        loop.quit();
                    }
                });
            QElapsedTimer key;
            key.start();
            QTest::keyClick(&field, c.toLatin1());
            const qint64 keyNs = key.nsecsElapsed();
            busyNs = 0;
            if (!done) {
                QTimer::singleShot(30000, &loop, &QEventLoop::quit);
                loop.exec();
            }
            QObject::disconnect(connection);
            figures.perKeyMs.append(double(keyNs + busyNs) / 1e6);
            if (completer->completionModel()->rowCount() > 0)
                ++figures.completionsShown;
        }
    }
    return figures;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int entries = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;

    QTemporaryDir big;
    QTemporaryDir small;
    for (int i = 0; i < entries; ++i)
        QFile(big.filePath(QStringLiteral("entry-%1.txt").arg(i, 6, 10, QChar(u'0'))))
            .open(QIODevice::WriteOnly);
    for (int i = 0; i < 10; ++i)
        QFile(small.filePath(QStringLiteral("entry-%1.txt").arg(i, 6, 10, QChar(u'0'))))
            .open(QIODevice::WriteOnly);

    const int runs = 5;
    typeInto(small.path(), 1); // warm-up
    const Figures few = typeInto(small.path(), runs);
    const Figures many = typeInto(big.path(), runs);
    std::printf("window thread busy per keystroke until completions show, %d keys each\n",
                int(many.perKeyMs.size()));
    for (const auto &[name, f] :
         {std::pair{"10 entries", few}, std::pair{"100,000 entries", many}}) {
        std::printf("  %-16s median %6.2f ms   max %6.2f ms\n", name, median(f.perKeyMs),
                    *std::max_element(f.perKeyMs.begin(), f.perKeyMs.end()));
    }
    std::printf("  (%d entries in the big folder; target: at most 16 ms per key)\n", entries);
    return 0;
}
