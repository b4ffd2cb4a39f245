// The baseline for the launcher's start-up figures: a bare Qt Widgets program
// with one tray icon and a one-item menu, nothing else. Its picture is read
// from the PNG file named by its argument (the launcher's own icon, so both
// decode the same file). It works under either kind of tray: an XEmbed
// notification area, or a StatusNotifierItem host, which reads its menu.
#include "startprobe.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ReportWhenIconInPlace probe;
    QMenu menu;
    menu.addAction(QStringLiteral("Quit"), &app, &QCoreApplication::quit);
    QSystemTrayIcon icon{QIcon(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString())};
    icon.setToolTip(QStringLiteral("Bare"));
    icon.setContextMenu(&menu);
    icon.show();
    return app.exec();
}
