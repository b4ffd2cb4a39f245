#pragma once

// The standard boxes and dialogs, each run through the modal seam so that
// widget tests answer them in advance (ModalSeam::answerNextFileName, ...).

#include <QMessageBox>
#include <QString>

class QWidget;

namespace common {

// A modal box with one "OK": plain text, over its owner when the owner is
// shown, else centred on the screen (a hidden owner would place it off any
// visible window).
void messageBox(QWidget *owner, QMessageBox::Icon icon, const QString &caption,
                const QString &text);

// Empty result: the user cancelled.
QString saveFileName(QWidget *parent, const QString &caption, const QString &proposed,
                     const QString &filter);
QString openFileName(QWidget *parent, const QString &caption, const QString &filter);

// Returns false when cancelled.
bool getInt(QWidget *parent, const QString &caption, const QString &label, int value, int min,
            int max, int *result);

} // namespace common
