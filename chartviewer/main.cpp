/*
 * Sets up the application, shows the selector and runs the event loop.
 */
#include "program.h"
#include "tform1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    gorvenne::Program::setUpApplication();
    // Declared after app, so its windows are destroyed before the application object.
    gorvenne::Program program;
    program.Form1().show();
    return QApplication::exec();
}
