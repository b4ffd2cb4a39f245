#include "messageboxes.h"

#include "common/applicationtitle.h"
#include "common/standarddialogs.h"

namespace quillfare {

QString errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void showErrorBox(QWidget *owner, const QString &message)
{
    common::messageBox(owner, QMessageBox::Critical, common::applicationTitle(),
                       errorBoxText(message));
}

void showCantOpenWarning()
{
    common::messageBox(nullptr, QMessageBox::Warning, QStringLiteral("Warning"),
                       QStringLiteral("Quillfare can't open the file"));
}

void showNoLockWarning(const QString &why)
{
    common::messageBox(nullptr, QMessageBox::Warning, QStringLiteral("Warning"),
                       QStringLiteral("Quillfare cannot make sure that it runs only once (%1). "
                                      "Starting it again will run a second copy with the same "
                                      "recent list.")
                           .arg(why));
}

} // namespace quillfare
