#include "reportfile.h"

#include "bytestream.h"

#include "common/diagnostics.h"
#include "common/files/atomicfile.h"
#include "common/files/outsidefile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace report {

namespace {

constexpr char magic[8] = {'G', 'S', 'Q', 'R', 'P', '\r', '\n', '\x1a'};
constexpr int headerSize = 20;
constexpr quint16 pageOnlyVersion = 1;

// What a page can hold. The paper is at most 2 m a side; the page records of
// the preview are at screen resolutions.
constexpr quint32 maxTextBytes = 4096;
constexpr quint32 maxFamilyBytes = 256;
constexpr quint32 maxPaperTenths = 20000;
constexpr quint32 maxDotsPerInch = 1200;
constexpr quint32 maxOps = 100000;
constexpr quint32 maxElements = 100000;
constexpr quint32 maxMemoLines = 10000;
constexpr int maxPointSize = 1000;
constexpr int maxPenWidth = 1000;
// Design pixels: twice the largest paper, for elements that run past its edge.
constexpr qint64 maxDesignReach = 2 * maxPaperTenths * 96 / 254;
constexpr double maxPaperReal = maxPaperTenths;

// The smallest encoded operation: every fixed field and two empty strings.
constexpr quint32 minOpSize = 1 + 16 + 8 + 3 + 24 + 3 + 4 + 3 + 4;
// The smallest encoded element: a shape.
constexpr quint32 minElementSize = 1 + 16 + 1 + 4 + 2 + 1;

bool inRange(qint64 v, qint64 lo, qint64 hi)
{
    return v >= lo && v <= hi;
}

bool realIn(double v, double lo, double hi)
{
    return std::isfinite(v) && v >= lo && v <= hi;
}

// Whether a stored byte names one of an enumeration's values, `last` being
// its last one.
template <typename Enum> bool isEnumValue(quint8 value, Enum last)
{
    return value <= static_cast<quint8>(last);
}

bool isFontStyle(quint8 bits)
{
    return (bits & ~quint8(Bold | Italic | Underline)) == 0;
}

quint8 styleBits(bool bold, bool italic, bool underline)
{
    return static_cast<quint8>((bold ? Bold : Plain) | (italic ? Italic : Plain) |
                               (underline ? Underline : Plain));
}

// ---- the page record

void writeOp(ByteWriter &w, const PageOp &op)
{
    w.u8(static_cast<quint8>(op.kind));
    w.i32(op.rect.x());
    w.i32(op.rect.y());
    w.i32(op.rect.width());
    w.i32(op.rect.height());
    w.u32(op.colour.rgba());
    w.u32(op.brush.isValid() ? op.brush.rgba() : 0);
    w.u16(static_cast<quint16>(op.penWidth));
    w.u8(static_cast<quint8>(op.penStyle));
    w.f64(op.origin.x());
    w.f64(op.origin.y());
    w.f64(op.ascent);
    w.i16(static_cast<qint16>(op.angle));
    w.u8(op.clipped ? 1 : 0);
    w.string(op.font.family);
    w.u16(static_cast<quint16>(op.font.pointSize));
    w.u8(styleBits(op.font.bold, op.font.italic, op.font.underline));
    w.string(op.text);
}

// reach: how far from the page's origin anything may lie, in device units.
bool readOp(ByteReader &r, PageOp &op, qint64 reach)
{
    const quint8 kind = r.u8();
    const qint32 x = r.i32(), y = r.i32(), width = r.i32(), height = r.i32();
    const quint32 colour = r.u32(), brush = r.u32();
    const quint16 penWidth = r.u16();
    const quint8 penStyle = r.u8();
    const double ox = r.f64(), oy = r.f64(), ascent = r.f64();
    const qint16 angle = r.i16();
    const quint8 clipped = r.u8();
    const QString family = r.string(maxFamilyBytes);
    const quint16 pointSize = r.u16();
    const quint8 style = r.u8();
    const QString text = r.string(maxTextBytes);
    if (!r.ok())
        return false;
    if (!isEnumValue(kind, PageOpKind::Text) || !isEnumValue(penStyle, LineStyle::DashDotDot) ||
        clipped > 1 || !isFontStyle(style) || penWidth > maxPenWidth)
        return false;
    if (!inRange(x, -reach, reach) || !inRange(y, -reach, reach) || !inRange(width, 0, reach) ||
        !inRange(height, 0, reach))
        return false;
    if (!realIn(ox, -reach, reach) || !realIn(oy, -reach, reach) ||
        !realIn(ascent, -reach, reach) || !inRange(angle, -359, 359))
        return false;
    const auto opKind = static_cast<PageOpKind>(kind);
    const bool isText = opKind == PageOpKind::Text;
    const bool isShape = opKind == PageOpKind::Rectangle || opKind == PageOpKind::Ellipse;
    if (!isShape && brush != 0)
        return false;
    if (isText && !inRange(pointSize, 1, maxPointSize))
        return false;

    op.kind = opKind;
    op.rect = QRect(x, y, width, height);
    op.colour = QColor::fromRgba(colour);
    op.brush = isShape ? QColor::fromRgba(brush) : QColor();
    op.penWidth = penWidth;
    op.penStyle = static_cast<LineStyle>(penStyle);
    op.origin = QPointF(ox, oy);
    op.ascent = ascent;
    op.angle = angle;
    op.clipped = clipped != 0;
    op.font = PageFont{family, pointSize, (style & Bold) != 0, (style & Italic) != 0,
                       (style & Underline) != 0};
    op.text = text;
    return true;
}

void writeRecord(ByteWriter &w, const PageRecord &record)
{
    w.string(record.title);
    w.u32(static_cast<quint32>(record.paperWidthTenths));
    w.u32(static_cast<quint32>(record.paperLengthTenths));
    w.u32(static_cast<quint32>(record.dotsPerInch));
    w.u32(static_cast<quint32>(record.size.width()));
    w.u32(static_cast<quint32>(record.size.height()));
    w.u8(record.complete ? 1 : 0);
    w.u32(static_cast<quint32>(record.ops.size()));
    for (const PageOp &op : record.ops)
        writeOp(w, op);
}

// The page must be the paper at the record's resolution (give or take the
// rounding of a paper size in fractions of a tenth).
bool pageMatchesPaper(quint32 units, quint32 tenths, quint32 dpi)
{
    const double exact = tenths * double(dpi) / 254.0;
    return std::abs(units - exact) <= 1.0 + dpi / 254.0;
}

bool readRecord(ByteReader &r, PageRecord &rec)
{
    rec.title = r.string(maxTextBytes);
    const quint32 paperW = r.u32(), paperL = r.u32(), dpi = r.u32();
    const quint32 pageW = r.u32(), pageH = r.u32();
    const quint8 complete = r.u8();
    const quint32 count = r.u32();
    // Every operation takes at least minOpSize bytes, so the count cannot ask
    // for more room than the file itself backs.
    if (!r.ok() || !inRange(paperW, 1, maxPaperTenths) || !inRange(paperL, 1, maxPaperTenths) ||
        !inRange(dpi, 1, maxDotsPerInch) || pageW < 1 || pageH < 1 ||
        !pageMatchesPaper(pageW, paperW, dpi) || !pageMatchesPaper(pageH, paperL, dpi) ||
        complete > 1 || count > maxOps || count > r.remaining() / minOpSize)
        return false;
    rec.paperWidthTenths = int(paperW);
    rec.paperLengthTenths = int(paperL);
    rec.dotsPerInch = int(dpi);
    rec.size = QSize(int(pageW), int(pageH));
    rec.complete = complete != 0;
    const qint64 reach = 2 * qint64(std::max(pageW, pageH));
    rec.ops.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        PageOp op;
        if (!readOp(r, op, reach))
            return false;
        rec.ops.push_back(std::move(op));
    }
    return true;
}

