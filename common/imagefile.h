#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

#include <array>
#include <optional>

namespace common {

// Reads an image of a known format with the built-in reader only. Left to
// guess, the image reader loads every image plugin on the system to ask each
// whether it knows the file, which costs start-up time and memory.
// BMP files in the layouts the programs' artwork uses are decoded by
// decodeBmp() below; others go to Qt's reader.
QImage readImageFile(const QString &path, const char *format);

// An icon of the one picture in `path`, read as readImageFile() reads it.
QIcon readIconFile(const QString &path, const char *format);

// A Windows bitmap file without compression, with a 40-byte or a version 4 or
// 5 information header: 1, 4 or 8 bits a pixel with a palette, 24, or 32 with
// the standard masks (alpha included or not). Gives 32 bits a pixel straight
// from the file's bytes, with no palette picture in between: RGB32, or ARGB32
// where the file has an alpha mask. A null image for anything else, including
// every file whose numbers do not fit its size; Qt's reader takes those.
QImage decodeBmp(const uchar *data, qsizetype size);

// The pixels of such a file, checked once and decoded on demand: any part of
// the picture straight into any 32-bit image, as decodeBmp() decodes it all.
// Holds on to `data`, which must outlive it.
class BmpPixels
{
public:
    static std::optional<BmpPixels> parse(const uchar *data, qsizetype size);

    QSize size() const { return {m_width, m_height}; }
    QImage::Format format() const { return m_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32; }
    // Writes the picture's `source` rectangle into `target` (32 bits a pixel),
    // its top left corner at `at`; what falls outside either is left out.
    void decodeInto(QImage &target, QPoint at, QRect source) const;
    // The whole picture, as decodeBmp() gives it.
    QImage picture() const;

private:
    BmpPixels() = default;

    const uchar *m_rows = nullptr;
    qsizetype m_stride = 0;
    int m_width = 0;
    int m_height = 0;
    int m_bits = 0;
    bool m_topDown = false;
    bool m_alpha = false;
    std::array<QRgb, 256> m_colours{};
};

} // namespace common
