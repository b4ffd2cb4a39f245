#pragma once

// The launcher's settings file on disk: read whole in one parse, written whole
// in one atomic replace. ReadIniValue and WriteIniValue are the single-key
// operations over it, each reading the file afresh.

#include "inidocument.h"

#include <QString>

namespace quillfare {

// The executable's full path with its extension replaced by ".ini"; a name
// without one gets ".ini" added.
QString settingsPathFor(const QString &executablePath);

class SettingsFile
{
public:
    explicit SettingsFile(QString path) : m_path(std::move(path)) {}
    const QString &path() const { return m_path; }

    // Reading does not fail: a missing or unreadable file reads as empty.
    IniDocument read() const;
    // Raises "Unable to write to <path>"; the old file is then left as it was.
    void write(const IniDocument &document) const;

private:
    QString m_path;
};

// The value of the key; when the key is missing it is written with the default,
// which is returned.
QString ReadIniValue(const SettingsFile &file, const QString &section, const QString &key,
                     const QString &defaultValue);
void WriteIniValue(const SettingsFile &file, const QString &section, const QString &key,
                   const QString &value);

} // namespace quillfare
