// Drives the shape-record reader with arbitrary bytes. Beyond not crashing, a
// record that is accepted must describe a region inside the picture whose
// bounds are the stated ones, made of banded rectangles.

#include "shaperecord.h"

#include <cstdint>
#include <cstdlib>
#include <QRegion>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QSize picture(260, 247);
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const gorvenne::ShapeRecord shape = gorvenne::ShapeRecord::read(bytes, picture);
    if (!shape.hasRegion()) {
        if (!shape.rects().empty() || !shape.region().isEmpty())
            std::abort();
        return 0;
    }
    const auto &rects = shape.rects();
    if (rects.empty() || rects.size() * 16 + 36 > size)
        std::abort();
    for (std::size_t i = 1; i < rects.size(); ++i) {
        const QRect &a = rects[i - 1], &b = rects[i];
        const bool sameBand = a.top() == b.top();
        if (sameBand ? (a.bottom() != b.bottom() || b.left() <= a.right() + 1)
                     : b.top() <= a.bottom())
            std::abort();
    }
    const QRegion region = shape.region();
    if (region.boundingRect() != shape.bounds() ||
        !QRect(QPoint(0, 0), picture).contains(shape.bounds()))
        std::abort();
    return 0;
}
