/*
 * Finds which command an Xfce desktop has bound to a key, so that a failed X11 grab can name its
 * holder. The shorter desktopShortcutHolder() collects the desktop names and candidate files from
 * the environment, and the longer one reads the files in order until commandIn() finds a match.
 * xfceNames() compares the two spellings of a key. An empty result means the holder is not known.
 */
#include "shortcutholder.h"

#include "common/files/outsidefile.h"
#include "hotkey.h"

#include <QStandardPaths>
#include <QXmlStreamReader>

namespace quillfare {
namespace {

// Xfce's name of a key: "<Super>r", "<Primary><Alt>Delete".
bool xfceNames(const QString &name, QKeyCombination keys)
{
    Qt::KeyboardModifiers modifiers;
    qsizetype at = 0;
    while (at < name.size() && name.at(at) == u'<') {
        const qsizetype end = name.indexOf(u'>', at);
        // An opening bracket that is never closed makes the whole name a mismatch, as does a
        // modifier not listed below.
        if (end < 0)
            return false;
        const QStringView modifier = QStringView(name).mid(at + 1, end - at - 1);
        if (modifier.compare(u"Super", Qt::CaseInsensitive) == 0 ||
            modifier.compare(u"Mod4", Qt::CaseInsensitive) == 0)
            modifiers |= Qt::MetaModifier;
        else if (modifier.compare(u"Primary", Qt::CaseInsensitive) == 0 ||
                 modifier.compare(u"Control", Qt::CaseInsensitive) == 0)
            modifiers |= Qt::ControlModifier;
        else if (modifier.compare(u"Alt", Qt::CaseInsensitive) == 0)
            modifiers |= Qt::AltModifier;
        else if (modifier.compare(u"Shift", Qt::CaseInsensitive) == 0)
            modifiers |= Qt::ShiftModifier;
        else
            return false;
        // For "<Super>r" the bracket closes at 6, so `at` becomes 7 and what remains is "r".
        at = end + 1;
    }
    // Borrows the key's name from the trigger: "LOGO+r" gives "r". Without a modifier there is no
    // plus, lastIndexOf() returns -1 and the whole trigger is kept.
    const QString trigger = portalTrigger(keys);
    const QString key = trigger.mid(trigger.lastIndexOf(u'+') + 1);
    // The modifiers must be equal, not merely included, so "<Shift><Super>r" does not match
    // Meta+R.
    return modifiers == keys.keyboardModifiers() && !key.isEmpty() &&
           QStringView(name).mid(at).compare(key, Qt::CaseInsensitive) == 0;
}

// The command a channel file binds the key to, looked for under
// /commands/custom and /commands/default; empty when none.
QString commandIn(const QByteArray &channel, QKeyCombination keys)
{
    QXmlStreamReader xml(channel);
    // The names of the property elements now open, outermost first. An element without a name is
    // appended too, to keep each removal at an end tag paired with its start.
    QStringList path;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && xml.name() == u"property") {
            const QString name = xml.attributes().value(QLatin1String("name")).toString();
            path.append(name);
            // Only the third level counts, as in commands, custom, "<Super>r"; properties nested
            // deeper are ignored.
            if (path.size() == 3 && path.at(0) == u"commands" &&
                (path.at(1) == u"custom" || path.at(1) == u"default") && xfceNames(name, keys)) {
                const QString value =
                    xml.attributes().value(QLatin1String("value")).toString().trimmed();
                // A match with an empty value does not end the search, since a later entry may
                // hold the command. Malformed XML ends the loop, and the result is then empty.
                if (!value.isEmpty())
                    return value;
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == u"property") {
            if (!path.isEmpty())
                path.removeLast();
        }
    }
    return QString();
}

} // namespace

QString desktopShortcutHolder(QKeyCombination keys, const QStringList &desktops,
                              const QStringList &channelFiles)
{
    if (!desktops.contains(QLatin1String("XFCE"), Qt::CaseInsensitive))
        return QString();
    constexpr qint64 largest = 1 << 20; // a channel file is a few kilobytes
    for (const QString &file : channelFiles) {
        const common::FileReadResult read = common::readOutsideFile(file, largest);
        // A file that is missing, unreadable or over the limit is passed over, and the next one is
        // tried.
        if (read.error != common::FileReadError::None)
            continue;
        const QString command = commandIn(read.bytes, keys);
        if (!command.isEmpty())
            return QStringLiteral("Xfce's keyboard shortcuts (%1)").arg(command);
    }
    return QString();
}

QString desktopShortcutHolder(QKeyCombination keys)
{
    const QString channel =
        QStringLiteral("xfce4/xfconf/xfce-perchannel-xml/xfce4-keyboard-shortcuts.xml");
    // Qt lists the user's own configuration folder first, so the user's binding is found before a
    // system-wide one.
    QStringList files;
    for (const QString &folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        files.append(folder + u'/' + channel);
    return desktopShortcutHolder(
        keys, qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts), files);
}

} // namespace quillfare
