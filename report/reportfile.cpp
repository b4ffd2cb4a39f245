#include "reportfile.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace gorvenne {

namespace {

constexpr char magic[8] = {'G', 'S', 'Q', 'R', 'P', '\r', '\n', '\x1a'};
constexpr int headerSize = 20;
constexpr quint32 maxString = 1024 * 1024;
constexpr quint32 maxOps = 200000;
constexpr qint32 maxCoordinate = 1000000;
constexpr double maxReal = 1e7;
// The smallest encoded operation: every fixed field and two empty strings.
constexpr quint32 minOpSize = 1 + 16 + 8 + 3 + 24 + 3 + 4 + 3 + 4;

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

namespace {

class Writer
{
public:
    void u8(quint8 v) { m_out.append(static_cast<char>(v)); }
    void u16(quint16 v)
    {
        for (int i = 0; i < 2; ++i)
            u8(static_cast<quint8>(v >> (8 * i)));
    }
    void u32(quint32 v)
    {
        for (int i = 0; i < 4; ++i)
            u8(static_cast<quint8>(v >> (8 * i)));
    }
    void i32(qint32 v) { u32(static_cast<quint32>(v)); }
    void i16(qint16 v) { u16(static_cast<quint16>(v)); }
    void f64(double v)
    {
        const quint64 bits = std::bit_cast<quint64>(v);
        u32(static_cast<quint32>(bits));
        u32(static_cast<quint32>(bits >> 32));
    }
    void string(const QString &s)
    {
        const QByteArray utf8 = s.toUtf8();
        u32(static_cast<quint32>(utf8.size()));
        m_out.append(utf8);
    }
    QByteArray &bytes() { return m_out; }

private:
    QByteArray m_out;
};

// Reads with bounds checks; the first failure sticks and every later read
// returns zero, so callers check ok() once per record.
class Reader
{
public:
    Reader(const char *data, qsizetype size) : m_data(data), m_size(size) {}
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos == m_size; }
    qsizetype remaining() const { return m_size - m_pos; }
    void fail() { m_ok = false; }

    quint8 u8()
    {
        if (!take(1))
            return 0;
        return static_cast<quint8>(m_data[m_pos - 1]);
    }
    quint16 u16()
    {
        quint16 v = u8();
        v = static_cast<quint16>(v | (u8() << 8));
        return v;
    }
    quint32 u32()
    {
        quint32 v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<quint32>(u8()) << (8 * i);
        return v;
    }
    qint32 i32() { return static_cast<qint32>(u32()); }
    qint16 i16() { return static_cast<qint16>(u16()); }
    double f64()
    {
        const quint64 low = u32();
        const quint64 high = u32();
        return std::bit_cast<double>(low | (high << 32));
    }
    QString string()
    {
        const quint32 length = u32();
        if (length > maxString || length > remaining()) {
            fail();
            return QString();
        }
        const char *start = m_data + m_pos;
        take(length);
        // Strictly UTF-8: a string that is not is a damaged file, not text
        // to be patched up with replacement characters.
        QStringDecoder decode(QStringConverter::Utf8,
                              QStringConverter::Flag::Stateless |
                                  QStringConverter::Flag::ConvertInitialBom);
        QString text = decode(QByteArrayView(start, length));
        if (decode.hasError()) {
            fail();
            return QString();
        }
        return text;
    }

private:
    bool take(qsizetype n)
    {
        if (!m_ok || n > m_size - m_pos) {
            m_ok = false;
            return false;
        }
        m_pos += n;
        return true;
    }

    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

bool inRange(qint64 v, qint64 lo, qint64 hi)
{
    return v >= lo && v <= hi;
}

bool realOk(double v)
{
    return std::isfinite(v) && std::abs(v) <= maxReal;
}

void writeOp(Writer &w, const PageOp &op)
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
    w.u8(static_cast<quint8>((op.font.bold ? 1 : 0) | (op.font.italic ? 2 : 0) |
                             (op.font.underline ? 4 : 0)));
    w.string(op.text);
}

bool readOp(Reader &r, PageOp &op)
{
    const quint8 kind = r.u8();
    const qint32 x = r.i32(), y = r.i32(), width = r.i32(), height = r.i32();
    const quint32 colour = r.u32(), brush = r.u32();
    const quint16 penWidth = r.u16();
    const quint8 penStyle = r.u8();
    const double ox = r.f64(), oy = r.f64(), ascent = r.f64();
    const qint16 angle = r.i16();
    const quint8 clipped = r.u8();
    const QString family = r.string();
    const quint16 pointSize = r.u16();
    const quint8 style = r.u8();
    const QString text = r.string();
    if (!r.ok())
        return false;
    if (kind > 3 || penStyle > 1 || clipped > 1 || style > 7 || penWidth > 1000)
        return false;
    if (!inRange(x, -maxCoordinate, maxCoordinate) || !inRange(y, -maxCoordinate, maxCoordinate) ||
        !inRange(width, 0, maxCoordinate) || !inRange(height, 0, maxCoordinate))
        return false;
    if (!realOk(ox) || !realOk(oy) || !realOk(ascent) || !inRange(angle, -359, 359))
        return false;
    const bool isText = kind == static_cast<quint8>(PageOpKind::Text);
    const bool isShape = kind == 1 || kind == 2;
    if (!isShape && brush != 0)
        return false;
    if (isText && !inRange(pointSize, 1, 1000))
        return false;

    op.kind = static_cast<PageOpKind>(kind);
    op.rect = QRect(x, y, width, height);
    op.colour = QColor::fromRgba(colour);
    op.brush = isShape ? QColor::fromRgba(brush) : QColor();
    op.penWidth = penWidth;
    op.penStyle = static_cast<LineStyle>(penStyle);
    op.origin = QPointF(ox, oy);
    op.ascent = ascent;
    op.angle = angle;
    op.clipped = clipped != 0;
    op.font.family = family;
    op.font.pointSize = pointSize;
    op.font.bold = (style & 1) != 0;
    op.font.italic = (style & 2) != 0;
    op.font.underline = (style & 4) != 0;
    op.text = text;
    return true;
}

} // namespace

