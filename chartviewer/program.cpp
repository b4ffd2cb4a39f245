#include "program.h"

#include "applicationtitle.h"
#include "tform1.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

namespace gorvenne {

void Program::setUpApplication()
{
    QApplication::setApplicationName(applicationTitle());
    QApplication::setDesktopFileName(QStringLiteral("GorvenneSindrel"));
    // The selector's layout is fixed in pixels; one known style keeps it so.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(
        QIcon(QStringLiteral(":/gorvennesindrel/resources/gorvennesindrel.png")));
}

Program::Program() : m_form1(std::make_unique<TForm1>()) {}

Program::~Program() = default;

} // namespace gorvenne
