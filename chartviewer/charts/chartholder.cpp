#include "chartholder.h"

#include "report/chartreport.h"

namespace gorvenne {

ChartHolder::ChartHolder(const ChartDesign &design, const QString &name, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(name);
    setWindowTitle(name);
    QuickRep1 = new ChartReport(design, this);
}

} // namespace gorvenne
