/*
 * Starts the test program again as a child process and, on the child's side, drops its privileges
 * before the child's work begins. The two sides meet in the first argument: startChild picks
 * --child, --child-as-nobody or --child-as with a uid, and runAsChild reads it back, so both must
 * change together. Resource limits are set between fork and exec, so the parent never has them.
 * ChildFolders and handToChild prepare paths that the dropped child can reach and own.
 */
#include "childprocess.h"

#include "safefolder.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

uid_t secondUser()
{
    // Looked up once, so later calls give the same id; with accounts at 60100 and 60101 it is
    // 60102.
    static const uid_t user = [] {
        uid_t candidate = 60100;
        while (::getpwuid(candidate))
            ++candidate;
        return candidate;
    }();
    return user;
}

QProcess *startChild(const QStringList &args, ChildLimits limits, QObject *parent,
                     const QString &program)
{
    auto *child = new QProcess(parent);
    child->setProgram(program.isEmpty() ? QCoreApplication::applicationFilePath() : program);
    // The child drops to nobody itself, once started: nobody may not be able to
    // reach this program's folder (a build inside a private temporary folder).
    const bool root = ::geteuid() == 0;
    QStringList mode{QStringLiteral("--child")};
    // A given user wins over unprivileged: "save f" for user 60100 is started as "--child-as 60100
    // save f".
    if (root && limits.user != 0)
        mode = QStringList{QStringLiteral("--child-as"), QString::number(limits.user)};
    else if (root && limits.unprivileged)
        mode = QStringList{QStringLiteral("--child-as-nobody")};
    child->setArguments(mode + args);
    child->setChildProcessModifier([limits] {
        if (limits.maxFileSize != RLIM_INFINITY) {
            ::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails instead of killing
            // Soft and hard limit are equal, so a child that has dropped root cannot raise it
            // again; the limit outlasts exec.
            const rlimit limit{limits.maxFileSize, limits.maxFileSize};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (limits.maxFiles != RLIM_INFINITY) {
            const rlimit limit{limits.maxFiles, limits.maxFiles};
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
    });
    child->start();
    return child;
}

ChildResult runChild(const QStringList &args, ChildLimits limits, const QString &program)
{
    std::unique_ptr<QProcess> child(startChild(args, limits, nullptr, program));
    if (!child->waitForFinished(60000))
        child->kill();
    return {child->exitStatus() == QProcess::NormalExit ? child->exitCode() : -1,
            QString::fromUtf8(child->readAllStandardOutput()),
            QString::fromUtf8(child->readAllStandardError())};
}

void handToChild(const QString &path, uid_t user)
{
    // lchown changes a link itself, not the file it leads to.
    if (::geteuid() == 0 && ::lchown(QFile::encodeName(path).constData(), user, user) != 0)
        qFatal("cannot hand %s to the unprivileged user", qPrintable(path));
}

namespace {

QString folderTemplate(ChildFolders::Place place)
{
    if (place == ChildFolders::Place::Temporary)
        return QDir::tempPath() + QStringLiteral("/child-XXXXXX");
    const QString base = ::geteuid() == 0 ? QStringLiteral("/var/lib") : safeBase();
    // Where there is none, a template that cannot be made: the folder is invalid.
    return (base.isEmpty() ? QStringLiteral("/nonexistent") : base) +
           QStringLiteral("/.quillfare-test-XXXXXX");
}

} // namespace

ChildFolders::ChildFolders(Place place) : m_dir(folderTemplate(place))
{
    // Others may pass through but not list, which is enough to reach a numbered folder by its
    // path.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                            QFileDevice::ExeOther);
}

QString ChildFolders::next()
{
    const QString folder = m_dir.filePath(QString::number(++m_case));
    QDir().mkpath(folder);
    handToChild(folder);
    return folder;
}

int runAsChild(int (*childMain)(const QStringList &))
{
    const QStringList args = QCoreApplication::arguments();
    if (args.value(1) == u"--child-as-nobody") {
        // The uid goes last: once root is given up, the process may no longer change its groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            return 99;
        return childMain(args.mid(2));
    }
    if (args.value(1) == u"--child-as") {
        const uid_t user = args.value(2).toUInt();
        // A uid that is missing or no number reads as 0 and is refused here.
        if (user == 0 || ::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)
            return 99;
        return childMain(args.mid(3));
    }
    if (args.value(1) == u"--child")
        return childMain(args.mid(2));
    return -1;
}
