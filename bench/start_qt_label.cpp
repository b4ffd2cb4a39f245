// A second baseline for the chart viewer's start: the bare frameless window
// with one line of text, which is what any window with text pays on top of an
// empty one (font database, FreeType, HarfBuzz).

#include "startprobe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.resize(260, 247);
    auto *label = new QLabel(QStringLiteral("Gorvenne Sindrel"), &window);
    label->move(56, 60);
    ReportWhenShown probe(&window);
    window.show();
    return QApplication::exec();
}
