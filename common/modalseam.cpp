/*
 * Runs dialogs and menus either in their real modal loops or, when scripted, with answers queued
 * ahead. The static methods share one process-wide state: the mode, a first-in, first-out queue
 * each for dialogs and menus, and the log. Scripting must be turned on before answers are queued,
 * because switching the mode discards them.
 */
#include "modalseam.h"

#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QQueue>

namespace common {
namespace {

struct Script
{
    bool scripted = false;
    QQueue<ModalSeam::DialogAnswer> dialogAnswers;
    QQueue<ModalSeam::MenuAnswer> menuAnswers;
    QList<ModalSeam::Record> records;
};

Script &script()
{
    static Script s;
    return s;
}

} // namespace

int ModalSeam::exec(QDialog &dialog)
{
    Script &s = script();
    if (!s.scripted)
        return dialog.exec();

    Record r;
    r.kind = QString::fromLatin1(dialog.metaObject()->className());
    r.objectName = dialog.objectName();
    r.title = dialog.windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
        r.messageBox = true;
        r.text = box->text();
        r.icon = box->icon();
    }
    // Logged before the answer runs, so a dialog opened from inside an answer is recorded after
    // its outer one.
    s.records.append(r);
    if (s.dialogAnswers.isEmpty())
        return QDialog::Rejected;
    // The answer leaves the queue before it is called, so a nested dialog takes the one after it.
    return s.dialogAnswers.dequeue()(dialog);
}

QAction *ModalSeam::popup(QMenu &menu, const QPoint &at)
{
    Script &s = script();
    if (!s.scripted)
        return menu.exec(at);

    Record r;
    r.kind = QStringLiteral("QMenu");
    r.objectName = menu.objectName();
    r.title = menu.title();
    r.at = at;
    s.records.append(r);
    if (s.menuAnswers.isEmpty())
        return nullptr;
    QAction *chosen = s.menuAnswers.dequeue()(menu);
    if (chosen)
        chosen->trigger(); // as a real menu would on a choice
    return chosen;
}

// Empties both queues and the log even when the mode stays the same, so nothing carries over
// between tests.
void ModalSeam::setScripted(bool scripted)
{
    Script &s = script();
    s.scripted = scripted;
    s.dialogAnswers.clear();
    s.menuAnswers.clear();
    s.records.clear();
}

void ModalSeam::answerNextDialog(DialogAnswer answer)
{
    script().dialogAnswers.enqueue(answer);
}

void ModalSeam::answerNextMenu(MenuAnswer answer)
{
    script().menuAnswers.enqueue(answer);
}

void ModalSeam::answerNextFileName(const QString &fileName)
{
    answerNextDialog([fileName](QDialog &dialog) {
        auto *files = qobject_cast<QFileDialog *>(&dialog);
        if (!files || fileName.isEmpty())
            return int(QDialog::Rejected);
        files->selectFile(fileName);
        return int(QDialog::Accepted);
    });
}

// Leaves the log empty, so the next call returns only what was recorded since.
QList<ModalSeam::Record> ModalSeam::takeRecords()
{
    return std::exchange(script().records, {});
}

QStringList ModalSeam::boxTexts()
{
    QStringList texts;
    for (const Record &r : script().records) {
        if (r.messageBox)
            texts.append(r.text);
    }
    return texts;
}

} // namespace common
