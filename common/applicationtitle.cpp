#include "applicationtitle.h"

#include <QCoreApplication>

namespace common {

void setApplicationTitle(const QString &title)
{
    QCoreApplication::setApplicationName(title);
}

QString applicationTitle()
{
    return QCoreApplication::applicationName();
}

} // namespace common
