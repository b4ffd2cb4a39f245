#pragma once

// Every modal box and dialog of the chart viewer goes through here, so widget
// tests can answer them in advance instead of hanging in a modal loop. With no
// answer queued the real box or dialog is shown.
//
//   ModalSeam::queueFileName("/tmp/x.QRP");   // next file dialog returns this
//   ModalSeam::queueButton(QMessageBox::Ok);  // next message box returns this
//   ... then read ModalSeam::shown() for the boxes that were "shown".

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace gorvenne {

namespace ModalSeam {

enum class BoxKind
{
    Information,
    Warning,
    Critical
};

QMessageBox::StandardButton message(QWidget *parent, BoxKind kind, const QString &caption,
                                    const QString &text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// A box the caller has set up itself (icon, placement), answered like message().
QMessageBox::StandardButton exec(QMessageBox &box);

// Empty result: the user cancelled.
QString saveFileName(QWidget *parent, const QString &caption, const QString &proposed,
                     const QString &filter);
QString openFileName(QWidget *parent, const QString &caption, const QString &filter);

// Returns false when cancelled.
bool getInt(QWidget *parent, const QString &caption, const QString &label, int value, int min,
            int max, int *result);

// The printer dialog on the given printer; false when cancelled.
bool printerDialog(QWidget *parent, QPrinter *printer);

// Test side. With answering on, a box or dialog with no queued answer is not
// shown: message boxes answer their first button, file dialogs and the printer
// dialog answer "cancel". Answers are used first in first out.
void setAnswering(bool on);
void queueButton(QMessageBox::StandardButton button);
void queueFileName(const QString &fileName); // an empty name answers "cancel"
void queueInt(int value);                    // also answers printerDialog: 0 cancels
// Texts of the message boxes answered from the queue, oldest first.
QStringList shown();
void clear();

} // namespace ModalSeam

} // namespace gorvenne
