#pragma once

#include "report/chartdesign.h"

namespace gorvenne {

// The second chart, "Existencialidad de la Posibilidadad del Ser Humano.", owned
// by TForm3: 114 elements (40 labels, 59 angled labels, 8 memos, 7 shapes).
const report::ChartDesign &secondChartDesign();

} // namespace gorvenne
