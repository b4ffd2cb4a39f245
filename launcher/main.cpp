#include "launcherapp.h"
#include "settings/launchererror.h"
#include "settings/settingslocation.h"
#include "singleinstance.h"
#include "tfrmmain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    using quillfare::SingleInstance;
    // Decided before the application object: a second start of the same copy
    // only asks the running one to show its window, and ends at once.
    SingleInstance instance(quillfare::launcherSettingsPath());
    switch (instance.start()) {
    case SingleInstance::Outcome::Running:
        break;
    case SingleInstance::Outcome::HandedOver:
        return 0;
    case SingleInstance::Outcome::NoAnswer:
        quillfare::noteOnStandardError(
            QStringLiteral("a copy with this settings file is running but does not answer"));
        return 1;
    }

    QApplication app(argc, argv);
    const auto frmMain = quillfare::startLauncher(app, &instance);
    // Ends the process once the icon has gone; never returns.
    quillfare::endLauncher(*frmMain, instance, app.exec());
}
