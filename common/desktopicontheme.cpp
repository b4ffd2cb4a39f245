#include "desktopicontheme.h"

#include "common/diagnostics.h"
#include "common/files/outsidefile.h"
#include "common/platform/xdgfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>

namespace common {
namespace {

// A desktop's settings file is a few kilobytes; anything larger is not one.
constexpr qint64 kMaxSettingsFile = 256 * 1024;

QByteArray readSettings(const QString &path)
{
    QByteArray bytes;
    readOutsideFile(path, kMaxSettingsFile, bytes);
    return bytes;
}

// One key of one group of an INI-style file (KDE, LXQt and GTK all write
// them so); KDE's "[$e]"-style marks after a key's name are passed over.
QString iniValue(const QByteArray &bytes, QByteArrayView group, QByteArrayView key)
{
    bool inGroup = false;
    for (const QByteArray &whole : bytes.split('\n')) {
        QByteArrayView line(whole);
        line = line.trimmed();
        if (line.startsWith('[')) {
            inGroup = line == QByteArray('[' + group.toByteArray() + ']');
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inGroup || equals < 0)
            continue;
        QByteArrayView name = line.first(equals).trimmed();
        if (const qsizetype mark = name.indexOf("[$"); mark >= 0)
            name = name.first(mark);
        if (name == key) {
            QString value = QString::fromUtf8(line.sliced(equals + 1).trimmed());
            if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

// Net/IconThemeName in xfconf's file of the xsettings channel.
QString xfceIconTheme(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    QStringList path;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (xml.name() != u"property")
                break;
            path.append(xml.attributes().value(QLatin1String("name")).toString());
            if (path == QStringList{QStringLiteral("Net"), QStringLiteral("IconThemeName")})
                return xml.attributes().value(QLatin1String("value")).toString();
            break;
        case QXmlStreamReader::EndElement:
            if (xml.name() == u"property" && !path.isEmpty())
                path.removeLast();
            break;
        default:
            break;
        }
    }
    return {};
}

bool isDesktop(const QString &currentDesktop, QStringView name)
{
    const QStringList desktops = currentDesktop.split(u':', Qt::SkipEmptyParts);
    return std::any_of(desktops.begin(), desktops.end(), [name](const QString &desktop) {
        return desktop.compare(name, Qt::CaseInsensitive) == 0;
    });
}

// The first of the config folders whose `file` names a theme, by `read`.
template <typename Read>
QString firstNamed(const DesktopSettingsPlaces &places, const QString &file, Read read)
{
    QStringList folders{places.configHome};
    folders += places.configDirs;
    for (const QString &folder : std::as_const(folders)) {
        if (folder.isEmpty())
            continue;
        const QString name = read(readSettings(folder + u'/' + file)).trimmed();
        // A theme's name is a folder's name on one line; anything else is no name.
        const bool plain = std::none_of(name.begin(), name.end(), [](QChar c) {
            return c.category() == QChar::Other_Control || c == u'/';
        });
        if (!name.isEmpty() && plain)
            return name;
    }
    return {};
}

bool installed(const QString &theme, const QStringList &searchPaths)
{
    if (theme.isEmpty() || theme.contains(u'/'))
        return false;
    return std::any_of(searchPaths.begin(), searchPaths.end(), [&theme](const QString &path) {
        return QFileInfo(path + u'/' + theme + QLatin1String("/index.theme")).isFile();
    });
}

struct Delivery
{
    std::mutex mutex;
    QObject *receiver = nullptr; // null once the application has gone
};

class DeliveryReceiver : public QObject
{
public:
    DeliveryReceiver(std::shared_ptr<Delivery> delivery, QObject *parent)
        : QObject(parent), m_delivery(std::move(delivery))
    {
        m_delivery->receiver = this;
    }
    ~DeliveryReceiver() override
    {
        std::lock_guard lock(m_delivery->mutex);
        m_delivery->receiver = nullptr;
    }

private:
    std::shared_ptr<Delivery> m_delivery;
};

} // namespace

DesktopSettingsPlaces DesktopSettingsPlaces::fromEnvironment()
{
    DesktopSettingsPlaces places;
    places.currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    places.configHome = xdgConfigHome();
    const QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    places.configDirs = dirs.split(u':', Qt::SkipEmptyParts);
    if (places.configDirs.isEmpty())
        places.configDirs = {QStringLiteral("/etc/xdg")};
    return places;
}

QString desktopIconThemeName(const DesktopSettingsPlaces &places)
{
    const QString desktop = places.currentDesktop;
    if (isDesktop(desktop, u"KDE")) {
        const QString name =
            firstNamed(places, QStringLiteral("kdeglobals"),
                       [](const QByteArray &bytes) { return iniValue(bytes, "Icons", "Theme"); });
        return name.isEmpty() ? QStringLiteral("breeze") : name;
    }
    if (isDesktop(desktop, u"LXQt")) {
        return firstNamed(places, QStringLiteral("lxqt/lxqt.conf"), [](const QByteArray &bytes) {
            return iniValue(bytes, "General", "icon_theme");
        });
    }
    if (isDesktop(desktop, u"XFCE")) {
        return firstNamed(places, QStringLiteral("xfce4/xfconf/xfce-perchannel-xml/xsettings.xml"),
                          xfceIconTheme);
    }
    // GNOME keeps its theme in dconf, which Qt's own GNOME theme stands for;
    // its settings.ini, when there is one, is not what GNOME shows.
    if (isDesktop(desktop, u"GNOME"))
        return {};
    return firstNamed(places, QStringLiteral("gtk-3.0/settings.ini"), [](const QByteArray &bytes) {
        return iniValue(bytes, "Settings", "gtk-icon-theme-name");
    });
}

IconThemeChoice chooseIconTheme(const QString &qtTheme, bool userChoseQt,
                                const QString &desktopTheme, const QStringList &searchPaths)
{
    const QString hicolor = QStringLiteral("hicolor");
    const auto usable = [&](const QString &theme) {
        return theme != hicolor && installed(theme, searchPaths);
    };
    const QStringList fallbacks{QStringLiteral("Adwaita"), QStringLiteral("breeze")};
    IconThemeChoice choice;
    if (userChoseQt && usable(qtTheme))
        choice.theme = qtTheme;
    else if (usable(desktopTheme))
        choice.theme = desktopTheme;
    else if (usable(qtTheme))
        choice.theme = qtTheme;
    for (const QString &fallback : fallbacks) {
        if (!usable(fallback) || fallback == choice.theme)
            continue;
        if (choice.theme.isEmpty())
            choice.theme = fallback;
        else if (choice.fallback.isEmpty())
            choice.fallback = fallback;
    }
    if (choice.theme.isEmpty())
        choice.theme = hicolor;
    if (choice.fallback.isEmpty())
        choice.fallback = hicolor;
    return choice;
}

void useDesktopIconTheme()
{
    auto delivery = std::make_shared<Delivery>();
    new DeliveryReceiver(delivery, QCoreApplication::instance());
    const QString qtTheme = QIcon::themeName();
    const bool userChoseQt = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME");
    const QStringList searchPaths = QIcon::themeSearchPaths();
    // Never joined: a settings file on a slow mount must not hold up the end.
    std::thread([=] {
        const QString desktopTheme = desktopIconThemeName(DesktopSettingsPlaces::fromEnvironment());
        const IconThemeChoice choice =
            chooseIconTheme(qtTheme, userChoseQt, desktopTheme, searchPaths);
        std::lock_guard lock(delivery->mutex);
        if (!delivery->receiver)
            return;
        QMetaObject::invokeMethod(
            delivery->receiver,
            [choice, desktopTheme, receiver = delivery->receiver] {
                qCDebug(lcSearch) << "icon theme:" << choice.theme << "then" << choice.fallback
                                  << "(the desktop names" << desktopTheme << ")";
                if (QIcon::themeName() != choice.theme)
                    QIcon::setThemeName(choice.theme);
                QIcon::setFallbackThemeName(choice.fallback);
                receiver->deleteLater();
            },
            Qt::QueuedConnection);
    }).detach();
}

} // namespace common