// ---- the chart document

void writeElement(ByteWriter &w, const ChartElement &e)
{
    w.u8(static_cast<quint8>(e.kind));
    w.i32(e.left);
    w.i32(e.top);
    w.i32(e.width);
    w.i32(e.height);
    if (e.kind == ElementKind::Shape) {
        w.u8(static_cast<quint8>(e.shape));
        w.u32(e.brush.rgba());
        w.u16(static_cast<quint16>(e.penWidth));
        w.u8(static_cast<quint8>(e.penStyle));
        return;
    }
    w.string(e.font.family);
    w.u16(static_cast<quint16>(e.font.pointSize));
    w.u8(styleBits(e.font.bold, e.font.italic, e.font.underline));
    w.u32(e.textColour.rgba());
    w.u32(e.background.rgba());
    if (e.kind == ElementKind::Memo) {
        w.u32(static_cast<quint32>(e.lines.size()));
        for (const QString &line : e.lines)
            w.string(line);
        return;
    }
    w.string(e.caption);
    if (e.kind == ElementKind::AngledLabel)
        w.i16(static_cast<qint16>(e.angle));
}

bool readElement(ByteReader &r, ChartElement &e)
{
    const quint8 kind = r.u8();
    const qint32 left = r.i32(), top = r.i32(), width = r.i32(), height = r.i32();
    if (!r.ok() || !isEnumValue(kind, ElementKind::Shape) ||
        !inRange(left, -maxDesignReach, maxDesignReach) ||
        !inRange(top, -maxDesignReach, maxDesignReach) || !inRange(width, 0, maxDesignReach) ||
        !inRange(height, 0, maxDesignReach))
        return false;
    e.kind = static_cast<ElementKind>(kind);
    e.left = left;
    e.top = top;
    e.width = width;
    e.height = height;
    if (e.kind == ElementKind::Shape) {
        const quint8 shape = r.u8();
        const quint32 brush = r.u32();
        const quint16 penWidth = r.u16();
        const quint8 penStyle = r.u8();
        if (!r.ok() || !isEnumValue(shape, ShapeKind::Circle) || penWidth > maxPenWidth ||
            !isEnumValue(penStyle, LineStyle::DashDotDot))
            return false;
        e.shape = static_cast<ShapeKind>(shape);
        e.brush = QColor::fromRgba(brush);
        e.penWidth = penWidth;
        e.penStyle = static_cast<LineStyle>(penStyle);
        return true;
    }
    const QString family = r.string(maxFamilyBytes);
    const quint16 pointSize = r.u16();
    const quint8 style = r.u8();
    const quint32 textColour = r.u32(), background = r.u32();
    if (!r.ok() || !inRange(pointSize, 1, maxPointSize) || !isFontStyle(style))
        return false;
    e.font = TextFont{family, pointSize, (style & Bold) != 0, (style & Italic) != 0,
                      (style & Underline) != 0};
    e.textColour = QColor::fromRgba(textColour);
    e.background = QColor::fromRgba(background);
    if (e.kind == ElementKind::Memo) {
        // Every line takes at least its 4-byte length.
        const quint32 count = r.u32();
        if (!r.ok() || count > maxMemoLines || count > r.remaining() / 4)
            return false;
        e.lines.reserve(count);
        for (quint32 i = 0; i < count && r.ok(); ++i)
            e.lines.append(r.string(maxTextBytes));
        return r.ok();
    }
    e.caption = r.string(maxTextBytes);
    if (e.kind == ElementKind::AngledLabel) {
        e.angle = r.i16();
        if (!inRange(e.angle, -359, 359))
            return false;
    }
    return r.ok();
}

