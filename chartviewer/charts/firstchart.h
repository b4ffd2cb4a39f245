#pragma once

#include "report/chartdesign.h"

namespace gorvenne {

// The first chart, "Existencialidad del Gorvenne.", owned by TForm2:
// 176 elements (50 labels, 82 angled labels, 38 memos, 6 shapes).
const report::ChartDesign &firstChartDesign();

} // namespace gorvenne
