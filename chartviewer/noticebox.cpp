#include "noticebox.h"

#include "applicationtitle.h"
#include "charts/modalseam.h"

#include <QLabel>
#include <QScreen>

namespace gorvenne {

NoticeBox::NoticeBox(const QString &text, QWidget *owner)
    : QMessageBox(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, owner)
{
    // Wide enough that a title bar shows the whole caption: the box is small
    // and its caption is the program's name.
    if (auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        QFont captionFont = font();
        captionFont.setBold(true);
        label->setMinimumWidth(QFontMetrics(captionFont).horizontalAdvance(windowTitle()) + 80);
    }
}

void NoticeBox::run(const QString &text, QWidget *owner)
{
    NoticeBox box(text, owner);
    ModalSeam::exec(box);
}

void NoticeBox::showEvent(QShowEvent *event)
{
    // The base class sizes the box and places it over its owner; the notice
    // belongs in the middle of the screen instead.
    QMessageBox::showEvent(event);
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen();
    QRect frame = frameGeometry();
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
}

} // namespace gorvenne
