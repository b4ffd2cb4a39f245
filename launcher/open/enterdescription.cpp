/*
 * Turns a plan that is already decided into the one line shown for Enter, carrying nothing out.
 * The plan's kind picks the wording. Documents and addresses also need the name of their default
 * handler, and an empty name turns the line into a refusal that says what has no application.
 */
#include "enterdescription.h"

#include "defaulthandler.h"
#include "urlscheme.h"

#include <QFileInfo>

namespace quillfare {
namespace {

QString kindOfDocument(const QString &path)
{
    const QFileInfo info(path);
    // Folders come first because their names may hold a dot: "photos.old" would otherwise read
    // "OLD files". For files only the last suffix counts, so "a.tar.gz" gives "GZ files".
    if (info.isDir())
        return QStringLiteral("folders");
    const QString suffix = info.suffix();
    if (suffix.isEmpty())
        return QStringLiteral("files of this kind");
    return suffix.toUpper() + QLatin1String(" files");
}

QString whyNot(int failCode)
{
    switch (failCode) {
    case ShellResult::FileNotFound:
    case ShellResult::PathNotFound:
        return QStringLiteral("no such file, folder, program or address");
    case ShellResult::AccessDenied:
        return QStringLiteral("you may not open it");
    // The NoAssociation of an unknown verb ends up here too.
    default:
        return QStringLiteral("no application for it");
    }
}

} // namespace

QString nothingCanOpen(const QString &text, const QString &why)
{
    // Both texts go in with one arg() call, so a "%2" typed by the user stays as typed.
    return QStringLiteral("Nothing can open \u201c%1\u201d: %2").arg(text, why);
}

QString describeEnter(const OpenPlan &plan, const QString &text)
{
    switch (plan.kind) {
    case OpenPlan::Fail:
        return nothingCanOpen(text, whyNot(plan.failCode));
    case OpenPlan::Program:
        return QStringLiteral("Enter: run %1").arg(plan.program);
    case OpenPlan::Document: {
        const QString handler = documentHandlerName(plan.argument);
        if (handler.isEmpty())
            return nothingCanOpen(text, QLatin1String("no application for ") +
                                            kindOfDocument(plan.argument));
        return QStringLiteral("Enter: open with %1").arg(handler);
    }
    case OpenPlan::Address: {
        const QString handler = addressHandlerName(plan.argument);
        if (handler.isEmpty())
            return nothingCanOpen(
                text,
                QStringLiteral("no application for %1: addresses").arg(urlScheme(plan.argument)));
        return QStringLiteral("Enter: open in %1").arg(handler);
    }
    case OpenPlan::FileManager:
        return QStringLiteral("Enter: open the file manager");
    case OpenPlan::Application:
        // For this kind the argument is the text as typed; the program field holds the desktop
        // entry's path.
        return QStringLiteral("Enter: start %1").arg(plan.argument);
    case OpenPlan::Search:
        return QStringLiteral("Enter: search %1").arg(plan.program);
    case OpenPlan::Copy:
        return QStringLiteral("Enter: copy %1").arg(plan.argument);
    }
    return {};
}

} // namespace quillfare