void writeDocument(ByteWriter &w, const ChartDocument &doc)
{
    w.string(doc.reportTitle);
    for (double v : {doc.page.width, doc.page.length, doc.page.topMargin, doc.page.bottomMargin,
                     doc.page.leftMargin, doc.page.rightMargin})
        w.f64(v);
    w.i32(doc.band.width);
    w.i32(doc.band.length);
    w.u32(doc.band.colour.rgba());
    w.u32(static_cast<quint32>(doc.elements.size()));
    for (const ChartElement &e : doc.elements)
        writeElement(w, e);
}

bool readDocument(ByteReader &r, ChartDocument &doc)
{
    doc.reportTitle = r.string(maxTextBytes);
    PageSettings &page = doc.page;
    page.width = r.f64();
    page.length = r.f64();
    page.topMargin = r.f64();
    page.bottomMargin = r.f64();
    page.leftMargin = r.f64();
    page.rightMargin = r.f64();
    const qint32 bandWidth = r.i32(), bandLength = r.i32();
    const quint32 bandColour = r.u32();
    const quint32 count = r.u32();
    if (!r.ok() || !realIn(page.width, 1, maxPaperReal) || !realIn(page.length, 1, maxPaperReal))
        return false;
    for (double margin : {page.topMargin, page.bottomMargin, page.leftMargin, page.rightMargin}) {
        if (!realIn(margin, 0, maxPaperReal))
            return false;
    }
    if (page.printableWidth() <= 0 || page.printableLength() <= 0 ||
        !inRange(bandWidth, 0, maxDesignReach) || !inRange(bandLength, 0, maxDesignReach) ||
        count > maxElements || count > r.remaining() / minElementSize)
        return false;
    doc.band.width = bandWidth;
    doc.band.length = bandLength;
    doc.band.colour = QColor::fromRgba(bandColour);
    doc.elements.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        ChartElement e;
        e.number = int(i) + 1;
        if (!readElement(r, e))
            return false;
        doc.elements.push_back(std::move(e));
    }
    return true;
}

