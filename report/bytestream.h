#pragma once

// Little-endian fields for the prepared-report file. The reader checks every
// read against the bytes that are left: the first failure sticks and every
// later read returns zero, so a caller checks ok() once per record.

#include <bit>
#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace report {

class ByteWriter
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

class ByteReader
{
public:
    ByteReader(const char *data, qsizetype size) : m_data(data), m_size(size) {}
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
    // A string of at most maxBytes; a longer length fails before anything is
    // allocated for it.
    QString string(quint32 maxBytes)
    {
        const quint32 length = u32();
        if (!m_ok || length > maxBytes || length > remaining()) {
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

} // namespace report
