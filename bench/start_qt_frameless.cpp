// The baseline for the chart viewer's start: a bare Qt Widgets program that
// shows one frameless window of the selector's size.

#include "startprobe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.resize(260, 247);
    ReportWhenShown probe(&window);
    window.show();
    return QApplication::exec();
}
