#pragma once

// Produces a chart's one page on a surface of any resolution: the band's white
// fill, then every element in drawing order, with text measured in the fonts
// of that surface. The result is a page record and, per element, the box it
// was drawn in and how many text lines it drew.

#include "chartmodel.h"
#include "pagerecord.h"

#include <functional>

class QPaintDevice;

namespace report {

struct ElementLayout
{
    int number = 0;
    ElementKind kind = ElementKind::Label;
    QRect box;          // drawn box, device units, relative to the band's top-left
    int lineCount = 0;  // text lines the element holds (1 for labels, 0 for shapes)
    int linesDrawn = 0; // of those, drawn within the line limit
    int linePitch = 0;  // height of "W" in the element's font, device units
};

struct ProducedPage
{
    PageRecord record;
    std::vector<ElementLayout> layout; // one entry per element, drawing order
};

// Called after each element with the percentage done; returning false stops
// production there (the record is then marked incomplete).
using ProductionStep = std::function<bool(int percent)>;

// dotsPerInch is the surface's resolution; surface measures the text (it may be
// the printer itself or an image set to the screen's resolution).
ProducedPage producePage(const ChartDocument &document, const QPaintDevice &surface,
                         const ProductionStep &step = {});

// Produces on an image surface of the given resolution (the screen's, for the
// preview).
ProducedPage producePage(const ChartDocument &document, int dotsPerInch,
                         const ProductionStep &step = {});

// The primary screen's resolution, which the preview produces its page at
// (96 when there is no screen).
int screenDotsPerInch();

} // namespace report
