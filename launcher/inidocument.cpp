#include "inidocument.h"

namespace quillfare {

namespace {

// The blanks that surround names and values. Kept to ASCII so that a name or a
// value reads the same on every system.
bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\r' || u == u'\v' || u == u'\f';
}

QStringView trimmed(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.sliced(begin, end - begin);
}

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

} // namespace

size_t IniDocument::FoldedHash::operator()(QStringView s) const noexcept
{
    size_t h = 14695981039346656037u;
    for (const QChar c : s) {
        h ^= c.toCaseFolded().unicode();
        h *= 1099511628211u;
    }
    return h;
}

bool IniDocument::FoldedEqual::operator()(QStringView a, QStringView b) const noexcept
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && a[i].toCaseFolded() != b[i].toCaseFolded())
            return false;
    }
    return true;
}

QString IniDocument::readValue(QStringView stored)
{
    QStringView v = trimmed(stored);
    if (v.size() >= 2 && isQuote(v.front()) && v.back() == v.front())
        v = v.sliced(1, v.size() - 2);
    return v.toString();
}

QString IniDocument::storedValue(const QString &value)
{
    QString v = value;
    v.replace(u'\n', u' ');
    v.replace(u'\r', u' ');
    const bool needsQuotes =
        !v.isEmpty() && (isBlank(v.front()) || isBlank(v.back()) ||
                         (v.size() >= 2 && isQuote(v.front()) && v.back() == v.front()));
    if (needsQuotes)
        return u'"' + v + u'"';
    return v;
}

QStringView IniDocument::lineText(const Line &line) const
{
    if (line.owned >= 0)
        return QStringView(m_owned[static_cast<size_t>(line.owned)])
            .sliced(line.begin, line.length);
    return QStringView(m_text).sliced(line.begin, line.length);
}

QStringView IniDocument::keyOf(const Line &line) const
{
    return trimmed(lineText(line).first(line.equals < 0 ? line.length : line.equals));
}

QStringView IniDocument::valueOf(const Line &line) const
{
    return line.equals < 0 ? QStringView() : lineText(line).sliced(line.equals + 1);
}

int IniDocument::own(QString text)
{
    m_owned.push_back(std::move(text));
    return static_cast<int>(m_owned.size() - 1);
}

IniDocument IniDocument::fromBytes(QByteArrayView bytes)
{
    IniDocument doc;
    DecodedText decoded = decodeSettingsText(bytes);
    doc.m_text = std::move(decoded.text);
    doc.m_encoding = decoded.encoding;

    const QStringView text(doc.m_text);
    const qsizetype firstBreak = text.indexOf(u'\n');
    if (firstBreak > 0 && text[firstBreak - 1] == u'\r')
        doc.m_newline = QStringLiteral("\r\n");

    doc.m_sections.emplace_back(); // the lines before any section header
    std::vector<Line> pending;     // blank and comment lines not yet placed
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = text.indexOf(u'\n', pos);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0)
            end = text.size();
        qsizetype length = end - pos;
        if (length > 0 && text[pos + length - 1] == u'\r' && end < text.size())
            --length;
        Line line{.begin = pos, .length = length};
        pos = next;

        const QStringView raw = text.sliced(line.begin, line.length);
        const QStringView t = trimmed(raw);
        if (t.isEmpty() || t.front() == u';' || t.front() == u'#') {
            pending.push_back(line);
            continue;
        }
        Section *section = &doc.m_sections.back();
        if (t.front() == u'[') {
            section->tail = std::move(pending);
            pending.clear();
            const qsizetype close = t.indexOf(u']');
            const QStringView name = trimmed(t.sliced(1, (close < 0 ? t.size() : close) - 1));
            section = &doc.m_sections.emplace_back();
            doc.m_sectionIndex[name].push_back(static_cast<int>(doc.m_sections.size() - 1));
            section->lines.push_back(line);
            continue;
        }
        const qsizetype equals = raw.indexOf(u'=');
        line.isKey = true;
        line.equals = equals;
        section->lines.insert(section->lines.end(), pending.begin(), pending.end());
        pending.clear();
        section->lines.push_back(line);
        if (doc.m_sections.size() > 1)
            section->keys.try_emplace(doc.keyOf(line), static_cast<int>(section->lines.size() - 1));
    }
    doc.m_sections.back().tail = std::move(pending);
    return doc;
}

