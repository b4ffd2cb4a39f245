#include "inidocument.h"

#include <QSet>

#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <limits>

namespace quillfare {

namespace {

// The blanks that surround names and values. Kept to ASCII so that a name or a
// value reads the same on every system.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

QByteArrayView trimmed(QByteArrayView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.sliced(begin, end - begin);
}

// Text of a name or value. Unlike QString::fromUtf8, keeps a U+FEFF at the
// start, which is part of the text here (only the file's own mark is dropped).
QString decoded(QByteArrayView s)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(s);
}

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

bool isAscii(QByteArrayView s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return (c & 0x80) == 0; });
}

char16_t foldedAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : char16_t(c);
}

// Names are compared by their UTF-16 units after simple case folding, so that,
// for instance, the Kelvin sign matches "k" as the system's comparison has it.
template <typename F> void forEachFolded(QByteArrayView s, F &&f)
{
    if (isAscii(s)) {
        for (const char c : s)
            f(foldedAscii(c));
        return;
    }
    for (const QChar c : decoded(s))
        f(c.toCaseFolded().unicode());
}

bool equalFolded(QByteArrayView a, QByteArrayView b)
{
    if (a == b)
        return true;
    if (isAscii(a) && isAscii(b)) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(),
                          [](char x, char y) { return foldedAscii(x) == foldedAscii(y); });
    }
    const QString x = decoded(a);
    const QString y = decoded(b);
    return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](QChar p, QChar q) {
               return p.toCaseFolded() == q.toCaseFolded();
           });
}

size_t hashFolded(QByteArrayView s, size_t seed)
{
    size_t h = seed ^ 14695981039346656037u;
    forEachFolded(s, [&h](char16_t u) {
        h ^= u;
        h *= 1099511628211u;
    });
    return h ^ (h >> 29);
}

// A name given by a caller, as UTF-8, without an allocation for the usual short ones.
class Utf8Name
{
public:
    explicit Utf8Name(QStringView s)
    {
        if (s.size() <= 64 &&
            std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; })) {
            m_short.resize(s.size());
            std::transform(s.begin(), s.end(), m_short.begin(),
                           [](QChar c) { return static_cast<char>(c.unicode()); });
            m_view = QByteArrayView(m_short.constData(), m_short.size());
        } else {
            m_long = s.toUtf8();
            m_view = m_long;
        }
    }
    QByteArrayView view() const { return m_view; }

private:
    QVarLengthArray<char, 64> m_short;
    QByteArray m_long;
    QByteArrayView m_view;
};

constexpr qsizetype notIndex = -1;
constexpr qsizetype noLine = std::numeric_limits<qsizetype>::min();

