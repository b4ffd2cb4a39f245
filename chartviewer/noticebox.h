#pragma once

// The selector's notices: a modal box captioned with the application title,
// the text, one OK button, no icon, centred on the screen.

#include <QMessageBox>

namespace gorvenne {

class NoticeBox : public QMessageBox
{
    Q_OBJECT

public:
    NoticeBox(const QString &text, QWidget *owner);

    // Shows the notice and returns when it is dismissed.
    static void run(const QString &text, QWidget *owner);
};

} // namespace gorvenne
