#pragma once

// The icon theme the desktop uses, for the icons of applications, folders and
// files. Qt knows it only where a platform theme of its own reads it (KDE,
// GNOME); elsewhere (LXQt on Debian 12, a bare X or Wayland session) Qt's
// theme is hicolor, where most applications have no icon. So the desktop's
// own setting is read where it can be known: KDE's kdeglobals, LXQt's
// lxqt.conf, XFCE's xsettings channel, else GTK's settings.ini. A theme named
// there but not installed is passed over for Adwaita, then breeze, then
// hicolor; Qt follows a theme's own Inherits line, and hicolor last.

#include <QString>
#include <QStringList>

namespace common {

// Where the desktop's settings are looked for: $XDG_CURRENT_DESKTOP, the
// user's config folder and the system's config folders, first found wins.
struct DesktopSettingsPlaces
{
    QString currentDesktop;
    QString configHome;
    QStringList configDirs;
    // This process's environment.
    static DesktopSettingsPlaces fromEnvironment();
};

// The icon theme's name in the desktop's own settings, or empty when it
// names none (KDE's default, breeze, when kdeglobals is silent).
QString desktopIconThemeName(const DesktopSettingsPlaces &places);

struct IconThemeChoice
{
    QString theme;
    QString fallback;
    bool operator==(const IconThemeChoice &) const = default;
};

// The theme and the fallback to use. `qtTheme` is Qt's own; `userChoseQt`
// when the user named Qt's platform theme (QT_QPA_PLATFORMTHEME), whose
// theme is then kept. A theme counts when one of `searchPaths` holds its
// index.theme.
IconThemeChoice chooseIconTheme(const QString &qtTheme, bool userChoseQt,
                                const QString &desktopTheme, const QStringList &searchPaths);

// Reads the desktop's setting on a thread of its own and, back on the
// window's thread, makes QIcon's theme and fallback what chooseIconTheme()
// says. Never waits: until the answer is in, icons come from Qt's theme.
void useDesktopIconTheme();

} // namespace common
