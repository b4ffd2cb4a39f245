/*
 * Passes the first chart's design and the text Form2 to ChartHolder.
 */
#include "tform2.h"

#include "firstchart.h"

namespace gorvenne {

TForm2::TForm2(QWidget *parent) : ChartHolder(firstChartDesign(), QStringLiteral("Form2"), parent)
{
}

} // namespace gorvenne
