#include "opendecision.h"

#include "workingfolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace quillfare {
namespace {

OpenPlan fail(int code)
{
    OpenPlan plan;
    plan.kind = OpenPlan::Fail;
    plan.failCode = code;
    return plan;
}

OpenPlan opener(const QString &target)
{
    OpenPlan plan;
    plan.kind = OpenPlan::Opener;
    plan.argument = target.startsWith(u'-') ? QLatin1String("./") + target : target;
    return plan;
}

OpenPlan program(const QString &path, const QString &argv0)
{
    OpenPlan plan;
    plan.kind = OpenPlan::Program;
    plan.program = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    plan.argument = argv0;
    return plan;
}

int missingResult(const QString &target)
{
    // A missing folder on the way is "path not found"; a missing last part "file not found".
    const qsizetype slash = target.lastIndexOf(u'/');
    if (slash <= 0)
        return ShellResult::FileNotFound;
    struct stat info
    {
    };
    const QByteArray parent = QFile::encodeName(target.left(slash));
    if (::stat(parent.constData(), &info) == 0)
        return S_ISDIR(info.st_mode) ? ShellResult::FileNotFound : ShellResult::PathNotFound;
    return errno == EACCES ? ShellResult::AccessDenied : ShellResult::PathNotFound;
}

} // namespace

OpenPlan planOpen(const QString &verb, const QString &target)
{
    if (!verb.isEmpty() && verb.compare(QLatin1String("open"), Qt::CaseInsensitive) != 0)
        return fail(ShellResult::NoAssociation);
    if (target.isEmpty())
        return fail(ShellResult::FileNotFound);
    if (!verb.isEmpty() &&
        target.compare(QLatin1String("Explorer.exe"), Qt::CaseInsensitive) == 0) {
        OpenPlan plan;
        plan.kind = OpenPlan::FileManager;
        return plan;
    }

    const bool bare = !target.contains(u'/');
    if (bare && !hasUrlScheme(target)) {
        const QString found = QStandardPaths::findExecutable(target);
        if (!found.isEmpty())
            return program(found, target);
    }

    const QByteArray path = QFile::encodeName(target);
    struct stat info
    {
    };
    if (::stat(path.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return opener(target);
        if (S_ISREG(info.st_mode) && ::access(path.constData(), X_OK) == 0)
            return program(target, target);
        if (::access(path.constData(), R_OK) != 0)
            return fail(ShellResult::AccessDenied);
        return opener(target);
    }
    const int error = errno;
    if (hasUrlScheme(target))
        return opener(target);
    switch (error) {
    case EACCES:
        return fail(ShellResult::AccessDenied);
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
        return fail(ShellResult::PathNotFound);
    default:
        return fail(missingResult(target));
    }
}

int openerExitResult(int exitCode)
{
    switch (exitCode) {
    case 0:
        return ShellResult::Accepted;
    case 2:
        return ShellResult::FileNotFound;
    default:
        return ShellResult::NoAssociation;
    }
}

int startFailureResult(int error, bool inFolder)
{
    if (error == EACCES || error == EPERM)
        return ShellResult::AccessDenied;
    if (inFolder || error == ENOTDIR)
        return ShellResult::PathNotFound;
    return ShellResult::FileNotFound;
}

} // namespace quillfare
