// One running copy per settings file: a second start hands over to the first
// and ends; copies of other settings files run beside it; starts made at the
// same moment leave one running; a killed copy, what it leaves behind and
// what it started never stop the next start. Children of this test play the
// copies (see main()).
#include "platform/singleinstance.h"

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

// A copy in a child process: "hold <settings> <folder> [<program to start>]".
// It says its outcome; the running one answers later starts (saying "shown
// <token>" for each) and, if asked, starts a program of its own first.
int childMain(const QStringList &args)
{
    SingleInstance instance(args.value(1), args.value(2));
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
    if (!args.value(3).isEmpty()) {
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
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.value(1) == u"--child")
        return childMain(args.mid(2));
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
