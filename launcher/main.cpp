#include "launcherapp.h"
#include "tfrmmain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const auto frmMain = quillfare::startLauncher(app);
    return app.exec();
}
