// The desktops' settings files the icon theme's name is read from (KDE's
// kdeglobals, LXQt's lxqt.conf, Xfce's xsettings channel, GTK's settings.ini),
// each given the input: a name read must be one line of the file's text, and a
// theme chosen from it must never be a path.
#include "common/desktopicontheme.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir config;
    static const struct
    {
        const char *desktop;
        const char *file;
    } desktops[] = {{"KDE", "kdeglobals"},
                    {"LXQt", "lxqt/lxqt.conf"},
                    {"XFCE", "xfce4/xfconf/xfce-perchannel-xml/xsettings.xml"},
                    {"sway", "gtk-3.0/settings.ini"}};
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const auto &desktop : desktops) {
        const QString path = config.filePath(QString::fromLatin1(desktop.file));
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(bytes);
        file.close();
        common::DesktopSettingsPlaces places;
        places.currentDesktop = QString::fromLatin1(desktop.desktop);
        places.configHome = config.path();
        const QString name = common::desktopIconThemeName(places);
        if (name.contains(u'\n'))
            std::abort();
        const common::IconThemeChoice choice =
            common::chooseIconTheme(QString(), false, name, {config.path()});
        if (choice.theme.contains(u'/') || choice.theme.isEmpty())
            std::abort();
    }
    return 0;
}
