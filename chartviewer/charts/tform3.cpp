/*
 * Passes the second chart's design and the text Form3 to ChartHolder.
 */
#include "tform3.h"

#include "secondchart.h"

namespace gorvenne {

TForm3::TForm3(QWidget *parent) : ChartHolder(secondChartDesign(), QStringLiteral("Form3"), parent)
{
}

} // namespace gorvenne
