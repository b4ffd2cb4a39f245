// The launcher's own start (the same as its main(): the one-running-copy check
// before the application object, then the start), measured to the point where
// its tray icon is in place; it then runs on until the script stops it.
#include "launcherapp.h"
#include "settings/settingslocation.h"
#include "singleinstance.h"
#include "startprobe.h"
#include "tfrmmain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    quillfare::SingleInstance instance(quillfare::launcherSettingsPath());
    if (instance.start() != quillfare::SingleInstance::Outcome::Running)
        return 1;
    QApplication app(argc, argv);
    ReportWhenIconInPlace probe;
    const auto frmMain = quillfare::startLauncher(app, &instance);
    const int status = app.exec();
    instance.stopAnswering();
    return status;
}
