/*
 * Turns a binary outline record into checked rectangles and a QRegion. read() works in stages: the
 * length word, the header fields, each rectangle against the picture and its predecessor, and last
 * the stored bounds against the extent gathered on the way. The first failed check decides the
 * status and drops what was read so far, so rectangles and bounds exist only with Shaped. region()
 * relies on these checks and repeats none.
 */
#include "shaperecord.h"

#include <cstdint>
#include <cstring>

namespace gorvenne {

namespace {

constexpr std::uint32_t HeaderSize = 32;
constexpr std::uint32_t RectanglesKind = 1;
constexpr std::uint32_t RectSize = 16;

std::uint32_t readU32(const char *p)
{
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    // Joining single unsigned bytes makes the result independent of the host's byte order and of
    // p's alignment. The caller guarantees four readable bytes.
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}

std::int32_t readI32(const char *p)
{
    const std::uint32_t u = readU32(p);
    std::int32_t i;
    // Copies the bit pattern unchanged, so FF FF FF FF becomes -1 and is later refused as outside
    // the picture.
    std::memcpy(&i, &u, sizeof i);
    return i;
}

struct Edges
{
    std::int32_t left, top, right, bottom;
};

Edges readEdges(const char *p)
{
    return {readI32(p), readI32(p + 4), readI32(p + 8), readI32(p + 12)};
}

} // namespace

ShapeRecord ShapeRecord::read(QByteArrayView record, QSize picture)
{
    using S = Status;
    if (record.size() < 4)
        return ShapeRecord(S::Short);
    const std::uint32_t length = readU32(record.data());
    if (length == 0)
        return ShapeRecord(S::NoShape);
    // What follows the length word's L bytes is not part of the record.
    if (std::uint64_t(record.size()) - 4 < length || length < HeaderSize)
        return ShapeRecord(S::Short);

    const char *data = record.data() + 4;
    if (readU32(data) != HeaderSize)
        return ShapeRecord(S::HeaderSize);
    if (readU32(data + 4) != RectanglesKind)
        return ShapeRecord(S::Kind);
    // Held in 64 bits so that 16 * count cannot wrap: a count of 0x10000001 would give 16 in 32
    // bits and pass for a single rectangle.
    const std::uint64_t count = readU32(data + 8);
    if (readU32(data + 12) != RectSize * count)
        return ShapeRecord(S::Size);
    if (length != HeaderSize + RectSize * count)
        return ShapeRecord(S::Count);
    if (count == 0)
        return ShapeRecord(S::Empty);

    ShapeRecord shape(S::Shaped);
    shape.m_rects.reserve(count); // bounded: the bytes for every rectangle are there
    Edges previous{};
    Edges extent{};
    for (std::uint64_t i = 0; i < count; ++i) {
        const Edges r = readEdges(data + HeaderSize + RectSize * i);
        if (r.left >= r.right || r.top >= r.bottom)
            return ShapeRecord(S::BadRect);
        // Right and bottom are exclusive, so they may equal the picture's width and height.
        if (r.left < 0 || r.top < 0 || r.right > picture.width() || r.bottom > picture.height())
            return ShapeRecord(S::Outside);
        if (i == 0) {
            extent = r;
        } else if (r.top == previous.top) { // same band
            if (r.left < previous.left)
                return ShapeRecord(S::Unsorted);
            // After a rectangle ending at 10 the next must start at 11 or later, since a start at
            // 10 would touch it. A repeated rectangle fails here too.
            if (r.bottom != previous.bottom || r.left <= previous.right)
                return ShapeRecord(S::Overlapping);
        } else if (r.top < previous.top) {
            return ShapeRecord(S::Unsorted);
        } else if (r.top < previous.bottom) { // a new band starting inside the last
            // A top equal to the previous bottom is accepted, so bands may follow each other
            // without a gap.
            return ShapeRecord(S::Overlapping);
        }
        if (i > 0) {
            // The top stays that of the first rectangle, because tops never decrease; for the same
            // reason the latest bottom is the lowest.
            extent.left = std::min(extent.left, r.left);
            extent.right = std::max(extent.right, r.right);
            extent.bottom = r.bottom;
        }
        // QRect takes a width and height, so edges 2 and 10 become a width of 8.
        shape.m_rects.push_back(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
        previous = r;
    }

    // Compared last because the extent is complete only after the loop.
    const Edges b = readEdges(data + 16);
    if (b.left != extent.left || b.top != extent.top || b.right != extent.right ||
        b.bottom != extent.bottom)
        return ShapeRecord(S::Bounds);
    shape.m_bounds = QRect(b.left, b.top, b.right - b.left, b.bottom - b.top);
    return shape;
}

QRegion ShapeRecord::region() const
{
    QRegion region;
    // The rectangles are checked to be banded, which is what setRects() takes.
    region.setRects(m_rects.data(), int(m_rects.size()));
    return region;
}

} // namespace gorvenne
