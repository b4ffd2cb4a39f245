#pragma once

#include <QList>
#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QDialog;
class QMenu;

namespace common {

// Every modal box, dialog and popup menu of both programs runs through here.
// Normally it just runs them; a widget test switches it to scripted mode, where
// nothing is shown: each dialog or menu is logged and takes the next answer the
// test queued (a dialog with no queued answer is rejected, a menu dismissed), so
// no test ever hangs in a modal loop.
class ModalSeam
{
public:
    using DialogAnswer = std::function<int(QDialog &)>;
    using MenuAnswer = std::function<QAction *(QMenu &)>;

    struct Record
    {
        QString kind; // the dialog's class name, or "QMenu"
        QString objectName;
        QString title;
        bool messageBox = false; // a QMessageBox or a box derived from it
        QString text;            // a message box's text
        int icon = 0;            // a message box's QMessageBox::Icon
        QPoint at;               // where a menu was asked to pop up
    };

    static int exec(QDialog &dialog);
    static QAction *popup(QMenu &menu, const QPoint &at);

    static void setScripted(bool scripted);
    static void answerNextDialog(DialogAnswer answer);
    static void answerNextMenu(MenuAnswer answer);
    // A ready-made answer: the next file dialog chooses `fileName` (an empty
    // name cancels it).
    static void answerNextFileName(const QString &fileName);

    static QList<Record> takeRecords();
    // The texts of the message boxes recorded since the last takeRecords().
    static QStringList boxTexts();
};

// While alive, every modal box, dialog and popup menu is answered by the test
// instead of shown.
class ScriptedModals
{
public:
    ScriptedModals() { ModalSeam::setScripted(true); }
    ~ScriptedModals() { ModalSeam::setScripted(false); }
    ScriptedModals(const ScriptedModals &) = delete;
    ScriptedModals &operator=(const ScriptedModals &) = delete;
};

} // namespace common
