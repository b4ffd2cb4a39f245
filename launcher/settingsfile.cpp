#include "settingsfile.h"

#include "atomicfile.h"
#include "settingserror.h"

#include <QFile>

namespace quillfare {

QString settingsPathFor(const QString &executablePath)
{
    const qsizetype slash = executablePath.lastIndexOf(u'/');
    const qsizetype dot = executablePath.lastIndexOf(u'.');
    // A dot that starts the name marks a hidden file, not an extension.
    if (dot > slash + 1)
        return executablePath.first(dot) + QStringLiteral(".ini");
    return executablePath + QStringLiteral(".ini");
}

IniDocument SettingsFile::read() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return IniDocument();
    return IniDocument::fromBytes(file.readAll());
}

void SettingsFile::write(const IniDocument &document) const
{
    if (!writeFileAtomically(m_path, document.toBytes()))
        raiseUnableToWrite(m_path);
}

QString ReadIniValue(const SettingsFile &file, const QString &section, const QString &key,
                     const QString &defaultValue)
{
    IniDocument document = file.read();
    if (std::optional<QString> value = document.value(section, key))
        return *value;
    document.setValue(section, key, defaultValue);
    file.write(document);
    return defaultValue;
}

void WriteIniValue(const SettingsFile &file, const QString &section, const QString &key,
                   const QString &value)
{
    IniDocument document = file.read();
    document.setValue(section, key, value);
    file.write(document);
}

} // namespace quillfare