QByteArray IniDocument::toBytes() const
{
    qsizetype size = 0;
    for (const Section &section : m_sections) {
        for (const Line &line : section.lines)
            size += line.length + m_newline.size();
        for (const Line &line : section.tail)
            size += line.length + m_newline.size();
    }
    QString out;
    out.reserve(size);
    for (const Section &section : m_sections) {
        for (const Line &line : section.lines)
            out.append(lineText(line)).append(m_newline);
        for (const Line &line : section.tail)
            out.append(lineText(line)).append(m_newline);
    }
    return encodeSettingsText(out, m_encoding);
}

IniDocument::Line *IniDocument::findKey(QStringView section, QStringView key)
{
    return const_cast<Line *>(std::as_const(*this).findKey(section, key));
}

const IniDocument::Line *IniDocument::findKey(QStringView section, QStringView key) const
{
    const auto found = m_sectionIndex.find(section);
    if (found == m_sectionIndex.end())
        return nullptr;
    for (const int index : found->second) {
        const Section &s = m_sections[static_cast<size_t>(index)];
        const auto k = s.keys.find(key);
        if (k != s.keys.end())
            return &s.lines[static_cast<size_t>(k->second)];
    }
    return nullptr;
}

std::optional<QString> IniDocument::value(QStringView section, QStringView key) const
{
    const Line *line = findKey(section, key);
    if (!line)
        return std::nullopt;
    return readValue(valueOf(*line));
}

bool IniDocument::contains(QStringView section, QStringView key) const
{
    return findKey(section, key) != nullptr;
}

qsizetype IniDocument::keyCount(QStringView section) const
{
    const auto found = m_sectionIndex.find(section);
    if (found == m_sectionIndex.end())
        return 0;
    if (found->second.size() == 1)
        return static_cast<qsizetype>(
            m_sections[static_cast<size_t>(found->second.front())].keys.size());
    FoldedMap<bool> distinct;
    for (const int index : found->second) {
        for (const auto &[name, line] : m_sections[static_cast<size_t>(index)].keys)
            distinct.try_emplace(name, true);
    }
    return static_cast<qsizetype>(distinct.size());
}

IniDocument::Section &IniDocument::addSection(QStringView name)
{
    if (m_sections.empty())
        m_sections.emplace_back(); // the part before any section header
    // Keep a blank line between the last section and the new one.
    Section &last = m_sections.back();
    const bool endsInBlank = !last.tail.empty() && trimmed(lineText(last.tail.back())).isEmpty();
    if (!endsInBlank && !(last.lines.empty() && last.tail.empty()))
        last.tail.push_back(Line{.owned = own(QString())});

    const int header = own(u'[' + name.toString() + u']');
    Section &section = m_sections.emplace_back();
    section.lines.push_back(Line{.length = m_owned.back().size(), .owned = header});
    m_sectionIndex[QStringView(m_owned.back()).sliced(1, name.size())].push_back(
        static_cast<int>(m_sections.size() - 1));
    return section;
}

void IniDocument::setValue(QStringView section, QStringView key, const QString &value)
{
    if (Line *line = findKey(section, key)) {
        if (readValue(valueOf(*line)) == value)
            return; // already holds it: keep the line exactly as it is written
        const QString keyText = keyOf(*line).toString();
        const int owned = own(keyText + u'=' + storedValue(value));
        *line = Line{.length = m_owned.back().size(),
                     .owned = owned,
                     .isKey = true,
                     .equals = keyText.size()};
        return;
    }

    const auto found = m_sectionIndex.find(section);
    Section &target = found != m_sectionIndex.end()
                          ? m_sections[static_cast<size_t>(found->second.front())]
                          : addSection(section);
    const int owned = own(key.toString() + u'=' + storedValue(value));
    target.lines.push_back(
        Line{.length = m_owned.back().size(), .owned = owned, .isKey = true, .equals = key.size()});
    target.keys.try_emplace(QStringView(m_owned.back()).first(key.size()),
                            static_cast<int>(target.lines.size() - 1));
}

} // namespace quillfare
