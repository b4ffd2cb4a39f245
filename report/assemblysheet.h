#pragma once

// The sheet that comes with a poster and tells how its sheets go together:
// the grid in miniature with each sheet's number, the edges to trim drawn
// dashed, and one step per sheet saying which edges to trim and which
// sheets to lay it over. A sheet with a printed neighbour to its left or
// above is trimmed along that edge and laid over that neighbour, the
// trimmed edge on the neighbour's dashed ticks.

#include "sheetplan.h"

#include <QString>
#include <QStringList>

class QPainter;

namespace report {

// "Sheet 4 (row 2, column 2): trim the left and top edges, lay it over
// sheets 3 and 2." for each printed sheet, in order.
QStringList assemblySteps(const SheetPlan &plan);

// Paints the assembly sheet on a page of the plan's paper, whose device has
// that many units to the millimetre from the paper's edge.
void paintAssemblySheet(QPainter &painter, const SheetPlan &plan, double unitsPerMm,
                        const QString &title);

} // namespace report
