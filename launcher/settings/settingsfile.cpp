#include "settingsfile.h"

#include "settingserror.h"

#include "common/diagnostics.h"
#include "common/files/atomicfile.h"
#include "common/files/outsidefile.h"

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

IniDocument &SettingsFile::read()
{
    m_document.parse(QByteArray()); // lets go of the last read's bytes, so the buffer is ours
    // Only a plain file is read (a pipe put in its place would never end); a
    // file that cannot be read reads as empty.
    QString why;
    const auto error = common::readOutsideFile(m_path, maxSettingsFileSize, m_buffer, &why);
    if (error == common::FileReadError::TooLarge)
        raiseUnableToRead(m_path, why);
    if (error != common::FileReadError::None)
        qCDebug(common::lcSettings) << "read as empty:" << m_path << why;
    m_document.parse(m_buffer);
    return m_document;
}

void SettingsFile::write(const IniDocument &document) const
{
    const auto pieces = [&document](const std::function<void(QByteArrayView)> &put) {
        document.writeTo(put);
    };
    QString why;
    if (!common::writeFileAtomically(m_path, pieces, &why, common::NewFileAccess::OwnerOnly)) {
        qCDebug(common::lcSettings) << "not saved:" << m_path << why;
        raiseUnableToWrite(m_path);
    }
}

QString ReadIniValue(SettingsFile &file, const QString &section, const QString &key,
                     const QString &defaultValue)
{
    IniDocument &document = file.read();
    if (std::optional<QString> value = document.value(section, key))
        return *value;
    document.setValue(section, key, defaultValue);
    file.write(document);
    return defaultValue;
}

void WriteIniValue(SettingsFile &file, const QString &section, const QString &key,
                   const QString &value)
{
    IniDocument &document = file.read();
    document.setValue(section, key, value);
    file.write(document);
}

} // namespace quillfare