ReportReadResult failed(ReportReadError error)
{
    ReportReadResult result;
    result.error = error;
    return result;
}

} // namespace

quint32 reportCrc32(QByteArrayView bytes)
{
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i)
        crc = table[(crc ^ static_cast<quint8>(data[i])) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

QByteArray encodeReport(const PageRecord &record, const ChartDocument *document)
{
    ByteWriter payload;
    writeRecord(payload, record);
    if (document)
        writeDocument(payload, *document);

    const QByteArray &body = payload.bytes();
    ByteWriter header;
    header.bytes().append(magic, sizeof magic);
    header.u16(document ? reportFileVersion : pageOnlyVersion);
    header.u16(0);
    header.u32(static_cast<quint32>(body.size()));
    header.u32(reportCrc32(body));
    return header.bytes() + body;
}

ReportReadResult decodeReport(const QByteArray &bytes)
{
    if (bytes.size() < qsizetype(sizeof magic) ||
        std::memcmp(bytes.constData(), magic, sizeof magic) != 0)
        return failed(ReportReadError::NotOurs);
    if (bytes.size() < headerSize)
        return failed(ReportReadError::Truncated);
    ByteReader head(bytes.constData() + sizeof magic, headerSize - qsizetype(sizeof magic));
    const quint16 version = head.u16();
    const quint16 flags = head.u16();
    const quint32 length = head.u32();
    const quint32 crc = head.u32();
    if (version > reportFileVersion)
        return failed(ReportReadError::NewerVersion);
    if (version == 0 || flags != 0)
        return failed(ReportReadError::Corrupt);
    const qsizetype available = bytes.size() - headerSize;
    if (length > available)
        return failed(ReportReadError::Truncated);
    if (length < available || reportCrc32(QByteArrayView(bytes).sliced(headerSize, length)) != crc)
        return failed(ReportReadError::Corrupt);

    ByteReader r(bytes.constData() + headerSize, length);
    ReportReadResult result;
    if (!readRecord(r, result.record))
        return failed(ReportReadError::Corrupt);
    if (version >= 2) {
        ChartDocument document;
        if (!readDocument(r, document))
            return failed(ReportReadError::Corrupt);
        result.document = std::move(document);
    }
    if (!r.ok() || !r.atEnd())
        return failed(ReportReadError::Corrupt);
    return result;
}

QString reportReadMessage(const ReportReadResult &result, const QString &fileName)
{
    switch (result.error) {
    case ReportReadError::None:
        return QString();
    case ReportReadError::Unreadable:
        return QStringLiteral("The file \u201c%1\u201d cannot be opened: %2.")
            .arg(fileName, result.detail);
    case ReportReadError::NotOurs:
        return QStringLiteral("The file is not a prepared report.");
    case ReportReadError::Truncated:
        return QStringLiteral("The prepared report is incomplete: the file ends too early.");
    case ReportReadError::NewerVersion:
        return QStringLiteral(
            "The prepared report was saved by a newer version of this program and cannot be read.");
    case ReportReadError::Corrupt:
        break;
    }
    return QStringLiteral("The prepared report is damaged and cannot be read.");
}

bool saveReport(const PageRecord &record, const ChartDocument *document, const QString &fileName,
                QString *error)
{
    if (!common::writeFileAtomically(fileName, encodeReport(record, document), error)) {
        qCDebug(common::lcReport) << "not saved:" << fileName << (error ? *error : QString());
        return false;
    }
    return true;
}

ReportReadResult loadReport(const QString &fileName)
{
    common::FileReadResult file = common::readOutsideFile(fileName, maxReportFileSize);
    if (file.error != common::FileReadError::None) {
        qCDebug(common::lcReport) << "refused:" << fileName << file.detail;
        ReportReadResult result = failed(ReportReadError::Unreadable);
        result.detail = file.detail;
        return result;
    }
    return decodeReport(file.bytes);
}

} // namespace report
