#pragma once

// The launcher's settings file on disk: read whole in one parse, written whole
// in one atomic replace. Nothing is cached between reads: each one reads the
// file afresh. The object keeps the memory of its last read for the next one,
// so a long list does not cost fresh memory at every save.
// ReadIniValue and WriteIniValue are the single-key operations over it.

#include "inidocument.h"

#include <QString>

namespace quillfare {

// The executable's full path with its extension replaced by ".ini"; a name
// without one gets ".ini" added.
QString settingsPathFor(const QString &executablePath);

// No list a person keeps comes near this, a hundred thousand entries
// included; a larger file is refused whole rather than read into memory.
inline constexpr qint64 maxSettingsFileSize = qint64(64) << 20;

class SettingsFile
{
public:
    explicit SettingsFile(QString path) : m_path(std::move(path)) {}
    SettingsFile(const SettingsFile &) = delete;
    SettingsFile &operator=(const SettingsFile &) = delete;
    const QString &path() const { return m_path; }

    // The file as it is now. A missing or unreadable file, or something other
    // than a plain file at the path, reads as empty; a file larger than
    // maxSettingsFileSize raises "Unable to read <path>: <why>" and is left as
    // it is. The document is valid until the next read.
    IniDocument &read();
    // Raises "Unable to write to <path>"; the old file is then left as it was.
    // A file made here is for its owner's eyes only (0600).
    void write(const IniDocument &document) const;

private:
    QString m_path;
    QByteArray m_buffer;
    IniDocument m_document;
};

// The value of the key; when the key is missing it is written with the default,
// which is returned.
QString ReadIniValue(SettingsFile &file, const QString &section, const QString &key,
                     const QString &defaultValue);
void WriteIniValue(SettingsFile &file, const QString &section, const QString &key,
                   const QString &value);

} // namespace quillfare
