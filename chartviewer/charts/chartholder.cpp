/*
 * Wraps the report built from one design in a named window.
 */
#include "chartholder.h"

#include "report/preview/chartreport.h"

namespace gorvenne {

// Qt::Window keeps the holder a top-level window even when a parent is given.
ChartHolder::ChartHolder(const report::ChartDesign &design, const QString &name, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(name);
    setWindowTitle(name);
    QuickRep1 = new report::ChartReport(design, this);
}

} // namespace gorvenne
