#include "settingsfile.h"

#include "atomicfile.h"
#include "settingserror.h"

#include <QFile>
#include <QFileInfo>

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
    QFile file(m_path);
    qsizetype size = 0;
    // Only a plain file is read: a pipe put in its place would never end.
    if (QFileInfo(m_path).isFile() && file.open(QIODevice::ReadOnly)) {
        m_buffer.resize(std::max<qsizetype>(file.size(), 0)); // keeps the memory it had
        while (size < m_buffer.size()) {
            const qint64 n = file.read(m_buffer.data() + size, m_buffer.size() - size);
            if (n <= 0)
                break; // shorter than it said: read as far as it goes
            size += n;
        }
    }
    m_buffer.resize(size);
    if (file.isOpen() && size == file.size()) {
        const QByteArray more = file.readAll(); // grown meanwhile, or of unknown size
        if (!more.isEmpty())
            m_buffer.append(more);
    }
    m_document.parse(m_buffer);
    return m_document;
}

void SettingsFile::write(const IniDocument &document) const
{
    const auto pieces = [&document](const std::function<void(QByteArrayView)> &put) {
        document.writeTo(put);
    };
    if (!writeFileAtomically(m_path, pieces))
        raiseUnableToWrite(m_path);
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
