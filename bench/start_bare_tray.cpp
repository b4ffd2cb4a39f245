// The baseline for the launcher's start-up figures: a bare Qt Widgets program
// with one tray icon and nothing else. Its picture is read from the PNG file
// named by its argument (the launcher's own icon, so both decode the same file).
#include "startprobe.h"

#include <QApplication>
#include <QIcon>
#include <QSystemTrayIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QSystemTrayIcon icon{QIcon(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString())};
    icon.setToolTip(QStringLiteral("Bare"));
    icon.show();
    reportWhenIdleWithIcon(&icon);
    return app.exec();
}
