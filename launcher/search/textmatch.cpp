#include "textmatch.h"

#include <algorithm>

namespace quillfare {
namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber();
}

bool atWordStart(QStringView name, qsizetype i)
{
    return i == 0 || (isWordChar(name.at(i)) && !isWordChar(name.at(i - 1)));
}

// The first place `word` begins a word of `name`, or -1.
qsizetype wordStartOf(QStringView word, QStringView name)
{
    for (qsizetype from = 0;;) {
        const qsizetype at = name.indexOf(word, from);
        if (at < 0)
            return -1;
        if (atWordStart(name, at))
            return at;
        from = at + 1;
    }
}

// The letters of `typed` in order in `name`, the first at a word start;
// where the first one is, or -1. Each start is tried, so "fx" finds the
// "f" of "Firefox" even when an earlier "f" leads nowhere.
qsizetype gapsOf(QStringView typed, QStringView name)
{
    if (typed.isEmpty())
        return -1;
    const QChar first = typed.front();
    for (qsizetype start = name.indexOf(first); start >= 0;
         start = name.indexOf(first, start + 1)) {
        if (!atWordStart(name, start))
            continue;
        qsizetype at = start + 1;
        qsizetype i = 1;
        for (; i < typed.size() && at < name.size(); ++at) {
            if (name.at(at) == typed.at(i))
                ++i;
        }
        // Letters strewn over a long path or address are no match.
        if (i == typed.size() && at - start <= 3 * typed.size())
            return start;
        if (at == name.size())
            return -1; // a later start has fewer letters left
    }
    return -1;
}

// Some word of `name` that `typed` nearly begins; where it is, or -1.
qsizetype typoOf(QStringView typed, QStringView name)
{
    if (typed.size() < 5)
        return -1;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!atWordStart(name, i) || !isWordChar(name.at(i)))
            continue;
        qsizetype end = i;
        while (end < name.size() && isWordChar(name.at(end)))
            ++end;
        if (nearWordStart(typed, name.sliced(i, end - i)))
            return i;
        i = end;
    }
    return -1;
}

TextMatch matchWord(QStringView word, QStringView name, bool gaps)
{
    if (const qsizetype at = wordStartOf(word, name); at >= 0)
        return {MatchKind::WordStart, int(at)};
    if (const qsizetype at = name.indexOf(word); at >= 0)
        return {MatchKind::Substring, int(at)};
    if (gaps) {
        if (const qsizetype at = gapsOf(word, name); at >= 0)
            return {MatchKind::Gaps, int(at)};
    }
    if (const qsizetype at = typoOf(word, name); at >= 0)
        return {MatchKind::Typo, int(at)};
    return {};
}

} // namespace

bool nearWordStart(QStringView typed, QStringView word)
{
    qsizetype i = 0;
    while (i < typed.size() && i < word.size() && typed.at(i) == word.at(i))
        ++i;
    if (i == typed.size())
        return true; // a beginning as it stands
    const auto begins = [&](qsizetype t, qsizetype w) {
        return w <= word.size() && word.sliced(w).startsWith(typed.sliced(t));
    };
    return begins(i + 1, i + 1) // a letter wrong
           || begins(i, i + 1)  // a letter missing
           || begins(i + 1, i)  // a letter too many
           || (i + 1 < typed.size() && i + 1 < word.size() && typed.at(i) == word.at(i + 1) &&
               typed.at(i + 1) == word.at(i) && begins(i + 2, i + 2)); // two swapped
}

TextMatch matchText(QStringView typed, QStringView name)
{
    typed = typed.trimmed();
    if (typed.isEmpty() || name.isEmpty())
        return {};
    if (name == typed)
        return {MatchKind::Exact, 0};
    if (name.startsWith(typed))
        return {MatchKind::Prefix, 0};

    // As good as the worst word; placed where the first word is found.
    TextMatch whole{MatchKind::Exact, -1};
    for (qsizetype at = 0; at < typed.size();) {
        while (at < typed.size() && typed.at(at).isSpace())
            ++at;
        qsizetype end = at;
        while (end < typed.size() && !typed.at(end).isSpace())
            ++end;
        if (end == at)
            break;
        // Letters with gaps only for one word: across words they find nearly anything.
        const bool one = at == 0 && end == typed.size();
        const TextMatch word = matchWord(typed.sliced(at, end - at), name, one);
        if (!word)
            return {};
        whole.kind = std::min(whole.kind, word.kind);
        if (whole.position < 0)
            whole.position = word.position;
        at = end;
    }
    return whole;
}

} // namespace quillfare
