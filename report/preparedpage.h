#pragma once

// A page record made ready to be drawn many times on one device, as the page
// view does at every paint: each operation's bounds, so that only what meets
// the exposed area is drawn, and each text laid out once. Laying text out,
// not drawing it, is most of what a page's text costs, and the layout does
// not change with the zoom: the painter's scale turns it. Layouts are kept
// for the run (bounded), as every preview of a chart draws the same texts.

#include "pagerecord.h"

#include <QGlyphRun>
#include <QList>
#include <QRectF>
#include <vector>

class QPainter;

namespace report {

class PreparedPage
{
public:
    PreparedPage() = default;
    // deviceDpi: the logical resolution of the device it will be drawn on,
    // which fixes the font sizes. The record must outlive this.
    PreparedPage(const PageRecord &record, int deviceDpi);

    const PageRecord *record() const { return m_record; }
    int deviceDpi() const { return m_deviceDpi; }
    // Where each operation can leave ink, in the record's units, with room for
    // the rounding of any scale.
    const std::vector<QRectF> &bounds() const { return m_bounds; }

    // Plays, in drawing order, only the operations whose bounds meet area
    // (record units), clipped to it and to the page, onto a painter whose
    // coordinates are the record's units. Returns how many it drew.
    int paint(QPainter &painter, const QRectF &area) const;

private:
    struct Text
    {
        bool laidOut = false; // else drawn as the record draws it
        QList<QGlyphRun> runs;
        QPointF offset; // from the operation's origin to the layout's
    };

    const PageRecord *m_record = nullptr;
    int m_deviceDpi = 0;
    std::vector<QRectF> m_bounds;
    std::vector<Text> m_texts; // one per operation; empty unless text
};

} // namespace report
