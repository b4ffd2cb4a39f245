#pragma once

// Export image as the preview runs it: the file's name (a PNG or, by its
// ending, an SVG), for a PNG the resolution, then the file, or a box saying
// why it could not be written.

class QWidget;

namespace report {

struct PageRecord;

void exportImageAsked(QWidget *parent, const PageRecord &record);

} // namespace report
