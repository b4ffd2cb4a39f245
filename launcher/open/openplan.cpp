/*
 * Sorts a text into a plan by asking PATH and the file system, and translates start errors into
 * classic codes. planOpen() settles the verb, the file manager and bare program names, then leaves
 * the rest to planPath(), where an existing file wins over a reading as an address. Nothing is
 * opened here, so the files may still change before the plan is carried out.
 */
#include "openplan.h"

#include "urlscheme.h"
#include "workingfolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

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

OpenPlan handOver(OpenPlan::Kind kind, const QString &argument)
{
    OpenPlan plan;
    plan.kind = kind;
    plan.argument = argument;
    return plan;
}

QString absolute(const QString &path)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

// The path is made absolute because the working folder is entered before the program is executed,
// and a relative path would then be looked up there. argv0 keeps the name as given.
OpenPlan program(const QString &path, const QString &argv0)
{
    OpenPlan plan;
    plan.kind = OpenPlan::Program;
    plan.program = absolute(path);
    plan.argument = argv0;
    return plan;
}

int missingResult(const QString &target)
{
    // A missing folder on the way is "path not found"; a missing last part "file not found".
    const qsizetype slash = target.lastIndexOf(u'/');
    // With no slash, or only a leading one, the parent is the current folder or the root, so only
    // the last part can be missing.
    if (slash <= 0)
        return ShellResult::FileNotFound;
    struct stat info
    {
    };
    const QByteArray parent = QFile::encodeName(target.left(slash));
    // For "/tmp/none/a.txt" the parent "/tmp/none" is missing, which gives 3; for "/tmp/a.txt" it
    // is there, which gives 2.
    if (::stat(parent.constData(), &info) == 0)
        return S_ISDIR(info.st_mode) ? ShellResult::FileNotFound : ShellResult::PathNotFound;
    return errno == EACCES ? ShellResult::AccessDenied : ShellResult::PathNotFound;
}

// A path that exists or not, named by the user or by a "file:" address.
OpenPlan planPath(const QString &target, bool isAddress)
{
    const QByteArray path = QFile::encodeName(target);
    struct stat info
    {
    };
    if (::stat(path.constData(), &info) == 0) {
        // Folders are tested before the execute check, since on a folder that permission means it
        // may be entered.
        if (S_ISDIR(info.st_mode))
            return handOver(OpenPlan::Document, absolute(target));
        if (S_ISREG(info.st_mode) && ::access(path.constData(), X_OK) == 0)
            return program(target, target);
        if (::access(path.constData(), R_OK) != 0)
            return fail(ShellResult::AccessDenied);
        return handOver(OpenPlan::Document, absolute(target));
    }
    // errno is saved at once, because the calls that follow may change it.
    const int error = errno;
    // A path taken from a "file:" address is never read as an address a second time.
    if (!isAddress && hasUrlScheme(target))
        return handOver(OpenPlan::Address, target);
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

} // namespace

OpenPlan planOpen(const QString &verb, const QString &typed)
{
    if (!verb.isEmpty() && verb.compare(QLatin1String("open"), Qt::CaseInsensitive) != 0)
        return fail(ShellResult::NoAssociation);
    if (typed.isEmpty())
        return fail(ShellResult::FileNotFound);
    // This name is special only with an explicit "open"; with an empty verb it goes through the
    // ordinary rules.
    if (!verb.isEmpty() && typed.compare(QLatin1String("Explorer.exe"), Qt::CaseInsensitive) == 0)
        return handOver(OpenPlan::FileManager, {});

    const QString target = expandHome(typed);
    const bool bare = !target.contains(u'/');
    if (bare && !hasUrlScheme(target)) {
        const QString found = QStandardPaths::findExecutable(target);
        if (!found.isEmpty())
            return program(found, target);
    }
    if (target.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(target);
        if (url.isValid() && url.isLocalFile())
            return planPath(url.toLocalFile(), true);
        return fail(ShellResult::FileNotFound);
    }
    return planPath(target, false);
}

int startFailureResult(int error, bool inFolder)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return ShellResult::AccessDenied;
    case ENOEXEC:
    case ELIBBAD:
    case EINVAL: // an ELF interpreter that is not one
    case EISDIR:
        return ShellResult::BadFormat;
    case ENOMEM:
    case EAGAIN:
    case E2BIG:
    case EMFILE:
    case ENFILE:
        return ShellResult::OutOfMemory;
    case ETXTBSY:
        return ShellResult::SharingViolation;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
        return ShellResult::PathNotFound;
    default:
        // ENOENT lands here and gives 3 for a working folder, 2 for a program.
        return inFolder ? ShellResult::PathNotFound : ShellResult::FileNotFound;
    }
}

} // namespace quillfare
