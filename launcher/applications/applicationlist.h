#pragma once

// The installed applications as the text field searches them: one record per
// desktop entry that a menu would show, with its texts in the user's language
// and their folded forms (common/textfold.h) made once, when the list is made.
// All texts live in one buffer, so two thousand entries take well under a
// megabyte and a copy of the list is never made: it is shared, read-only.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <vector>

namespace quillfare {

struct ApplicationEntry
{
    QString id;          // "org.gnome.Calculator.desktop"
    QString file;        // the desktop entry file
    QString name;        // Name
    QString genericName; // GenericName, may be empty
    QStringList keywords;
    QString executable; // the program of Exec, without its folder
    QString icon;       // Icon: a theme's icon name or a file
    struct Action
    {
        QString id;   // "new-private-window"
        QString name; // "New Private Window", in the user's language
    };
    std::vector<Action> actions; // the entry's own, from its "Actions" key
};

// One of an application's own actions, as the field finds it.
struct ApplicationAction
{
    qsizetype application; // its row
    QString id;
    QString name;
    QString folded; // the application's name and the action's, folded
};

class ApplicationList
{
public:
    enum Field : std::uint8_t
    {
        Id,
        File,
        Name,
        GenericName,
        Keywords, // joined by ";"
        Executable,
        Icon,
        FoldedName,
        FoldedGenericName,
        FoldedKeywords,
        FoldedExecutable,
        FieldCount
    };

    void append(const ApplicationEntry &entry);
    void shrinkToFit();

    qsizetype size() const { return qsizetype(m_records.size()); }
    QStringView text(qsizetype row, Field field) const
    {
        const Record &r = m_records[size_t(row)];
        const std::uint32_t end =
            field + 1 < FieldCount ? r.starts[field + 1] : r.starts[0] + r.length;
        return QStringView(m_text).sliced(r.starts[field], end - r.starts[field]);
    }

    const std::vector<ApplicationAction> &actions() const { return m_actions; }

    // The one application whose Name is `name` (case ignored): its row, or -1
    // when none or several are.
    qsizetype onlyOneNamed(QStringView name) const;

    // Bytes held, for the memory figures.
    qsizetype bytes() const;

private:
    struct Record
    {
        std::array<std::uint32_t, FieldCount> starts;
        std::uint32_t length;
    };
    QString m_text;
    std::vector<Record> m_records;
    std::vector<ApplicationAction> m_actions;
};

} // namespace quillfare
