/*
 * Turns BMP bytes into images with a decoder of its own, and leaves other formats, and BMP files
 * that decoder refuses, to QImageReader. Parsing checks the header, the palette or masks and the
 * extent of the rows once; decoding relies on that and only clips the rectangle asked for. A
 * parsed picture points at the rows in the caller's bytes, which must stay in place until decoding
 * is done.
 */
#include "imagefile.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QtEndian>

#include <array>

namespace common {

namespace {

// Works at unaligned offsets, which many header fields have, but checks no bounds: the caller must
// know the bytes are there.
quint16 u16(const uchar *at)
{
    return qFromLittleEndian<quint16>(at);
}

quint32 u32(const uchar *at)
{
    return qFromLittleEndian<quint32>(at);
}

constexpr quint32 NoCompression = 0;
constexpr quint32 BitFields = 3;
constexpr qsizetype FileHeader = 14;
constexpr qint32 LargestSide = 16384;

} // namespace

std::optional<BmpPixels> BmpPixels::parse(const uchar *data, qsizetype size)
{
    if (!data || size < FileHeader + 40 || data[0] != 'B' || data[1] != 'M')
        return {};
    const quint32 pixelsAt = u32(data + 10);
    const quint32 headerSize = u32(data + 14);
    if (headerSize != 40 && headerSize != 108 && headerSize != 124)
        return {};
    const auto width = qint32(u32(data + 18));
    const auto storedHeight = qint32(u32(data + 22)); // negative: rows stored top-down
    const int bits = u16(data + 28);
    const quint32 compression = u32(data + 30);
    // The range is tested before the sign is dropped below, so the lowest qint32, which has no
    // positive counterpart, is never negated.
    if (u16(data + 26) != 1 || width <= 0 || width > LargestSide || storedHeight == 0 ||
        storedHeight < -LargestSide || storedHeight > LargestSide)
        return {};
    BmpPixels pixels;
    pixels.m_width = width;
    pixels.m_height = storedHeight < 0 ? -storedHeight : storedHeight;
    pixels.m_topDown = storedHeight < 0;
    pixels.m_bits = bits;
    // Rows are padded to 4-byte words: 3 pixels of 24 bits make 72 bits, (72 + 31) / 32 = 3 words,
    // 12 bytes.
    pixels.m_stride = (qsizetype(width) * bits + 31) / 32 * 4;
    const qsizetype headerEnd = FileHeader + qsizetype(headerSize);
    // pixelsAt is held to the size first, so the subtraction cannot go negative.
    if (headerEnd > size || pixelsAt < headerEnd || pixelsAt > quint64(size) ||
        pixels.m_stride * pixels.m_height > size - qsizetype(pixelsAt))
        return {};
    pixels.m_rows = data + pixelsAt;

    if (bits == 1 || bits == 4 || bits == 8) {
        const quint32 used = u32(data + 46);
        // A count of 0 means a full palette, 16 entries at 4 bits. The table must end by the first
        // pixel: 256 entries after a 40-byte header end at 54 + 1024 = 1078.
        const quint32 entries = used ? used : 1u << bits;
        if (compression != NoCompression || entries > (1u << bits) ||
            headerEnd + 4 * qsizetype(entries) > qsizetype(pixelsAt))
            return {};
        pixels.m_colours.fill(qRgb(0, 0, 0)); // an index past the palette reads black
        for (quint32 i = 0; i < entries; ++i) {
            const uchar *entry = data + headerEnd + 4 * i; // blue, green, red, unused
            pixels.m_colours[i] = qRgb(entry[2], entry[1], entry[0]);
        }
        return pixels;
    }
    if (bits == 24)
        return compression == NoCompression ? std::optional(pixels) : std::nullopt;
    if (bits == 32) {
        quint32 alphaMask = 0;
        if (compression == BitFields) {
            // After a 40-byte header come three masks; a version 4 or 5
            // header holds them, and the alpha mask after them.
            const qsizetype masksEnd = FileHeader + 40 + (headerSize >= 108 ? 16 : 12);
            // The bound comes before the reads: after a 40-byte header pixels may start at 54,
            // while the masks run to 66. Only masks in QRgb's own order pass, so decoding shifts
            // no channels.
            if (masksEnd > qsizetype(pixelsAt) || u32(data + 54) != 0x00FF0000u ||
                u32(data + 58) != 0x0000FF00u || u32(data + 62) != 0x000000FFu)
                return {};
            if (headerSize >= 108)
                alphaMask = u32(data + 66);
            if (alphaMask != 0 && alphaMask != 0xFF000000u)
                return {};
        } else if (compression != NoCompression) {
            return {};
        }
        pixels.m_alpha = alphaMask != 0;
        return pixels;
    }
    return {};
}

// The target must have 32-bit pixels, as its rows are written as QRgb.
void BmpPixels::decodeInto(QImage &target, QPoint at, QRect source) const
{
    source &= QRect(0, 0, m_width, m_height);
    // `at` is where the picture's corner (0, 0) lands, not the source's. With `at` (10, 0) and a
    // target 50 wide, columns up to 39 remain and the last goes to 49.
    source &= QRect(QPoint(0, 0) - at, target.size());
    if (source.isEmpty())
        return;
    // Every layout ends in the same loop: `pixelOf(row, x)` is pixel x of a
    // row as stored, as a colour.
    auto decode = [&](auto pixelOf) {
        for (int y = source.top(); y <= source.bottom(); ++y) {
            const uchar *in = m_rows + m_stride * (m_topDown ? y : m_height - 1 - y);
            auto *out = reinterpret_cast<QRgb *>(target.scanLine(y + at.y())) + at.x();
            for (int x = source.left(); x <= source.right(); ++x)
                out[x] = pixelOf(in, x);
        }
    };
    if (m_bits <= 8) {
        const int perByte = 8 / m_bits;
        const uint mask = (1u << m_bits) - 1;
        const int bits = m_bits;
        decode([&](const uchar *in, int x) {
            // At 4 bits pixel 0 has shift 4 and pixel 1 shift 0; at 1 bit pixel 10 is in byte 1
            // with shift 5.
            const int shift = 8 - bits * (x % perByte + 1); // leftmost pixel in the high bits
            return m_colours[(in[x / perByte] >> shift) & mask];
        });
    } else if (m_bits == 24) {
        decode([](const uchar *in, int x) {
            const uchar *pixel = in + 3 * x; // blue, green, red
            return qRgb(pixel[2], pixel[1], pixel[0]);
        });
    } else {
        // Blue, green, red, alpha: a QRgb read as a little-endian word.
        // Without an alpha mask the fourth byte is unused.
        const QRgb opaque = m_alpha ? 0 : 0xFF000000u;
        decode([opaque](const uchar *in, int x) { return u32(in + 4 * x) | opaque; });
    }
}

QImage BmpPixels::picture() const
{
    QImage image(size(), format());
    if (!image.isNull())
        decodeInto(image, QPoint(0, 0), image.rect());
    return image;
}

QImage decodeBmp(const uchar *data, qsizetype size)
{
    const std::optional<BmpPixels> pixels = BmpPixels::parse(data, size);
    return pixels ? pixels->picture() : QImage();
}

QImage readImageFile(const QString &path, const char *format)
{
    if (qstricmp(format, "BMP") == 0) {
        // A resource is read in place; a file on disk is mapped.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const uchar *data = file.map(0, file.size());
            // The image has its own pixels, so it outlives the mapping, which ends with `file`. A
            // null one falls through to Qt's reader.
            QImage image = data ? decodeBmp(data, file.size()) : QImage();
            if (!image.isNull())
                return image;
        }
    }
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon readIconFile(const QString &path, const char *format)
{
    // An unreadable file ends as a null icon. QPixmap needs the GUI application to exist first.
    return QIcon(QPixmap::fromImage(readImageFile(path, format)));
}

} // namespace common
