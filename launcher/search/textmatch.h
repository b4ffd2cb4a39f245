#pragma once

// How well a typed text matches a name, forgiving as people type: a word
// start beats a substring, a substring beats letters in order with gaps
// ("ffx" finds "Firefox"), and a typed word of five letters or more still
// matches with one letter wrong, missing, extra or swapped ("firefx"). Both
// texts come folded (common/textfold.h), so case and accents never count.

#include <QStringView>

#include <cstdint>

namespace quillfare {

enum class MatchKind : std::uint8_t
{
    None,
    Typo,      // one wrong, missing, extra or swapped letter in a word of 5 or more
    Gaps,      // the letters in order, the first at a word start, within thrice their length
    Substring, // inside a word
    WordStart, // every typed word begins a word of the name
    Prefix,    // the name begins with the whole text
    Exact,
};

struct TextMatch
{
    MatchKind kind = MatchKind::None;
    int position = 0; // where the match begins in the name
    explicit operator bool() const { return kind != MatchKind::None; }
};

// `typed` and `name` folded. Typed words are separated by blanks; each must
// match for the whole to match, and the whole is as good as its worst word.
TextMatch matchText(QStringView typed, QStringView name);

// Whether `typed` is within one edit (a letter wrong, missing, extra, or two
// neighbours swapped) of some beginning of `word`.
bool nearWordStart(QStringView typed, QStringView word);

} // namespace quillfare
