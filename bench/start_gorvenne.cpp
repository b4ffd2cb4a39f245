// GorvenneSindrel's start, as main() does it, until the selector is on screen.

#include "program.h"
#include "startprobe.h"
#include "tform1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    gorvenne::Program::setUpApplication();
    gorvenne::Program program;
    ReportWhenShown probe(&program.Form1());
    program.Form1().show();
    return QApplication::exec();
}