QByteArray encodeReport(const PageRecord &record)
{
    Writer payload;
    payload.string(record.title);
    payload.u32(static_cast<quint32>(record.paperWidthTenths));
    payload.u32(static_cast<quint32>(record.paperLengthTenths));
    payload.u32(static_cast<quint32>(record.dotsPerInch));
    payload.u32(static_cast<quint32>(record.size.width()));
    payload.u32(static_cast<quint32>(record.size.height()));
    payload.u8(record.complete ? 1 : 0);
    payload.u32(static_cast<quint32>(record.ops.size()));
    for (const PageOp &op : record.ops)
        writeOp(payload, op);

    const QByteArray &body = payload.bytes();
    Writer header;
    header.bytes().append(magic, sizeof magic);
    header.u16(reportFileVersion);
    header.u16(0);
    header.u32(static_cast<quint32>(body.size()));
    header.u32(reportCrc32(body));
    return header.bytes() + body;
}

ReportReadResult decodeReport(const QByteArray &bytes)
{
    ReportReadResult result;
    if (bytes.size() < qsizetype(sizeof magic) ||
        std::memcmp(bytes.constData(), magic, sizeof magic) != 0) {
        result.error = ReportReadError::NotOurs;
        return result;
    }
    if (bytes.size() < headerSize) {
        result.error = ReportReadError::Truncated;
        return result;
    }
    Reader head(bytes.constData() + sizeof magic, headerSize - qsizetype(sizeof magic));
    const quint16 version = head.u16();
    const quint16 flags = head.u16();
    const quint32 length = head.u32();
    const quint32 crc = head.u32();
    if (version > reportFileVersion) {
        result.error = ReportReadError::NewerVersion;
        return result;
    }
    if (version == 0 || flags != 0) {
        result.error = ReportReadError::Corrupt;
        return result;
    }
    const qsizetype available = bytes.size() - headerSize;
    if (length > available) {
        result.error = ReportReadError::Truncated;
        return result;
    }
    if (length < available ||
        reportCrc32(QByteArrayView(bytes).sliced(headerSize, length)) != crc) {
        result.error = ReportReadError::Corrupt;
        return result;
    }

    Reader r(bytes.constData() + headerSize, length);
    PageRecord &rec = result.record;
    rec.title = r.string();
    const quint32 paperW = r.u32(), paperL = r.u32(), dpi = r.u32();
    const quint32 pageW = r.u32(), pageH = r.u32();
    const quint8 complete = r.u8();
    const quint32 count = r.u32();
    // Every operation takes at least minOpSize bytes, so the count cannot ask
    // for more room than the file itself backs.
    if (!r.ok() || !inRange(paperW, 1, 100000) || !inRange(paperL, 1, 100000) ||
        !inRange(dpi, 1, 4800) || !inRange(pageW, 1, 100000) || !inRange(pageH, 1, 100000) ||
        complete > 1 || count > maxOps || count > r.remaining() / minOpSize) {
        result = {};
        result.error = ReportReadError::Corrupt;
        return result;
    }
    rec.paperWidthTenths = int(paperW);
    rec.paperLengthTenths = int(paperL);
    rec.dotsPerInch = int(dpi);
    rec.size = QSize(int(pageW), int(pageH));
    rec.complete = complete != 0;
    rec.ops.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        PageOp op;
        if (!readOp(r, op)) {
            result = {};
            result.error = ReportReadError::Corrupt;
            return result;
        }
        rec.ops.push_back(std::move(op));
    }
    if (!r.atEnd()) {
        result = {};
        result.error = ReportReadError::Corrupt;
    }
    return result;
}

QString reportReadMessage(ReportReadError error)
{
    switch (error) {
    case ReportReadError::None:
        return QString();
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

bool saveReport(const PageRecord &record, const QString &fileName, QString *error)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(encodeReport(record)) < 0 ||
        !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

ReportReadResult loadReport(const QString &fileName, QString *error)
{
    ReportReadResult result;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = ReportReadError::NotOurs;
        if (error)
            *error = file.errorString();
        return result;
    }
    if (file.size() > maxReportFileSize) {
        result.error = ReportReadError::Corrupt;
        return result;
    }
    return decodeReport(file.readAll());
}

} // namespace gorvenne
