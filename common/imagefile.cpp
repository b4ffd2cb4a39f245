#include "imagefile.h"

#include <QImageReader>

namespace common {

QImage readImageFile(const QString &path, const char *format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace common
