#pragma once

// A settings file of the INI kind in memory, read and written with the rules of
// the Windows profile functions: section and key names match without regard to
// case, blanks around names and values do not count, a value in one matching
// pair of quotation marks reads without them. Every line we do not change
// (comments, unknown sections and keys, blank lines) is written back as it was,
// in its place. One parse per file read; lookups and changes cost O(1).

#include "settingstext.h"

#include <QByteArray>
#include <QString>

#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

namespace quillfare {

class IniDocument
{
public:
    IniDocument() = default; // empty; written as UTF-8 without byte order mark
    IniDocument(IniDocument &&) noexcept = default;
    IniDocument &operator=(IniDocument &&) noexcept = default;
    IniDocument(const IniDocument &) = delete;
    IniDocument &operator=(const IniDocument &) = delete;

    static IniDocument fromBytes(QByteArrayView bytes);
    QByteArray toBytes() const;

    std::optional<QString> value(QStringView section, QStringView key) const;
    bool contains(QStringView section, QStringView key) const;
    // Replaces the value in place, or adds the key at the end of the section,
    // or adds the section at the end of the file.
    void setValue(QStringView section, QStringView key, const QString &value);
    // Distinct key names in the section (all its same-named parts together).
    qsizetype keyCount(QStringView section) const;

    TextEncoding encoding() const { return m_encoding; }

    // What a reader makes of the text after "=": blanks trimmed, one matching
    // pair of quotation marks dropped.
    static QString readValue(QStringView stored);
    // What we write after "=" so that readValue gives the value back exactly.
    // A line break cannot be held by a line-based file: it is written as a blank.
    static QString storedValue(const QString &value);

private:
    struct FoldedHash
    {
        size_t operator()(QStringView s) const noexcept;
    };
    struct FoldedEqual
    {
        bool operator()(QStringView a, QStringView b) const noexcept;
    };
    template <typename T>
    using FoldedMap = std::unordered_map<QStringView, T, FoldedHash, FoldedEqual>;

    struct Line
    {
        qsizetype begin = 0; // in m_text, or in m_owned[owned]
        qsizetype length = 0;
        int owned = -1;
        bool isKey = false;
        qsizetype equals = -1; // position of the first "=" in the line, if any
    };
    struct Section
    {
        std::vector<Line> lines; // header (none for the part before any section), body
        std::vector<Line> tail;  // blank and comment lines after the last key
        FoldedMap<int> keys;     // key name -> index in lines; the first one counts
    };

    QStringView lineText(const Line &line) const;
    QStringView keyOf(const Line &line) const;
    QStringView valueOf(const Line &line) const;
    const Line *findKey(QStringView section, QStringView key) const;
    Line *findKey(QStringView section, QStringView key);
    Section &addSection(QStringView name);
    int own(QString text);

    QString m_text;
    std::deque<QString> m_owned; // texts of changed and added lines; never moved
    std::vector<Section> m_sections;
    FoldedMap<std::vector<int>> m_sectionIndex;
    TextEncoding m_encoding = TextEncoding::Utf8;
    QString m_newline = QStringLiteral("\n");
};

} // namespace quillfare
