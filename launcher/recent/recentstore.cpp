#include "recentstore.h"

#include "settings/integertext.h"

namespace quillfare {

void loadRecentTargets(SettingsFile &file, QStringList &entries,
                       const std::function<void(IniDocument &)> &alsoWrite,
                       const std::function<void(const IniDocument &)> &alsoRead)
{
    entries.clear();
    IniDocument &document = file.read();
    if (alsoRead)
        alsoRead(document);
    const auto write = [&] {
        if (alsoWrite)
            alsoWrite(document);
        file.write(document);
    };
    std::optional<QString> countText = document.value(recentSection, recentCountKey);
    if (!countText) {
        countText = QStringLiteral("0");
        document.setValue(recentSection, recentCountKey, *countText);
        write();
    }
    const int count = strToInt(*countText);
    if (count <= 0)
        return;

    // A Count beyond the keys the section holds (which no save writes) is
    // lowered to the entries among as many first indices, so that a damaged
    // file cannot make us load or write without end, nor gain an entry.
    const IniDocument::SectionId section = document.findSection(recentSection);
    const qsizetype keys = document.keyCount(recentSection);
    qsizetype bound = count;
    if (count > keys) {
        bound = 0;
        for (qsizetype i = 0; i < keys; ++i)
            bound += document.value(section, i).has_value();
        document.setValue(recentSection, recentCountKey, QString::number(bound));
    }
    qsizetype firstMissing = -1;
    entries.reserve(bound);
    for (qsizetype i = 0; i < bound; ++i) {
        if (std::optional<QString> value = document.value(section, i)) {
            entries.append(std::move(*value));
        } else {
            if (firstMissing < 0)
                firstMissing = i;
            document.setValue(section, i, QString());
            entries.append(QString());
        }
    }
    if (firstMissing < 0 && bound == count)
        return;
    try {
        write();
    } catch (...) {
        // Keys are written in order, so what stands before the first one that
        // had to be written was loaded.
        if (firstMissing >= 0)
            entries.resize(firstMissing);
        throw;
    }
}

void saveRecentTargets(SettingsFile &file, const QStringList &entries,
                       const std::function<void(IniDocument &)> &alsoWrite)
{
    IniDocument &document = file.read();
    document.setValue(recentSection, recentCountKey, QString::number(entries.size()));
    const IniDocument::SectionId section = document.findSection(recentSection);
    for (qsizetype i = 0; i < entries.size(); ++i)
        document.setValue(section, i, entries.at(i));
    if (alsoWrite)
        alsoWrite(document);
    file.write(document);
}

} // namespace quillfare
