/*
 * Turns picture files into images and icons; a file that cannot be decoded gives a null one, with
 * no reason reported.
 */
#include "imagefile.h"

#include <QImageReader>
#include <QPixmap>

namespace common {

QImage readImageFile(const QString &path, const char *format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon readIconFile(const QString &path, const char *format)
{
    return QIcon(QPixmap::fromImage(readImageFile(path, format)));
}

} // namespace common
