#pragma once

// A settings file of the INI kind in memory, read and written with the rules of
// the Windows profile functions: section and key names match without regard to
// case, blanks around names and values do not count, a value in one matching
// pair of quotation marks reads without them. Every line we do not change
// (comments, unknown sections and keys, blank lines) is written back as it was,
// in its place.
//
// A line ends at a line feed, a carriage return and line feed, or a carriage
// return alone (files from Windows and from old Macs, or mixed by editors and
// sync tools); each line is written back with its own ending, and a line we
// add takes the ending of the file's first line.
//
// The file's UTF-8 bytes are kept as they are and lines refer into them, so a
// read is one pass and a write copies bytes; lookups and changes cost O(1).

#include "settingstext.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quillfare {

namespace ini {
// Names compared without regard to case; a key is named within its section group.
struct SectionName
{
    QByteArrayView name;
};
struct KeyName
{
    int group;
    QByteArrayView name;
};
bool operator==(const SectionName &a, const SectionName &b) noexcept;
size_t qHash(const SectionName &key, size_t seed) noexcept;
bool operator==(const KeyName &a, const KeyName &b) noexcept;
size_t qHash(const KeyName &key, size_t seed) noexcept;
} // namespace ini

class IniDocument
{
public:
    IniDocument() = default; // empty; written as UTF-8 without byte order mark
    IniDocument(IniDocument &&) noexcept = default;
    IniDocument &operator=(IniDocument &&) noexcept = default;
    IniDocument(const IniDocument &) = delete;
    IniDocument &operator=(const IniDocument &) = delete;

    static IniDocument fromBytes(QByteArray bytes);
    QByteArray toBytes() const;
    // Parses anew in place, keeping the memory of earlier parses for reuse, so a
    // document kept for the next read costs no fresh memory for the same file.
    void parse(QByteArray bytes);
    // The file's bytes, handed over piece by piece.
    void writeTo(const std::function<void(QByteArrayView)> &put) const;

    std::optional<QString> value(QStringView section, QStringView key) const;
    bool contains(QStringView section, QStringView key) const;
    // Replaces the value in place, or adds the key at the end of the section,
    // or adds the section at the end of the file.
    void setValue(QStringView section, QStringView key, const QString &value);
    // The same for the key that names `index` in decimal ("0", "1", ...), in a
    // section found once for a run of keys. Adding a section does not change
    // the id of one found before.
    using SectionId = int; // negative: no such section
    SectionId findSection(QStringView section) const;
    std::optional<QString> value(SectionId section, qsizetype index) const;
    void setValue(QStringView section, qsizetype index, const QString &value);
    void setValue(SectionId section, qsizetype index, const QString &value);
    // Distinct key names in the section (all its same-named parts together).
    qsizetype keyCount(QStringView section) const;
    // Every key of the section with its value as value() reads it, in the
    // order of the file, each name once (comment lines are no keys).
    std::vector<std::pair<QString, QString>> entries(QStringView section) const;

    TextEncoding encoding() const { return m_encoding; }

    // What a reader makes of the text after "=": blanks trimmed, one matching
    // pair of quotation marks dropped.
    static QByteArrayView readValue(QByteArrayView stored);
    // What we write after "=" so that readValue gives the value back exactly.
    // A line break cannot be held by a line-based file: it is written as a blank.
    static QByteArray storedValue(QByteArray utf8Value);

private:
    enum class LineEnd : quint8
    {
        Document, // the file's own (m_newline): added lines, and a last line without one
        Lf,
        CrLf,
        Cr,
        None // a piece of a line too long for one Line: continued by the next
    };
    struct Line
    {
        qsizetype begin = 0; // in m_text, or in m_owned[owned]
        int length = 0;
        int owned = -1;
        int equals = -1; // position of the first "=" in the line, if any
        LineEnd end = LineEnd::Document;
    };
    // The lines of a section as read lie in m_lines: [begin, bodyEnd) its header
    // and keys, [bodyEnd, end) the blank and comment lines after its last key.
    // Keys we add go between the two.
    struct Section
    {
        int group = 0; // the first section of the same name
        qsizetype begin = 0;
        qsizetype bodyEnd = 0;
        qsizetype end = 0;
        std::vector<Line> added;
        bool blankAfter = false;
    };
    struct LinePlace
    {
        int section = 0;
        qsizetype line =
            0; // in m_lines, or, when negative, -1 - index in the section's added lines
    };
    // Keys of each group: those named by a plain number below the document's
    // line count (the list's index keys) by that number, which keeps a long
    // list's lookups in order through memory; every other one by name.
    struct Group
    {
        qsizetype keyCount = 0; // distinct names
        std::vector<LinePlace> indexKeys;
    };

    QByteArrayView lineText(const Line &line) const;
    QByteArrayView endText(const Line &line) const;
    QByteArrayView keyOf(const Line &line) const;
    QByteArrayView valueOf(const Line &line) const;
    Line &lineAt(LinePlace place);
    const Line &lineAt(LinePlace place) const;
    int findGroup(QStringView section) const;
    const LinePlace *findPlace(int group, QByteArrayView key, qsizetype index) const;
    const Line *findLine(int group, QByteArrayView key, qsizetype index) const;
    void setLineValue(QStringView section, int group, QByteArrayView key, qsizetype index,
                      const QString &value);
    int addSection(QByteArrayView name);
    void addKey(int section, LinePlace place);
    Line ownedLine(QByteArrayView key, QByteArrayView storedValue);
    Line ownedLine(QByteArray text);
    void reset();

    QByteArray m_text;
    qsizetype m_textStart = 0;
    std::vector<Line> m_lines; // every line as read, in order
    // Texts of changed and added lines, one each. None changes or goes before
    // the next parse, so names in the hashes below may view them.
    std::vector<QByteArray> m_owned;
    std::vector<LinePlace> m_spareIndexKeys;
    std::vector<Section> m_sections;
    QHash<ini::SectionName, int> m_groups; // section name -> its first section
    QHash<ini::KeyName, LinePlace> m_keys; // keys by name, the first line of each
    std::vector<Group> m_groupKeys;        // by the group's first section
    qsizetype m_addedKeys = 0;
    TextEncoding m_encoding = TextEncoding::Utf8;
    QByteArray m_newline = QByteArrayLiteral("\n");
};

} // namespace quillfare
