#pragma once

// The prepared-report file (".QRP"): a produced page saved by the preview and
// read back into it. Our own format, little-endian binary:
//
//   offset size  field
//   0      8     magic "GSQRP\r\n\x1a" (the \r\n and ^Z catch text-mode mangling)
//   8      2     format version: 1 the page alone, 2 the page and its chart
//   10     2     flags, 0
//   12     4     payload length in bytes, N
//   16     4     CRC-32 (IEEE) of the payload
//   20     N     payload
//
// Payload:
//   string title
//   u32 paper width, u32 paper length   tenths of a millimetre, 1..20000
//   u32 dots per inch                   1..1200
//   u32 page width, u32 page height     device units: the paper at that resolution
//   u8  complete                        0 or 1
//   u32 operation count
//   operations, each:
//     u8 kind (0 fill, 1 rectangle, 2 ellipse, 3 text)
//     i32 x, y, width, height           rect, within two pages' reach of the page
//     u32 colour, u32 brush             0xAARRGGBB; brush 0 unless a shape
//     u16 pen width (0..1000), u8 pen style (0 solid, 1 dash-dot-dot)
//     f64 origin x, f64 origin y, f64 ascent    finite, within the same reach
//     i16 angle (-359..359), u8 clipped
//     string font family, u16 point size (1..1000), u8 style bits (bold 1, italic 2, underline 4)
//     string text
//   version 2 only, the chart the page was produced from, so that the page
//   prints afresh at any printer's resolution exactly as the chart does:
//     string report title
//     f64 paper width, length, top, bottom, left, right margin   tenths of a millimetre
//     i32 band width, i32 band length (design pixels), u32 band colour
//     u32 element count
//     elements, each:
//       u8 kind (0 label, 1 angled label, 2 memo, 3 shape)
//       i32 left, top, width, height    design pixels
//       shape: u8 shape (0 rectangle, 1 circle), u32 brush, u16 pen width, u8 pen style
//       text:  string font family, u16 point size, u8 style bits, u32 text colour,
//              u32 background, then a label's string caption, an angled label's
//              string caption and i16 angle, or a memo's u32 line count and strings
// Strings are UTF-8: a title, text or line at most 4 KiB, a family 256 bytes.
// Nothing may follow the last field.
//
// Every count and length is checked against the bytes left and its bound
// before anything is allocated for it. A file that is not ours, is truncated,
// is of a newer version or holds values out of these ranges is refused whole.

#include "chartmodel.h"
#include "pagerecord.h"

#include <optional>
#include <QByteArray>
#include <QString>

namespace report {

inline constexpr quint16 reportFileVersion = 2;
// Files larger than this are refused unread: a chart's page and its design
// take a small part of it.
inline constexpr qint64 maxReportFileSize = 4 * 1024 * 1024;

// The document is written when given (version 2), else the page alone.
QByteArray encodeReport(const PageRecord &record, const ChartDocument *document = nullptr);

// The CRC-32 (IEEE) the header carries for the payload.
quint32 reportCrc32(QByteArrayView bytes);

enum class ReportReadError
{
    None,
    NotOurs,
    Truncated,
    NewerVersion,
    Corrupt,
    Unreadable // the file itself: missing, a folder, a pipe or device, too large
};

struct ReportReadResult
{
    ReportReadError error = ReportReadError::None;
    PageRecord record;
    std::optional<ChartDocument> document;
    QString detail; // why the file is unreadable, in words
};

ReportReadResult decodeReport(const QByteArray &bytes);

// The message shown for a refused file.
QString reportReadMessage(const ReportReadResult &result, const QString &fileName);

// Writing is atomic (a failed save leaves an existing file alone).
bool saveReport(const PageRecord &record, const ChartDocument *document, const QString &fileName,
                QString *error);
// Regular files only, never blocking on a pipe or device.
ReportReadResult loadReport(const QString &fileName);

} // namespace report
