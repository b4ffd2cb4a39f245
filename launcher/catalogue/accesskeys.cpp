#include "accesskeys.h"

#include <QSet>

namespace quillfare {
namespace {

struct ParsedCaption
{
    QString text;       // what is shown, marks removed, "&&" turned into "&"
    qsizetype key = -1; // index in text of the marked character, -1 when none
};

ParsedCaption parseCaption(const QString &caption)
{
    ParsedCaption parsed;
    parsed.text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == u'&' && i + 1 < caption.size()) {
            ++i;
            if (caption.at(i) != u'&' && parsed.key < 0)
                parsed.key = parsed.text.size();
            parsed.text.append(caption.at(i));
        } else {
            parsed.text.append(c); // a lone "&" at the end is shown as it is
        }
    }
    return parsed;
}

char16_t keyOf(QChar c)
{
    return c.toUpper().unicode();
}

QString withKeyAt(const QString &text, qsizetype key)
{
    QString shown;
    shown.reserve(text.size() + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == key)
            shown.append(u'&');
        shown.append(text.at(i));
        if (text.at(i) == u'&')
            shown.append(u'&');
    }
    return shown;
}

} // namespace

QStringList assignAccessKeys(const QStringList &captions)
{
    QList<ParsedCaption> parsed;
    parsed.reserve(captions.size());
    for (const QString &caption : captions)
        parsed.append(parseCaption(caption));

    // Designed marks first, so an automatic key never takes one from a later item.
    QSet<char16_t> used;
    QList<bool> needsKey(parsed.size(), true);
    for (qsizetype i = 0; i < parsed.size(); ++i) {
        const ParsedCaption &p = parsed.at(i);
        if (p.key < 0)
            continue;
        const char16_t key = keyOf(p.text.at(p.key));
        if (!used.contains(key)) {
            used.insert(key);
            needsKey[i] = false;
        }
    }

    QStringList shown;
    shown.reserve(parsed.size());
    for (qsizetype i = 0; i < parsed.size(); ++i) {
        ParsedCaption &p = parsed[i];
        if (needsKey.at(i)) {
            p.key = -1;
            for (qsizetype j = 0; j < p.text.size(); ++j) {
                const QChar c = p.text.at(j);
                if ((c.isLetter() || c.isDigit()) && !used.contains(keyOf(c))) {
                    used.insert(keyOf(c));
                    p.key = j;
                    break;
                }
            }
        }
        shown.append(withKeyAt(p.text, p.key));
    }
    return shown;
}

QString captionPlainText(const QString &caption)
{
    return parseCaption(caption).text;
}

} // namespace quillfare
