#pragma once

// Bytes of a settings file to text and back. We create files as UTF-8 without
// a byte order mark; we read UTF-8 with or without one, UTF-16 with one (a file
// carried over from Windows), and take bytes that are not UTF-8 as Windows-1252,
// the code page such a file was written in.

#include <QByteArray>
#include <QString>

namespace quillfare {

enum class TextEncoding
{
    Utf8, // no byte order mark; also what a Windows-1252 file is rewritten in
    Utf8Bom,
    Utf16LE, // with byte order mark
    Utf16BE, // with byte order mark
};

struct DecodedText
{
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

DecodedText decodeSettingsText(QByteArrayView bytes);
QByteArray encodeSettingsText(QStringView text, TextEncoding encoding);

} // namespace quillfare
