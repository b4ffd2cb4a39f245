// One running copy per settings file: a second start hands over to the first
// and ends; copies of other settings files run beside it; starts made at the
// same moment leave one running; a killed copy, what it leaves behind and
// what it started never stop the next start. Children of this test play the
// copies (see main()).
#include "childprocess.h"
#include "singleinstance.h"
#include "testfiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace quillfare;
using Outcome = SingleInstance::Outcome;

namespace {

const char *outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Running:
        return "running";
    case Outcome::HandedOver:
        return "handed-over";
    case Outcome::NoAnswer:
        return "no-answer";
    }
    return "?";
}

RuntimePlaces placesFrom(const QStringList &args)
{
    return {args.value(0), args.value(1), args.value(2), args.value(3)};
}

// A copy in a child process: "hold <settings> <folder> [<program to start>]",
// or "hold-in <settings> <runtime> <tmp> <cache> <machine>" for the folder
// chosen among those places. It says its outcome; the running one answers
// later starts (saying "shown <token>" for each) and, if asked, starts a
// program of its own first. "mkdir <folder>" and "link <target> <name>" make
// what another user puts in the way.
int childMain(const QStringList &args)
{
    if (args.value(0) == u"mkdir")
        return ::mkdir(QFile::encodeName(args.value(1)).constData(), 0700) == 0 ? 0 : 1;
    if (args.value(0) == u"link")
        return QFile::link(args.value(1), args.value(2)) ? 0 : 1;
    QString folder = args.value(2);
    if (args.value(0) == u"hold-in") {
        folder = privateRuntimeFolder(placesFrom(args.mid(2)));
        std::printf("folder %s\n", qPrintable(folder));
    }
    SingleInstance instance(args.value(1), folder);
    const Outcome outcome = instance.start(QByteArray("token-") + QByteArray::number(getpid()));
    std::printf("%s\n", outcomeName(outcome));
    std::fflush(stdout);
    if (outcome != Outcome::Running)
        return 0;
    QObject::connect(&instance, &SingleInstance::showRequested, [](const QByteArray &token) {
        std::printf("shown %s\n", token.constData());
        std::fflush(stdout);
    });
    if (!instance.listen())
        return 3;
    if (args.value(0) == u"hold" && !args.value(3).isEmpty()) {
        qint64 pid = 0;
        if (!QProcess::startDetached(args.value(3), {QStringLiteral("60")}, QString(), &pid))
            return 4;
        std::printf("started %lld\n", pid);
        std::fflush(stdout);
    }
    std::printf("listening\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

QStringList linesOf(QProcess &process)
{
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_runtime;
    std::vector<std::unique_ptr<QProcess>> m_children;

    QString settings(const QString &name = QStringLiteral("Quillfare.ini"))
    {
        return m_dir.filePath(QStringLiteral("program/") + name);
    }

    QProcess *startCopy(const QString &settingsPath, const QString &program = QString())
    {
        auto child = std::make_unique<QProcess>();
        child->setProgram(QCoreApplication::applicationFilePath());
        QStringList args{QStringLiteral("--child"), QStringLiteral("hold"), settingsPath,
                         m_runtime};
        if (!program.isEmpty())
            args.append(program);
        child->setArguments(args);
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start();
        m_children.push_back(std::move(child));
        return m_children.back().get();
    }

    // Waits for a line from a child; the lines before it are kept in *seen.
    static bool waitForLine(QProcess *child, const QString &line, QStringList *seen,
                            int timeout = 20000)
    {
        QDeadlineTimer deadline(timeout);
        while (!deadline.hasExpired()) {
            *seen += linesOf(*child);
            if (seen->contains(line))
                return true;
            if (child->state() == QProcess::NotRunning && !child->bytesAvailable())
                return false;
            child->waitForReadyRead(100);
        }
        return false;
    }

    // A second start of the same copy, made on a thread of its own while this
    // one answers: its outcome, and the tokens the running copy was handed.
    std::pair<Outcome, QList<QByteArray>> secondStart(const QByteArray &token)
    {
        SingleInstance first(settings(), m_runtime);
        if (first.start() != Outcome::Running || !first.listen())
            return {Outcome::NoAnswer, {}};
        QList<QByteArray> shown;
        connect(&first, &SingleInstance::showRequested,
                [&shown](const QByteArray &handed) { shown.append(handed); });
        std::atomic<int> outcome{-1};
        std::thread second([&] {
            SingleInstance instance(settings(), m_runtime);
            outcome = int(instance.start(token));
        });
        QDeadlineTimer deadline(20000);
        while (outcome == -1 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        second.join();
        return {Outcome(outcome.load()), shown};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("program"))));
        m_runtime = m_dir.filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkpath(m_runtime));
        QVERIFY(QFile::setPermissions(m_runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner));
    }

    void cleanup()
    {
        for (auto &child : m_children) {
            child->kill();
            child->waitForFinished();
        }
        m_children.clear();
    }

    void handOver_data()
    {
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<QByteArray>("handed");
        QTest::newRow("startup token")
            << QByteArray("startup-token_TIME123") << QByteArray("startup-token_TIME123");
        QTest::newRow("none") << QByteArray() << QByteArray();
        // A token that is not one short printable word is not handed on.
        QTest::newRow("not a word") << QByteArray("two words\nshow evil") << QByteArray();
        QTest::newRow("too long") << QByteArray(1025, 'x') << QByteArray();
    }

    // A second start of the same copy asks the first to show its window,
    // handing on its activation token, and learns that it did.
    void handOver()
    {
        QFETCH(QByteArray, token);
        QFETCH(QByteArray, handed);
        const auto [outcome, shown] = secondStart(token);
        QCOMPARE(outcome, Outcome::HandedOver);
        QCOMPARE(shown, QList<QByteArray>{handed});
    }

    // Another settings file is another copy; the same file reached through a
    // link to its folder is the same copy.
    void copiesOfOtherSettingsFilesRunSideBySide()
    {
        SingleInstance first(settings(), m_runtime);
        QCOMPARE(first.start(), Outcome::Running);
        SingleInstance other(settings(QStringLiteral("Other.ini")), m_runtime);
        QCOMPARE(other.start(), Outcome::Running);
        QVERIFY(first.lockPath() != other.lockPath());

        const QString link = m_dir.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("program")), link));
        SingleInstance throughLink(link + QStringLiteral("/Quillfare.ini"), m_runtime);
        QCOMPARE(throughLink.lockPath(), first.lockPath());
        QFile::remove(link);
    }

    // A copy that holds the place but never answers: the later start gives up
    // after its patience instead of starting a second copy.
    void holderThatNeverAnswers()
    {
        SingleInstance probe(settings(), m_runtime);
        const int fd = ::open(QFile::encodeName(probe.lockPath()).constData(),
                              O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(probe.start(QByteArray(), std::chrono::milliseconds(400)), Outcome::NoAnswer);
        QVERIFY(timer.elapsed() >= 400);
        ::close(fd);
        QCOMPARE(probe.start(), Outcome::Running);
    }

    // A socket left behind by a copy that is gone does not stop the next one.
    void staleSocket()
    {
        QString socketPath;
        {
            SingleInstance gone(settings(), m_runtime);
            socketPath = gone.socketPath();
        }
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(socketPath);
        std::memcpy(address.sun_path, name.constData(), name.size());
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        QCOMPARE(::listen(fd, 1), 0);
        ::close(fd); // the file stays, and nobody answers on it
        QVERIFY(QFileInfo::exists(socketPath));

        SingleInstance next(settings(), m_runtime);
        QCOMPARE(next.start(QByteArray(), std::chrono::seconds(5)), Outcome::Running);
        QVERIFY(next.listen());
    }

    // The running copy killed without a chance to clean up, while a program it
    // started runs on: the next start runs.
    void killedCopy()
    {
        QProcess *copy = startCopy(settings(), QStringLiteral("sleep"));
        QStringList seen;
        QVERIFY(waitForLine(copy, QStringLiteral("listening"), &seen));
        QCOMPARE(seen.first(), QStringLiteral("running"));
        const QString started = seen.filter(QStringLiteral("started ")).value(0);
        QVERIFY(!started.isEmpty());
        const pid_t grandchild = started.mid(8).toInt();
        const auto stopGrandchild = qScopeGuard([grandchild] { ::kill(grandchild, SIGKILL); });

        // While it runs, a start hands over to it.
        QProcess *later = startCopy(settings());
        QStringList laterSeen;
        QVERIFY(waitForLine(later, QStringLiteral("handed-over"), &laterSeen));
        QVERIFY(waitForLine(copy, QStringLiteral("shown token-%1").arg(later->processId()), &seen));

        ::kill(pid_t(copy->processId()), SIGKILL);
        QVERIFY(copy->waitForFinished());
        QCOMPARE(::kill(grandchild, 0), 0); // what it started still runs
        SingleInstance next(settings(), m_runtime);
        QCOMPARE(next.start(QByteArray(), std::chrono::seconds(5)), Outcome::Running);
        QVERIFY(next.listen());
    }

    // Starts made at the same moment: exactly one runs, every other hands over to it.
    void simultaneousStarts()
    {
        constexpr int copies = 5;
        QList<QProcess *> started;
        QHash<QProcess *, qint64> pids;
        for (int i = 0; i < copies; ++i)
            started.append(startCopy(settings()));
        for (QProcess *child : std::as_const(started)) {
            QVERIFY(child->waitForStarted());
            pids[child] = child->processId();
        }
        int running = 0, handedOver = 0;
        QProcess *runner = nullptr;
        QHash<QProcess *, QStringList> seen;
        QDeadlineTimer deadline(60000);
        while (running + handedOver < copies && !deadline.hasExpired()) {
            for (QProcess *child : std::as_const(started)) {
                if (!seen[child].isEmpty())
                    continue;
                child->waitForReadyRead(50);
                seen[child] += linesOf(*child);
                if (seen[child].value(0) == u"running") {
                    ++running;
                    runner = child;
                } else if (seen[child].value(0) == u"handed-over") {
                    ++handedOver;
                }
            }
        }
        QCOMPARE(running, 1);
        QCOMPARE(handedOver, copies - 1);
        for (QProcess *child : std::as_const(started)) {
            if (child == runner)
                continue;
            QVERIFY(child->waitForFinished());
            QCOMPARE(child->exitCode(), 0);
            QVERIFY(waitForLine(runner, QStringLiteral("shown token-%1").arg(pids[child]),
                                &seen[runner]));
        }
    }

    void runtimeFolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("used");
        QTest::newRow("private folder") << "private" << true;
        QTest::newRow("open to others") << "open" << false;
        QTest::newRow("link to a private folder") << "link" << false;
        QTest::newRow("relative") << "relative" << false;
        QTest::newRow("unset") << "unset" << false;
        if (::geteuid() == 0)
            QTest::newRow("another user's") << "foreign" << false;
    }

    // XDG_RUNTIME_DIR when it is ours and private; else a private folder in /tmp.
    void runtimeFolder()
    {
        QFETCH(QString, kind);
        QFETCH(bool, used);
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        const auto restore = qScopeGuard([&saved] { qputenv("XDG_RUNTIME_DIR", saved); });
        const QString folder = m_dir.filePath(QStringLiteral("runtime-") + kind);
        QVERIFY(QDir().mkpath(folder));
        ::chmod(QFile::encodeName(folder).constData(), kind == u"open" ? 0755 : 0700);
        QString value = folder;
        if (kind == u"link") {
            value = folder + QStringLiteral("-link");
            QVERIFY(QFile::link(folder, value));
        } else if (kind == u"relative") {
            value = QStringLiteral("run/user");
        } else if (kind == u"foreign") {
            QCOMPARE(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
        }
        if (kind == u"unset")
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(value));

        const QString chosen = privateRuntimeFolder();
        if (used) {
            QCOMPARE(chosen, folder);
            return;
        }
        QCOMPARE(chosen, QStringLiteral("/tmp/quillfare-%1").arg(::geteuid()));
        struct stat info
        {
        };
        QCOMPARE(::lstat(QFile::encodeName(chosen).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_mode & 0777, 0700u);
        QCOMPARE(info.st_uid, ::geteuid());
    }

    void fallbackPlaces_data()
    {
        QTest::addColumn<QString>("runtime"); // private, too long, open, unset
        QTest::addColumn<QString>("tmp");     // what is at <tmp>/quillfare-<uid>: none, ours,
                                              // another user's, link, file; or "too long"
        QTest::addColumn<bool>("cache");      // a cache folder is known
        QTest::addColumn<QString>("chosen");  // runtime, tmp, cache, none
        QTest::newRow("runtime folder") << "private"
                                        << "none" << true << "runtime";
        QTest::newRow("runtime folder too long for a socket") << "too long"
                                                              << "none" << true << "tmp";
        QTest::newRow("runtime folder open to others") << "open"
                                                       << "ours" << true << "tmp";
        QTest::newRow("link in /tmp") << "unset"
                                      << "link" << true << "cache";
        QTest::newRow("file in /tmp") << "unset"
                                      << "file" << true << "cache";
        QTest::newRow("/tmp too long as well") << "too long"
                                               << "too long" << true << "cache";
        QTest::newRow("nowhere") << "unset"
                                 << "file" << false << "none";
        if (::geteuid() == 0)
            QTest::newRow("another user's in /tmp") << "unset"
                                                    << "another user's" << true << "cache";
    }

    // Where the lock and the socket go when the usual places will not do: the
    // next place that is private and short enough, and none at all only when
    // none is.
    void fallbackPlaces()
    {
        QFETCH(QString, runtime);
        QFETCH(QString, tmp);
        QFETCH(bool, cache);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        const QString longPart(80, u'l');
        RuntimePlaces places;
        places.machineName = QStringLiteral("host/one");
        places.runtimeDir = dir.filePath(runtime == u"too long" ? longPart : QStringLiteral("run"));
        if (runtime != u"unset") {
            QVERIFY(QDir().mkpath(places.runtimeDir));
            ::chmod(QFile::encodeName(places.runtimeDir).constData(),
                    runtime == u"open" ? 0755 : 0700);
        } else {
            places.runtimeDir.clear();
        }
        places.tmp = dir.filePath(tmp == u"too long" ? longPart + QStringLiteral("/tmp")
                                                     : QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(places.tmp));
        ::chmod(QFile::encodeName(places.tmp).constData(), 01777);
        const QString inTmp = places.tmp + QStringLiteral("/quillfare-%1").arg(::geteuid());
        if (tmp == u"ours" || tmp == u"another user's") {
            QVERIFY(QDir().mkdir(inTmp));
            ::chmod(QFile::encodeName(inTmp).constData(), 0700);
            if (tmp == u"another user's")
                handToChild(inTmp);
        } else if (tmp == u"link") {
            const QString mine = dir.filePath(QStringLiteral("mine"));
            QVERIFY(QDir().mkdir(mine));
            ::chmod(QFile::encodeName(mine).constData(), 0700);
            QVERIFY(QFile::link(mine, inTmp));
        } else if (tmp == u"file") {
            writeBytes(inTmp, "");
        }
        if (cache)
            places.cacheHome = dir.filePath(QStringLiteral("home/.cache"));

        const QHash<QString, QString> expected{
            {QStringLiteral("runtime"), places.runtimeDir},
            {QStringLiteral("tmp"), inTmp},
            {QStringLiteral("cache"), places.cacheHome + QStringLiteral("/quillfare-host_one")},
            {QStringLiteral("none"), QString()}};
        const QString folder = privateRuntimeFolder(places);
        QCOMPARE(folder, expected.value(chosen));
        if (folder.isEmpty())
            return;
        struct stat info = {};
        QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_mode & 0777, 0700u);
        QCOMPARE(info.st_uid, ::geteuid());
        SingleInstance instance(settings(), folder);
        QCOMPARE(instance.start(), Outcome::Running);
        QCOMPARE(instance.unguardedReason(), QString());
        QVERIFY(instance.listen());
    }

    void otherUserTakesTheTmpName_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("a folder of theirs") << "folder";
        QTest::newRow("a link to a folder of theirs") << "link";
    }

    // Another user makes /tmp/quillfare-<uid> before the user's first start:
    // the user's copies go to a private folder in their cache, and there is
    // still one running copy, not two.
    void otherUserTakesTheTmpName()
    {
        QFETCH(QString, what);
        if (::geteuid() != 0)
            QSKIP("needs root, to run as two users");
        const uid_t user = secondUser();
        ChildFolders folders;
        const QString tmp = folders.next();
        QCOMPARE(::chmod(QFile::encodeName(tmp).constData(), 01777), 0);
        QCOMPARE(::chown(QFile::encodeName(tmp).constData(), 0, 0), 0);
        const QString taken = tmp + QStringLiteral("/quillfare-%1").arg(user);
        if (what == u"folder") {
            QCOMPARE(runChild({QStringLiteral("mkdir"), taken}, {.unprivileged = true}).exitCode,
                     0);
        } else {
            const QString theirs = folders.next() + QStringLiteral("/theirs");
            QCOMPARE(runChild({QStringLiteral("mkdir"), theirs}, {.unprivileged = true}).exitCode,
                     0);
            QCOMPARE(
                runChild({QStringLiteral("link"), theirs, taken}, {.unprivileged = true}).exitCode,
                0);
        }
        const QString home = folders.next();
        handToChild(home, user);
        const QString cache = home + QStringLiteral("/.cache");
        const QString settingsPath = home + QStringLiteral("/Quillfare.ini");
        const QStringList args{QStringLiteral("hold-in"), settingsPath, QString(), tmp, cache,
                               QStringLiteral("machine")};

        QObject owner;
        QProcess *first = startChild(args, {.user = user}, &owner);
        QStringList seen;
        QVERIFY(waitForLine(first, QStringLiteral("listening"), &seen));
        QCOMPARE(seen.value(0), QStringLiteral("folder %1/quillfare-machine").arg(cache));
        QCOMPARE(seen.value(1), QStringLiteral("running"));
        QProcess *second = startChild(args, {.user = user}, &owner);
        QStringList secondSeen;
        QVERIFY(waitForLine(second, QStringLiteral("handed-over"), &secondSeen));
        QVERIFY(
            waitForLine(first, QStringLiteral("shown token-%1").arg(second->processId()), &seen));
        QVERIFY(second->waitForFinished());
        QCOMPARE(second->exitCode(), 0);
        first->kill();
        first->waitForFinished();
    }

    // Callers that connect and say nothing, more of them than the copy takes
    // at once and renewed as they are dropped, hold up no real start: it is
    // handed over as if they were not there.
    void silentFlood()
    {
        QStringList seen;
        QProcess *copy = startCopy(settings());
        QVERIFY(waitForLine(copy, QStringLiteral("listening"), &seen));
        const QByteArray socketPath =
            QFile::encodeName(SingleInstance(settings(), m_runtime).socketPath());
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));

        std::atomic<bool> flooding{true};
        std::atomic<int> open{0};
        std::thread flood([&] {
            std::vector<int> fds;
            while (flooding) {
                // Drop the ones the copy let go, and make up the number.
                std::erase_if(fds, [](int fd) {
                    char byte;
                    if (::recv(fd, &byte, 1, MSG_DONTWAIT) == 0) {
                        ::close(fd);
                        return true;
                    }
                    return false;
                });
                while (fds.size() < 96) {
                    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
                    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address),
                                  sizeof address) != 0) {
                        ::close(fd);
                        break; // the queue is full
                    }
                    fds.push_back(fd);
                }
                open = int(fds.size());
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            for (const int fd : fds)
                ::close(fd);
        });
        const auto stopFlood = qScopeGuard([&] {
            flooding = false;
            flood.join();
        });
        QTRY_VERIFY(open >= 32 + 8);

        // Well within the time a silent caller is given (a silent caller
        // that kept its place would make these wait it out).
        for (int start = 0; start < 3; ++start) {
            const QByteArray token = "flood-" + QByteArray::number(start);
            std::atomic<int> outcome{-1};
            std::thread later([&] {
                SingleInstance instance(settings(), m_runtime);
                outcome = int(instance.start(token, std::chrono::seconds(4)));
            });
            later.join();
            QCOMPARE(Outcome(outcome.load()), Outcome::HandedOver);
            QVERIFY(
                waitForLine(copy, QStringLiteral("shown ") + QString::fromLatin1(token), &seen));
        }
    }

    // Callers by the hundred while the running copy has no descriptor left for
    // them: it waits before it tries again instead of spinning, and answers
    // the next start once they are gone.
    void floodAtTheDescriptorLimit()
    {
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizers' own checks need descriptors (they probe memory
        // through a pipe), which this copy no longer has: they fail there.
        QSKIP("the sanitizers need descriptors of their own at the limit");
#endif
        const QByteArray rules = qgetenv("QT_LOGGING_RULES");
        qputenv("QT_LOGGING_RULES", "quillfare.instance.debug=true");
        QObject owner;
        QProcess *copy =
            startChild({QStringLiteral("hold"), settings(), m_runtime}, {.maxFiles = 24}, &owner);
        qputenv("QT_LOGGING_RULES", rules);
        QStringList seen;
        QVERIFY(waitForLine(copy, QStringLiteral("listening"), &seen));

        const QByteArray socketPath =
            QFile::encodeName(SingleInstance(settings(), m_runtime).socketPath());
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
        std::vector<int> flood;
        const auto closeFlood = qScopeGuard([&flood] {
            for (const int fd : flood)
                ::close(fd);
        });
        // More callers than the copy has descriptors for, so that some wait in
        // the queue (a full queue refuses more until the copy takes some).
        constexpr size_t callers = 24 + 8;
        QDeadlineTimer connecting(20000);
        while (flood.size() < callers && !connecting.hasExpired()) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
                flood.push_back(fd);
            } else {
                ::close(fd);
                QTest::qWait(10);
            }
        }
        QCOMPARE(flood.size(), callers);

        const QString refused = QStringLiteral("cannot take a caller now");
        QString errors;
        QDeadlineTimer deadline(20000);
        while (!errors.contains(refused) && !deadline.hasExpired()) {
            copy->waitForReadyRead(100);
            errors += QString::fromUtf8(copy->readAllStandardError());
        }
        QVERIFY2(errors.contains(refused), qPrintable(errors));
        // A second of it: a copy that spins tries thousands of times.
        const qsizetype before = errors.count(refused);
        QDeadlineTimer second(1000);
        while (!second.hasExpired()) {
            copy->waitForReadyRead(50);
            errors += QString::fromUtf8(copy->readAllStandardError());
        }
        const qsizetype tries = errors.count(refused) - before;
        qInfo("%lld tries in a second at the limit", qint64(tries));
        // Callers wait, so it goes on trying, a few times a second.
        QVERIFY2(tries >= 1 && tries <= 10, qPrintable(QString::number(tries)));

        for (const int fd : flood)
            ::close(fd);
        flood.clear();
        QProcess *later = startCopy(settings());
        QStringList laterSeen;
        QVERIFY(waitForLine(later, QStringLiteral("handed-over"), &laterSeen));
        QVERIFY(waitForLine(copy, QStringLiteral("shown token-%1").arg(later->processId()), &seen));
        copy->kill();
        copy->waitForFinished();
    }
};

int main(int argc, char *argv[])
{
    return testOrChild<TestSingleInstance>(argc, argv, childMain);
}

#include "tst_singleinstance.moc"