// The number a key such as "0" or "17" names; keys like "01", "+1" or "1 " are
// names like any other.
qsizetype indexOf(QByteArrayView key)
{
    if (key.isEmpty() || key.size() > 9 || (key.size() > 1 && key.front() == '0'))
        return notIndex;
    qsizetype n = 0;
    for (const char c : key) {
        if (c < '0' || c > '9')
            return notIndex;
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

namespace ini {

bool operator==(const KeyName &a, const KeyName &b) noexcept
{
    return a.group == b.group && equalFolded(a.name, b.name);
}

size_t qHash(const KeyName &key, size_t seed) noexcept
{
    return hashFolded(key.name, seed ^ static_cast<size_t>(key.group) * 0x9E3779B97F4A7C15u);
}

bool operator==(const SectionName &a, const SectionName &b) noexcept
{
    return equalFolded(a.name, b.name);
}

size_t qHash(const SectionName &key, size_t seed) noexcept
{
    return hashFolded(key.name, seed);
}

} // namespace ini

using ini::KeyName;
using ini::SectionName;

QByteArrayView IniDocument::readValue(QByteArrayView stored)
{
    QByteArrayView v = trimmed(stored);
    if (v.size() >= 2 && isQuote(v.front()) && v.back() == v.front())
        v = v.sliced(1, v.size() - 2);
    return v;
}

QByteArray IniDocument::storedValue(QByteArray v)
{
    if (v.contains('\n') || v.contains('\r')) {
        v.replace('\n', ' ');
        v.replace('\r', ' ');
    }
    const bool needsQuotes =
        !v.isEmpty() && (isBlank(v.front()) || isBlank(v.back()) ||
                         (v.size() >= 2 && isQuote(v.front()) && v.back() == v.front()));
    if (needsQuotes)
        return '"' + v + '"';
    return v;
}

QByteArrayView IniDocument::lineText(const Line &line) const
{
    const QByteArray &text = line.owned >= 0 ? m_owned[static_cast<size_t>(line.owned)] : m_text;
    return QByteArrayView(text).sliced(line.begin, line.length);
}

QByteArrayView IniDocument::endText(const Line &line) const
{
    switch (line.end) {
    case LineEnd::Document:
        return m_newline;
    case LineEnd::Lf:
        return "\n";
    case LineEnd::CrLf:
        return "\r\n";
    case LineEnd::Cr:
        return "\r";
    case LineEnd::None:
        break;
    }
    return {};
}

QByteArrayView IniDocument::keyOf(const Line &line) const
{
    return trimmed(lineText(line).first(line.equals < 0 ? line.length : line.equals));
}

QByteArrayView IniDocument::valueOf(const Line &line) const
{
    return line.equals < 0 ? QByteArrayView() : lineText(line).sliced(line.equals + 1);
}

IniDocument::Line &IniDocument::lineAt(LinePlace place)
{
    if (place.line >= 0)
        return m_lines[static_cast<size_t>(place.line)];
    return m_sections[static_cast<size_t>(place.section)]
        .added[static_cast<size_t>(-1 - place.line)];
}

const IniDocument::Line &IniDocument::lineAt(LinePlace place) const
{
    return const_cast<IniDocument *>(this)->lineAt(place);
}

void IniDocument::reset()
{
    m_text = QByteArray();
    m_textStart = 0;
    m_lines.clear();
    m_owned.clear();
    for (Group &group : m_groupKeys) {
        if (group.indexKeys.capacity() > m_spareIndexKeys.capacity())
            std::swap(group.indexKeys, m_spareIndexKeys);
    }
    m_spareIndexKeys.clear();
    m_groupKeys.clear();
    m_sections.clear();
    m_groups.clear();
    m_keys.clear();
    m_addedKeys = 0;
    m_encoding = TextEncoding::Utf8;
    m_newline = QByteArrayLiteral("\n");
}

IniDocument::Line IniDocument::ownedLine(QByteArrayView key, QByteArrayView storedValue)
{
    QByteArray text;
    text.reserve(key.size() + 1 + storedValue.size());
    text.append(key).append('=').append(storedValue);
    Line line = ownedLine(std::move(text));
    line.equals = static_cast<int>(key.size());
    return line;
}

IniDocument::Line IniDocument::ownedLine(QByteArray text)
{
    const Line line{.length = static_cast<int>(text.size()),
                    .owned = static_cast<int>(m_owned.size())};
    m_owned.push_back(std::move(text));
    return line;
}

const IniDocument::LinePlace *IniDocument::findPlace(int group, QByteArrayView key,
                                                     qsizetype index) const
{
    if (index == notIndex)
        index = indexOf(key);
    if (index != notIndex) {
        const std::vector<LinePlace> &indexKeys = m_groupKeys[static_cast<size_t>(group)].indexKeys;
        if (index < static_cast<qsizetype>(indexKeys.size()) &&
            indexKeys[static_cast<size_t>(index)].line != noLine)
            return &indexKeys[static_cast<size_t>(index)];
    }
    if (m_keys.isEmpty())
        return nullptr;
    const QByteArray number = key.isNull() ? QByteArray::number(index) : QByteArray();
    const auto found =
        m_keys.constFind(KeyName{group, key.isNull() ? QByteArrayView(number) : key});
    return found == m_keys.cend() ? nullptr : &*found;
}

void IniDocument::addKey(int section, LinePlace place)
{
    const int group = m_sections[static_cast<size_t>(section)].group;
    const QByteArrayView key = keyOf(lineAt(place));
    if (findPlace(group, key, notIndex))
        return; // the first line of a name is the one that counts
    Group &keys = m_groupKeys[static_cast<size_t>(group)];
    ++keys.keyCount;
    const qsizetype index = indexOf(key);
    // Bounded by the lines there are, so a key like "999999999" costs no memory.
    if (index != notIndex && index < static_cast<qsizetype>(m_lines.size()) + m_addedKeys + 1) {
        if (keys.indexKeys.capacity() == 0) {
            std::swap(keys.indexKeys, m_spareIndexKeys); // memory from an earlier parse
            keys.indexKeys.reserve(m_lines.size());
        }
        if (index >= static_cast<qsizetype>(keys.indexKeys.size()))
            keys.indexKeys.resize(static_cast<size_t>(index) + 1, LinePlace{0, noLine});
        keys.indexKeys[static_cast<size_t>(index)] = place;
    } else {
        m_keys.insert(KeyName{group, key}, place);
    }
}

IniDocument IniDocument::fromBytes(QByteArray bytes)
{
    IniDocument doc;
    doc.parse(std::move(bytes));
    return doc;
}

void IniDocument::parse(QByteArray bytes)
{
    reset();
    IniDocument &doc = *this;
    Utf8Text utf8 = toUtf8Text(std::move(bytes));
    doc.m_text = std::move(utf8.bytes);
    doc.m_textStart = utf8.offset;
    doc.m_encoding = utf8.encoding;

    const QByteArrayView text = QByteArrayView(doc.m_text).sliced(doc.m_textStart);
    // Lines end in LF, CR LF or a lone CR. The next of each kind of break is
    // looked for once and kept until passed, so a file with only one kind is
    // still read in one pass.
    qsizetype nextLf = -1;
    qsizetype nextCr = -1;
    const auto next = [&text](qsizetype &cached, char c, qsizetype from) {
        if (cached < from) {
            const void *found = from < text.size()
                                    ? std::memchr(text.data() + from, c, size_t(text.size() - from))
                                    : nullptr;
            cached = found ? static_cast<const char *>(found) - text.data() : text.size();
        }
        return cached;
    };
    if (const qsizetype first = std::min(next(nextLf, '\n', 0), next(nextCr, '\r', 0));
        first < text.size()) {
        doc.m_newline = text[first] == '\n'                                  ? "\n"
                        : first + 1 < text.size() && text[first + 1] == '\n' ? "\r\n"
                                                                             : "\r";
    }
    qsizetype breaks = std::count(text.begin(), text.end(), '\n');
    if (breaks == 0)
        breaks = std::count(text.begin(), text.end(), '\r');
    doc.m_lines.reserve(static_cast<size_t>(breaks + 1));

    doc.m_sections.emplace_back(); // the lines before any section header
    doc.m_groupKeys.emplace_back();
    const char *const base = doc.m_text.constData();
    const qsizetype textOffset = text.data() - base;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype end = std::min(next(nextLf, '\n', pos), next(nextCr, '\r', pos));
        Line line{.begin = textOffset + pos};
        qsizetype after = end;
        if (end == text.size()) {
            line.end = LineEnd::Document; // the last line, without a break of its own
        } else if (text[end] == '\n') {
            line.end = LineEnd::Lf;
            after = end + 1;
        } else if (end + 1 < text.size() && text[end + 1] == '\n') {
            line.end = LineEnd::CrLf;
            after = end + 2;
        } else {
            line.end = LineEnd::Cr;
            after = end + 1;
        }
        qsizetype length = end - pos;
        if (length > std::numeric_limits<int>::max()) { // cut into lines a Line can describe
            length = std::numeric_limits<int>::max();
            after = pos + length;
            line.end = LineEnd::None;
        }
        line.length = static_cast<int>(length);
        pos = after;

        const QByteArrayView raw(base + line.begin, line.length);
        const QByteArrayView t = trimmed(raw);
        const qsizetype index = static_cast<qsizetype>(doc.m_lines.size());
        if (t.isEmpty() || t.front() == ';' || t.front() == '#') {
            doc.m_lines.push_back(line);
            continue;
        }
        if (t.front() == '[') {
            doc.m_sections.back().end = index;
            const qsizetype close = t.indexOf(']');
            const int added =
                doc.addSection(trimmed(t.sliced(1, (close < 0 ? t.size() : close) - 1)));
            Section &section = doc.m_sections[static_cast<size_t>(added)];
            section.begin = index;
            section.bodyEnd = index + 1;
            doc.m_lines.push_back(line);
            continue;
        }
        line.equals = static_cast<int>(raw.indexOf('='));
        doc.m_lines.push_back(line);
        const int current = static_cast<int>(doc.m_sections.size() - 1);
        doc.m_sections.back().bodyEnd = index + 1;
        if (current > 0) // lines before any section are kept, but are nobody's keys
            doc.addKey(current, LinePlace{current, index});
    }
    doc.m_sections.back().end = static_cast<qsizetype>(doc.m_lines.size());
}

void IniDocument::writeTo(const std::function<void(QByteArrayView)> &put) const
{
    if (m_encoding == TextEncoding::Utf16LE || m_encoding == TextEncoding::Utf16BE) {
        put(toBytes());
        return;
    }
    if (m_encoding == TextEncoding::Utf8Bom)
        put("\xEF\xBB\xBF");
    const auto line = [&](const Line &l) {
        put(lineText(l));
        put(endText(l));
    };
    for (const Section &section : m_sections) {
        std::for_each(m_lines.begin() + section.begin, m_lines.begin() + section.bodyEnd, line);
        std::for_each(section.added.begin(), section.added.end(), line);
        std::for_each(m_lines.begin() + section.bodyEnd, m_lines.begin() + section.end, line);
        if (section.blankAfter)
            put(m_newline);
    }
}

QByteArray IniDocument::toBytes() const
{
    qsizetype size = 3;
    const auto count = [&](const Line &line) { size += line.length + endText(line).size(); };
    for (const Section &section : m_sections) {
        std::for_each(m_lines.begin() + section.begin, m_lines.begin() + section.end, count);
        std::for_each(section.added.begin(), section.added.end(), count);
        size += section.blankAfter ? m_newline.size() : 0;
    }
    QByteArray out;
    out.reserve(size);
    const bool utf16 = m_encoding == TextEncoding::Utf16LE || m_encoding == TextEncoding::Utf16BE;
    if (m_encoding == TextEncoding::Utf8Bom)
        out.append("\xEF\xBB\xBF");
    const auto line = [&](const Line &l) { out.append(lineText(l)).append(endText(l)); };
    for (const Section &section : m_sections) {
        std::for_each(m_lines.begin() + section.begin, m_lines.begin() + section.bodyEnd, line);
        std::for_each(section.added.begin(), section.added.end(), line);
        std::for_each(m_lines.begin() + section.bodyEnd, m_lines.begin() + section.end, line);
        if (section.blankAfter)
            out.append(m_newline);
    }
    return utf16 ? fromUtf8Text(out, m_encoding) : out;
}

int IniDocument::findGroup(QStringView section) const
{
    const Utf8Name name(section);
    return m_groups.value(SectionName{name.view()}, -1);
}

IniDocument::SectionId IniDocument::findSection(QStringView section) const
{
    return findGroup(section);
}

const IniDocument::Line *IniDocument::findLine(int group, QByteArrayView key, qsizetype index) const
{
    if (group < 0)
        return nullptr;
    const LinePlace *place = findPlace(group, key, index);
    return place ? &lineAt(*place) : nullptr;
}

std::optional<QString> IniDocument::value(QStringView section, QStringView key) const
{
    const Utf8Name name(key);
    const Line *line = findLine(findGroup(section), name.view(), notIndex);
    if (!line)
        return std::nullopt;
    return decoded(readValue(valueOf(*line)));
}

std::optional<QString> IniDocument::value(SectionId section, qsizetype index) const
{
    const Line *line = findLine(section, QByteArrayView(), index);
    if (!line)
        return std::nullopt;
    return decoded(readValue(valueOf(*line)));
}

bool IniDocument::contains(QStringView section, QStringView key) const
{
    const Utf8Name name(key);
    return findLine(findGroup(section), name.view(), notIndex) != nullptr;
}

qsizetype IniDocument::keyCount(QStringView section) const
{
    const int group = findGroup(section);
    return group < 0 ? 0 : m_groupKeys[static_cast<size_t>(group)].keyCount;
}

// A new, empty section; it joins the group of an earlier one of the same name.
std::vector<std::pair<QString, QString>> IniDocument::entries(QStringView section) const
{
    std::vector<std::pair<QString, QString>> found;
    const int group = findGroup(section);
    if (group < 0)
        return found;
    QSet<QString> seen;
    const auto take = [&](const Line &line) {
        const QByteArrayView key = keyOf(line);
        if (line.equals < 0 || key.isEmpty() || key.startsWith(';') || key.startsWith('#') ||
            key.startsWith('['))
            return;
        const QString name = decoded(key);
        if (seen.contains(name.toCaseFolded()))
            return;
        seen.insert(name.toCaseFolded());
        if (std::optional<QString> value = this->value(section, name))
            found.emplace_back(name, std::move(*value));
    };
    for (const Section &part : m_sections) {
        if (part.group != group)
            continue;
        std::for_each(m_lines.begin() + part.begin, m_lines.begin() + part.bodyEnd, take);
        std::for_each(part.added.begin(), part.added.end(), take);
    }
    return found;
}

int IniDocument::addSection(QByteArrayView name)
{
    const int index = static_cast<int>(m_sections.size());
    Section &section = m_sections.emplace_back();
    section.begin = section.bodyEnd = section.end = static_cast<qsizetype>(m_lines.size());
    m_groupKeys.emplace_back();
    section.group = m_groups.value(SectionName{name}, index);
    if (section.group == index)
        m_groups.insert(SectionName{name}, index);
    return index;
}

void IniDocument::setValue(QStringView section, QStringView key, const QString &value)
{
    const Utf8Name name(key);
    setLineValue(section, findGroup(section), name.view(), notIndex, value);
}

void IniDocument::setValue(QStringView section, qsizetype index, const QString &value)
{
    setLineValue(section, findGroup(section), QByteArrayView(), index, value);
}

void IniDocument::setValue(SectionId section, qsizetype index, const QString &value)
{
    Q_ASSERT(section >= 0);
    setLineValue(QStringView(), section, QByteArrayView(), index, value);
}

// `group` is the section's, or negative when there is none yet and `section`
// names the one to add.
void IniDocument::setLineValue(QStringView section, int group, QByteArrayView key, qsizetype index,
                               const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    if (const Line *found = findLine(group, key, index)) {
        Line &line = const_cast<Line &>(*found);
        if (readValue(valueOf(line)) == utf8)
            return; // already holds it: keep the line exactly as it is written
        const LineEnd end = line.end;
        line = ownedLine(keyOf(line), storedValue(utf8));
        line.end = end == LineEnd::None ? LineEnd::Document : end;
        return;
    }

    const QByteArray number = key.isNull() ? QByteArray::number(index) : QByteArray();
    if (key.isNull())
        key = number;
    int target = group;
    if (target < 0) {
        if (m_sections.empty()) {
            m_sections.emplace_back(); // the part before any section header
            m_groupKeys.emplace_back();
        }
        // Keep a blank line between the last section and the new one.
        Section &last = m_sections.back();
        const Line *lastLine =
            !last.added.empty() && last.end == last.bodyEnd
                ? &last.added.back()
                : (last.end > 0 ? &m_lines[static_cast<size_t>(last.end - 1)] : nullptr);
        last.blankAfter = lastLine && !trimmed(lineText(*lastLine)).isEmpty();
        const QByteArray name = section.toUtf8();
        const Line header = ownedLine('[' + name + ']');
        target = addSection(lineText(header).sliced(1, name.size()));
        m_sections.back().added.push_back(header);
    }
    Section &s = m_sections[static_cast<size_t>(target)];
    s.added.push_back(ownedLine(key, storedValue(utf8)));
    ++m_addedKeys;
    addKey(target, LinePlace{target, -static_cast<qsizetype>(s.added.size())});
}

} // namespace quillfare
