#pragma once

// The prepared-report file (".QRP"): a produced page saved by the preview and
// read back into it. Our own format, little-endian binary:
//
//   offset size  field
//   0      8     magic "GSQRP\r\n\x1a" (the \r\n and ^Z catch text-mode mangling)
//   8      2     format version (1)
//   10     2     flags, 0
//   12     4     payload length in bytes, N
//   16     4     CRC-32 (IEEE) of the payload
//   20     N     payload
//
// Payload, version 1:
//   string title            (u32 byte length, then UTF-8)
//   u32 paper width, u32 paper length   tenths of a millimetre, 1..100000
//   u32 dots per inch                   1..4800
//   u32 page width, u32 page height     device units, 1..100000
//   u8  complete                        0 or 1
//   u32 operation count                 at most 200000
//   operations, each:
//     u8 kind (0 fill, 1 rectangle, 2 ellipse, 3 text)
//     i32 x, y, width, height           rect (|value| <= 10^6, sizes >= 0)
//     u32 colour, u32 brush             0xAARRGGBB
//     u16 pen width (0..1000), u8 pen style (0 solid, 1 dash-dot-dot)
//     f64 origin x, f64 origin y, f64 ascent    finite, |value| <= 10^7
//     i16 angle (-359..359), u8 clipped
//     string font family, u16 point size (1..1000), u8 style bits (bold 1, italic 2, underline 4)
//     string text
// Strings are at most 1 MiB. Nothing may follow the last operation.
//
// A file that is not ours, is truncated, is of a newer version or holds values
// out of these ranges is refused whole; the reader never allocates more than
// the file's own size warrants.

#include "pagerecord.h"

#include <QByteArray>
#include <QString>

namespace gorvenne {

inline constexpr quint16 reportFileVersion = 1;

QByteArray encodeReport(const PageRecord &record);

// The CRC-32 (IEEE) the header carries for the payload.
quint32 reportCrc32(QByteArrayView bytes);

enum class ReportReadError
{
    None,
    NotOurs,
    Truncated,
    NewerVersion,
    Corrupt
};

struct ReportReadResult
{
    ReportReadError error = ReportReadError::None;
    PageRecord record;
};

ReportReadResult decodeReport(const QByteArray &bytes);

// The message shown for a refused file.
QString reportReadMessage(ReportReadError error);

// Files: writing is atomic (a failed save leaves an existing file alone).
bool saveReport(const PageRecord &record, const QString &fileName, QString *error);
// Files larger than this are refused before reading.
inline constexpr qint64 maxReportFileSize = 256 * 1024 * 1024;
ReportReadResult loadReport(const QString &fileName, QString *error);

} // namespace gorvenne
