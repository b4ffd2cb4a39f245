#include "childprocess.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <unistd.h>

QProcess *startChild(const QStringList &args, ChildLimits limits, QObject *parent)
{
    auto *child = new QProcess(parent);
    child->setProgram(QCoreApplication::applicationFilePath());
    // The child drops to nobody itself, once started: nobody may not be able to
    // reach this program's folder (a build inside a private temporary folder).
    const bool asNobody = limits.unprivileged && ::geteuid() == 0;
    child->setArguments(
        QStringList{asNobody ? QStringLiteral("--child-as-nobody") : QStringLiteral("--child")} +
        args);
    child->setChildProcessModifier([limits] {
        if (limits.maxFileSize != RLIM_INFINITY) {
            ::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails instead of killing
            const rlimit limit{limits.maxFileSize, limits.maxFileSize};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
    });
    child->start();
    return child;
}

ChildResult runChild(const QStringList &args, ChildLimits limits)
{
    std::unique_ptr<QProcess> child(startChild(args, limits));
    if (!child->waitForFinished(60000))
        child->kill();
    return {child->exitStatus() == QProcess::NormalExit ? child->exitCode() : -1,
            QString::fromUtf8(child->readAllStandardOutput())};
}

void handToChild(const QString &path)
{
    if (::geteuid() == 0 && ::chown(QFile::encodeName(path).constData(), nobody, nobody) != 0)
        qFatal("cannot hand %s to the unprivileged user", qPrintable(path));
}

ChildFolders::ChildFolders()
{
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
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            return 99;
        return childMain(args.mid(2));
    }
    if (args.value(1) == u"--child")
        return childMain(args.mid(2));
    return -1;
}
