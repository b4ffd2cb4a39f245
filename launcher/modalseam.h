#pragma once

#include <QList>
#include <QPoint>
#include <QString>

#include <functional>

class QAction;
class QDialog;
class QMenu;

namespace quillfare {

// Every modal box, dialog and popup menu of the launcher runs through here.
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
        QString text; // a message box's text
        int icon = 0; // a message box's QMessageBox::Icon
        QPoint at;    // where a menu was asked to pop up
    };

    static int exec(QDialog &dialog);
    static QAction *popup(QMenu &menu, const QPoint &at);

    static void setScripted(bool scripted);
    static bool isScripted();
    static void answerNextDialog(DialogAnswer answer);
    static void answerNextMenu(MenuAnswer answer);
    static QList<Record> takeRecords();
    static int pendingAnswers();
};

} // namespace quillfare
