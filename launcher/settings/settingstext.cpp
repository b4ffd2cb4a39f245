#include "settingstext.h"

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>

namespace quillfare {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the rest of the code page is Latin-1. The
// five bytes the code page leaves undefined map to the control characters of
// the same number, as Windows itself does.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *out++ = QChar(u >= 0x80 && u < 0xA0 ? cp1252High[u - 0x80] : char16_t(u));
    }
    return text;
}

QByteArray utf16ToUtf8(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    // The file's mark is already gone; a U+FEFF after it is text and stays.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless |
                                         QStringConverter::Flag::ConvertInitialBom);
    return QString(decoder.decode(bytes)).toUtf8();
}

} // namespace

bool isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const unsigned char *end = p + bytes.size();
    while (p < end) {
        // Plain ASCII, eight bytes at a time.
        if (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            if ((word & 0x8080808080808080u) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0)
                low = 0xA0; // no overlong forms
            if (c == 0xED)
                high = 0x9F; // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0)
                low = 0x90;
            if (c == 0xF4)
                high = 0x8F; // nothing above U+10FFFF
        } else {
            return false;
        }
        if (end - p <= extra)
            return false;
        if (p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        p += extra + 1;
    }
    return true;
}

Utf8Text toUtf8Text(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        if (isValidUtf8(QByteArrayView(bytes).sliced(3)))
            return {std::move(bytes), 3, TextEncoding::Utf8Bom};
        return {fromWindows1252(QByteArrayView(bytes).sliced(3)).toUtf8(), 0,
                TextEncoding::Utf8Bom};
    }
    if (bytes.startsWith("\xFF\xFE"))
        return {utf16ToUtf8(QByteArrayView(bytes).sliced(2), QStringConverter::Utf16LE), 0,
                TextEncoding::Utf16LE};
    if (bytes.startsWith("\xFE\xFF"))
        return {utf16ToUtf8(QByteArrayView(bytes).sliced(2), QStringConverter::Utf16BE), 0,
                TextEncoding::Utf16BE};
    if (isValidUtf8(bytes))
        return {std::move(bytes), 0, TextEncoding::Utf8};
    return {fromWindows1252(bytes).toUtf8(), 0, TextEncoding::Utf8};
}

QByteArray fromUtf8Text(QByteArrayView utf8, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return utf8.toByteArray();
    case TextEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF").append(utf8);
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        const bool little = encoding == TextEncoding::Utf16LE;
        QStringEncoder encoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::Stateless);
        QByteArray bytes = little ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless |
                                   QStringConverter::Flag::ConvertInitialBom);
        bytes += encoder.encode(QString(decoder.decode(utf8)));
        return bytes;
    }
    }
    return utf8.toByteArray();
}

} // namespace quillfare
