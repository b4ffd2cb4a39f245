/*
 * Saves a page record as a PNG or an SVG. For a PNG, pngSize() settles the dimensions, then the
 * page is painted band by band into one reused image whose rows go through PngWriter to the sink
 * that writeFileAtomically() hands over. The SVG is instead built whole in memory and written
 * afterwards. Both check the record first and report failure by returning false.
 */
#include "imageexport.h"

#include "common/files/atomicfile.h"
#include "preparedpage.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <png.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

namespace report {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("report::ImageExport", text);
}

// libpng's writer, each step in a function of its own: an error unwinds
// with longjmp to the step that met it, past no object to destroy.
struct PngWriter
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Borrowed, and to be set before begin(), which already sends the file's header through it.
    const std::function<void(QByteArrayView)> *sink = nullptr;

    // libpng hands back the pointer that begin() registered, so the writer must stay at the same
    // address until it is destroyed.
    static void write(png_structp png, png_bytep data, png_size_t length)
    {
        auto *self = static_cast<PngWriter *>(png_get_io_ptr(png));
        (*self->sink)(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(length)));
    }
    // Needed though empty: given no flush function, libpng falls back on its own, which takes the
    // registered pointer for a C FILE.
    static void flush(png_structp) {}

    bool begin(const QSize &size, int dotsPerInch)
    {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        info = png ? png_create_info_struct(png) : nullptr;
        if (!info)
            return false;
        if (setjmp(png_jmpbuf(png)))
            return false;
        png_set_write_fn(png, this, &PngWriter::write, &PngWriter::flush);
        png_set_compression_level(png, 6);
        png_set_IHDR(png, info, png_uint_32(size.width()), png_uint_32(size.height()), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        // PNG stores whole dots per metre: 300 dpi becomes 11811.
        const auto perMetre = png_uint_32(std::lround(dotsPerInch / 0.0254));
        png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
        png_write_info(png, info);
        // Qt's RGB32 rows, as bytes B, G, R, unused.
        png_set_bgr(png);
        // On writing, this drops each pixel's fourth byte, so the rows match the three-channel
        // header.
        png_set_filler(png, 0, PNG_FILLER_AFTER);
        return true;
    }
    bool row(const uchar *pixels)
    {
        // The jump point is set anew in each step, since jumping into a function that has already
        // returned is undefined.
        if (setjmp(png_jmpbuf(png)))
            return false;
        png_write_row(png, pixels);
        return true;
    }
    bool end()
    {
        if (setjmp(png_jmpbuf(png)))
            return false;
        png_write_end(png, nullptr);
        return true;
    }
    // Also frees what a failed begin() left behind; null pointers are accepted.
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

} // namespace

// Scales the record's size to the wanted resolution, each side at least one pixel: 1000 x 1500 at
// 100 dpi becomes 3000 x 4500 at 300.
QSize pngSize(const PageRecord &record, int dotsPerInch)
{
    if (record.size.isEmpty() || record.dotsPerInch <= 0 || dotsPerInch <= 0)
        return QSize();
    const double by = double(dotsPerInch) / record.dotsPerInch;
    const QSize size(std::max(1, int(std::lround(record.size.width() * by))),
                     std::max(1, int(std::lround(record.size.height() * by))));
    // Multiplied in 64 bits, as 50000 x 50000 would already overflow an int.
    if (qint64(size.width()) * size.height() > maxImagePixels)
        return QSize();
    return size;
}

// Tries each resolution downwards and stops at the minimum without requiring that it fits, so a
// record without a size also gives the minimum.
int largestPngResolution(const PageRecord &record)
{
    int dpi = maxImageDotsPerInch;
    while (dpi > minImageDotsPerInch && pngSize(record, dpi).isEmpty())
        --dpi;
    return dpi;
}

bool exportPng(const PageRecord &record, int dotsPerInch, const QString &fileName, QString *error)
{
    const QSize size = pngSize(record, dotsPerInch);
    if (size.isEmpty() || dotsPerInch < minImageDotsPerInch || dotsPerInch > maxImageDotsPerInch) {
        if (error)
            *error = tr("the picture would be too large");
        return false;
    }
    const PreparedPage prepared(record, dotsPerInch);
    const double by = double(dotsPerInch) / record.dotsPerInch;
    // As many full rows as the pixel budget holds: 699 for a width of 6000. The clamp gives at
    // least one row for a very wide picture and no more than its height for a small one.
    const int bandRows = int(std::clamp<qint64>(imageBandPixels / size.width(), 1, size.height()));
    bool drawn = true;
    const common::FilePieces produce = [&](const std::function<void(QByteArrayView)> &sink) {
        PngWriter writer;
        writer.sink = &sink;
        drawn = writer.begin(size, dotsPerInch);
        QImage band(size.width(), bandRows, QImage::Format_RGB32);
        const int dotsPerMetre = qRound(dotsPerInch / 0.0254);
        band.setDotsPerMeterX(dotsPerMetre);
        band.setDotsPerMeterY(dotsPerMetre);
        for (int top = 0; drawn && top < size.height(); top += bandRows) {
            const int rows = std::min(bandRows, size.height() - top);
            // The image still holds the previous band's pixels.
            band.fill(Qt::white);
            {
                // The painter lives in a block of its own so that it has finished before the rows
                // are read.
                QPainter painter(&band);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.translate(0, -top);
                painter.scale(by, by);
                // Only what meets this band, a pixel more all round.
                prepared.paint(
                    painter, QRectF(-1, (top - 1) / by, record.size.width() + 2, (rows + 2) / by));
            }
            // Stops at rows, not bandRows, because the last band is usually shorter: 4500 rows in
            // bands of 699 leave 306.
            for (int y = 0; drawn && y < rows; ++y)
                drawn = writer.row(band.constScanLine(y));
        }
        drawn = drawn && writer.end();
    };
    if (!common::writeFileAtomically(fileName, produce, error))
        return false;
    if (!drawn && error)
        *error = tr("the picture could not be encoded");
    return drawn;
}

bool exportSvg(const PageRecord &record, const QString &fileName, QString *error)
{
    if (record.size.isEmpty() || record.dotsPerInch <= 0) {
        if (error)
            *error = tr("there is no page");
        return false;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setTitle(record.title);
    svg.setDescription(QStringLiteral("GorvenneSindrel"));
    // The paper's own size: the record's units at the record's resolution.
    svg.setResolution(record.dotsPerInch);
    svg.setSize(record.size);
    // One drawing unit equals one record unit, so the page is painted without scaling.
    svg.setViewBox(QRect(QPoint(0, 0), record.size));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    // Drawn as text, not as laid-out glyphs: the drawing keeps it as text.
    paintPage(painter, record, svg.logicalDpiY());
    // The generator writes the document out when painting ends, so this must come before the
    // buffer is read.
    painter.end();
    return common::writeFileAtomically(fileName, buffer.data(), error);
}

} // namespace report
