#include "messageboxes.h"

#include "apptitle.h"
#include "modalseam.h"
#include "screencentring.h"

#include <QMessageBox>

namespace quillfare {
namespace {

void runBox(QWidget *owner, QMessageBox::Icon icon, const QString &caption, const QString &text)
{
    // A hidden owner would place the box off any visible window; without one Qt
    // centres it on the screen.
    QWidget *parent = owner && owner->isVisible() ? owner : nullptr;
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setTextFormat(Qt::PlainText);
    if (!parent)
        (new ScreenCentring(&box))->centre();
    ModalSeam::exec(box);
}

} // namespace

QString errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void showErrorBox(QWidget *owner, const QString &message)
{
    runBox(owner, QMessageBox::Critical, applicationTitle(), errorBoxText(message));
}

void showCantOpenWarning()
{
    runBox(nullptr, QMessageBox::Warning, QStringLiteral("Warning"),
           QStringLiteral("Quillfare can't open the file"));
}

} // namespace quillfare
