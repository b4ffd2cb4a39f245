#pragma once

// The selector window's outline as stored beside its picture: a length word L,
// then L bytes of region data: a 32-byte header (header size 32, kind 1 for a
// list of rectangles, rectangle count n, list size 16 * n, bounding rectangle)
// followed by n rectangles. All numbers are little-endian 32-bit; rectangles
// are left, top, right, bottom with right and bottom exclusive, in banded
// order: sorted by top then left, one band's rectangles share top and bottom
// and never touch. L = 0 means the window has no shape.
//
// The record is outside data: anything that does not follow these rules gives
// no region, and nothing is allocated beyond what the record's own size allows.

#include <QByteArrayView>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <vector>

namespace gorvenne {

class ShapeRecord
{
public:
    enum class Status
    {
        Shaped,      // a region of at least one rectangle
        NoShape,     // length word 0: the window stays rectangular
        Short,       // fewer bytes than the length word or the header needs
        HeaderSize,  // header size other than 32
        Kind,        // kind other than 1
        Size,        // list size other than 16 * count
        Count,       // length word other than 32 + 16 * count
        Empty,       // no rectangles: an empty window would be unreachable
        BadRect,     // a rectangle with no area
        Outside,     // a rectangle outside the picture
        Unsorted,    // not sorted by top, then left
        Overlapping, // rectangles or bands that touch or overlap, uneven band
        Bounds,      // bounding rectangle not the rectangles' bounds
    };

    // Reads a whole record, length word first. picture: the picture's size,
    // which every rectangle must lie within.
    static ShapeRecord read(QByteArrayView record, QSize picture);

    Status status() const { return m_status; }
    bool hasRegion() const { return m_status == Status::Shaped; }
    // The rectangles as stored (empty unless hasRegion()).
    const std::vector<QRect> &rects() const { return m_rects; }
    QRect bounds() const { return m_bounds; }
    // The region the rectangles form; empty unless hasRegion().
    QRegion region() const;

private:
    explicit ShapeRecord(Status status) : m_status(status) {}

    Status m_status;
    std::vector<QRect> m_rects;
    QRect m_bounds;
};

} // namespace gorvenne
