// The launcher's own start (the same as its main()), measured to the point
// where it is idle with its icon shown.
#include "launcherapp.h"
#include "platform/trayicon.h"
#include "startprobe.h"
#include "tfrmmain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const auto frmMain = quillfare::startLauncher(app);
    reportWhenIdleWithIcon(&frmMain->TrayIconData->icon());
    return app.exec();
}
