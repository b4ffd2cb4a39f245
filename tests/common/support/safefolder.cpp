/*
 * Walks down the home path folder by folder and gives up at the first unfit one.
 */
#include "safefolder.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

QString safeBase()
{
    const QString home = QDir::homePath();
    QString path;
    for (const QString &part : home.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + part;
        struct stat info = {};
        // 01022 is sticky plus group and other write: 0755 passes, 0775 and 1777 do not.
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            (info.st_uid != 0 && info.st_uid != ::geteuid()) || (info.st_mode & 01022))
            return QString();
    }
    return home.isEmpty() || home == u"/" ? QString() : home;
}
