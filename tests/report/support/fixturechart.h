#pragma once

// Small charts for the reporting layer's tests: each shows one drawing rule
// clearly at 96 dpi, where one design pixel is one device unit and the band's
// top-left corner lies at (38, 38) on the page.

#include "report/chartdesign.h"

namespace report::testing {

inline constexpr int bandOrigin = 38;

// Shapes, overlapping labels, a long memo, an angled label; numbers below.
//   1 rectangle 10,10 100x60, cream, pen width 6
//   2 rectangle 130,10 100x60, white, pen width 1 dash-dot-dot
//   3 label 20,30 "MMMMMMMM" red on white, Arial 10, over rectangle 1
//   4 label 40,36 "ww" black on lime, Arial 10, over label 3
//   5 memo 300,10 200x213: 14 lines and 3 empty ones, Arial Unicode MS 9
//   6 angled 90 at 260,100 "BienCriado." Arial 10
//   7 memo 10,300 "  lead" / "trail  " Arial 10
//   8 circle 10,400 105x68
//   9 memo 600,10 79x375: 23 one-word lines, Arial Unicode MS 9
const ChartDesign &paintingFixture();

} // namespace report::testing
