#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace common {

// Reads an image of a known format ("BMP", "PNG") with Qt's reader for that
// format alone: nothing is guessed from the file's name or contents, so no
// other reader is asked whether it knows the file.
QImage readImageFile(const QString &path, const char *format);

// An icon of the one picture in `path`, read as readImageFile() reads it.
QIcon readIconFile(const QString &path, const char *format);

} // namespace common
