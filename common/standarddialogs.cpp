/*
 * Builds each standard dialog on the stack, gives it an object name that scripted records carry,
 * and runs it through ModalSeam::exec(). Both file dialogs end in chosenFile(), which turns any
 * result but acceptance into an empty name.
 */
#include "standarddialogs.h"

#include "modalseam.h"
#include "screencentring.h"

#include <QFileDialog>
#include <QInputDialog>

namespace common {

void messageBox(QWidget *owner, QMessageBox::Icon icon, const QString &caption, const QString &text)
{
    QWidget *parent = owner && owner->isVisible() ? owner : nullptr;
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    // Left to itself, Qt guesses the format and would render text that looks like HTML.
    box.setTextFormat(Qt::PlainText);
    // The centring object is a child of the box, so it is destroyed with it when this function
    // returns.
    if (!parent)
        (new ScreenCentring(&box))->centre();
    ModalSeam::exec(box);
}

namespace {

QString chosenFile(QFileDialog &dialog)
{
    if (ModalSeam::exec(dialog) != QDialog::Accepted)
        return {};
    // An empty selection gives an empty string here too.
    return dialog.selectedFiles().value(0);
}

} // namespace

QString saveFileName(QWidget *parent, const QString &caption, const QString &proposed,
                     const QString &filter)
{
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(proposed);
    return chosenFile(dialog);
}

QString openFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
}

bool getInt(QWidget *parent, const QString &caption, const QString &label, int value, int min,
            int max, int *result)
{
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("InputDialog"));
    dialog.setWindowTitle(caption);
    dialog.setLabelText(label);
    dialog.setInputMode(QInputDialog::IntInput);
    // The range goes first, because a value is clamped to the range in force when it is set.
    dialog.setIntRange(min, max);
    dialog.setIntValue(value);
    if (ModalSeam::exec(dialog) != QDialog::Accepted)
        return false;
    *result = dialog.intValue();
    return true;
}

} // namespace common
