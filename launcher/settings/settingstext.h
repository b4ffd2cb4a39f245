#pragma once

// Bytes of a settings file and the UTF-8 text we work on. We create files as
// UTF-8 without a byte order mark; we read UTF-8 with or without one, UTF-16
// with one (a file carried over from Windows), and take bytes that are not
// UTF-8 as Windows-1252, the code page such a file was written in. A file is
// written back in the encoding it was read in; a Windows-1252 one becomes UTF-8.

#include <QByteArray>

namespace quillfare {

enum class TextEncoding
{
    Utf8, // no byte order mark
    Utf8Bom,
    Utf16LE, // with byte order mark
    Utf16BE, // with byte order mark
};

struct Utf8Text
{
    QByteArray bytes;     // UTF-8; a UTF-8 file's own bytes are kept, not copied
    qsizetype offset = 0; // where the text starts (past a byte order mark)
    TextEncoding encoding = TextEncoding::Utf8;
};

Utf8Text toUtf8Text(QByteArray bytes);
QByteArray fromUtf8Text(QByteArrayView utf8, TextEncoding encoding);
bool isValidUtf8(QByteArrayView bytes);

} // namespace quillfare
