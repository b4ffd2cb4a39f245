#include "noticebox.h"

#include "common/applicationtitle.h"
#include "common/modalseam.h"
#include "common/platform/windowsystem.h"
#include "common/screencentring.h"

#include <QGridLayout>
#include <QSpacerItem>

namespace gorvenne {

NoticeBox::NoticeBox(const QString &text, QWidget *owner)
    : QMessageBox(QMessageBox::NoIcon, common::applicationTitle(), text, QMessageBox::Ok, owner)
{
    // Wide enough that a title bar shows the whole caption beside its icon and
    // buttons: the box is small and its caption is the program's name. The box
    // takes the width its layout asks for, so a strut across the layout's
    // first row sets it.
    QFont captionFont = font();
    captionFont.setBold(true);
    const int width =
        QFontMetrics(captionFont).horizontalAdvance(windowTitle()) + common::titleBarChromeWidth();
    if (auto *grid = qobject_cast<QGridLayout *>(layout())) {
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0, 1,
                      grid->columnCount());
    }
    // The notice belongs in the middle of the screen, not over its owner.
    (new common::ScreenCentring(this))->centre();
}

void NoticeBox::run(const QString &text, QWidget *owner)
{
    NoticeBox box(text, owner);
    common::ModalSeam::exec(box);
}

} // namespace gorvenne
