#pragma once

// Runs a test's body in a new preview window of a chart.

#include <functional>

namespace report {
class ChartPreview;
class ChartReport;
} // namespace report

namespace gorvenne::testing {

// Opens a preview of the report, runs body in it once its page is produced,
// closes it, and returns when Preview() has.
void inPreview(report::ChartReport &report,
               const std::function<void(report::ChartPreview *)> &body);

} // namespace gorvenne::testing
