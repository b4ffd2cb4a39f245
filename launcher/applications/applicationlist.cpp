/*
 * Packs the texts of the applications into one string and finds them again by offset. append()
 * writes an entry's fields one after another in the order of Field and records where each starts;
 * text() in the header cuts a view from those offsets. Rows are numbered in order of appending,
 * and the actions refer to them.
 */
#include "applicationlist.h"

#include "common/textfold.h"

namespace quillfare {

void ApplicationList::append(const ApplicationEntry &entry)
{
    const QString keywords = entry.keywords.join(u';');
    // The order must match Field, which indexes it.
    const QString parts[FieldCount] = {entry.id,
                                       entry.file,
                                       entry.name,
                                       entry.genericName,
                                       keywords,
                                       entry.executable,
                                       entry.icon,
                                       common::foldText(entry.name),
                                       common::foldText(entry.genericName),
                                       common::foldText(keywords),
                                       common::foldText(entry.executable)};
    Record record{};
    const auto first = std::uint32_t(m_text.size());
    for (int field = 0; field < FieldCount; ++field) {
        // An id of 9 characters and a file of 20, first in the buffer, give starts 0, 9 and 29; an
        // empty field starts where the next one does.
        record.starts[size_t(field)] = std::uint32_t(m_text.size());
        m_text.append(parts[field]);
    }
    record.length = std::uint32_t(m_text.size()) - first;
    m_records.push_back(record);
    for (const ApplicationEntry::Action &action : entry.actions) {
        // size() - 1 is this entry's row, as its record has just been added.
        m_actions.push_back({size() - 1, action.id, action.name,
                             common::foldText(entry.name + u' ' + action.name)});
    }
}

void ApplicationList::shrinkToFit()
{
    m_text.squeeze();
    m_records.shrink_to_fit();
    m_actions.shrink_to_fit();
}

qsizetype ApplicationList::onlyOneNamed(QStringView name) const
{
    qsizetype found = -1;
    for (qsizetype row = 0; row < size(); ++row) {
        if (text(row, Name).compare(name, Qt::CaseInsensitive) == 0) {
            // A second match makes the name ambiguous, so the search ends with -1.
            if (found >= 0)
                return -1;
            found = row;
        }
    }
    return found;
}

qsizetype ApplicationList::bytes() const
{
    return m_text.capacity() * qsizetype(sizeof(QChar)) +
           qsizetype(m_records.capacity() * sizeof(Record)) +
           qsizetype(m_actions.capacity() * sizeof(ApplicationAction)) + qsizetype(sizeof(*this));
}

} // namespace quillfare
