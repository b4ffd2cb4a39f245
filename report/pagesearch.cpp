/*
 * Looks a phrase up in the page's text and tells where each match lies. Phrase and text are
 * compared in folded form, and the fold's source indices lead back to positions in the original
 * text, from which the excerpt and the outline are made. Matches are gathered in drawing order and
 * sorted by outline at the end.
 */
#include "pagesearch.h"

#include "pagetext.h"
#include "textmeasure.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

QString contextOf(const QString &text, int start, int length)
{
    // In a text of 100 characters without blanks, a match of 5 at 50 gives the excerpt 20 to 85
    // with an ellipsis at both ends.
    constexpr int room = 30;
    const QString trimmed = text.trimmed();
    const int lead = int(text.indexOf(trimmed.isEmpty() ? text : trimmed.left(1)));
    const int from = std::max(lead, start - room);
    const int to = std::min(int(text.size()), start + length + room);
    QString out = text.mid(from, to - from).trimmed();
    if (from > lead)
        out.prepend(QChar(0x2026));
    if (to < int(text.trimmed().size()) + lead)
        out.append(QChar(0x2026));
    return out;
}

} // namespace

std::vector<SearchMatch> findText(const PageRecord &record, const QString &phrase)
{
    std::vector<SearchMatch> matches;
    const QString needle = foldForSearch(phrase).text;
    if (needle.trimmed().isEmpty())
        return matches;

    TextMeasure measure(record);
    for (int i = 0; i < int(record.ops.size()); ++i) {
        const PageOp &op = record.ops[size_t(i)];
        if (op.kind != PageOpKind::Text)
            continue;
        const FoldedText folded = foldForSearch(op.text);
        const QString &hay = folded.text;
        qsizetype at = hay.indexOf(needle);
        if (at < 0)
            continue;
        for (; at >= 0; at = hay.indexOf(needle, at + needle.size())) {
            SearchMatch m;
            m.op = i;
            m.start = folded.source[size_t(at)];
            // To the end of the last matched character, its accents included.
            const qsizetype last = at + needle.size() - 1;
            // When one character folds to several and the match stops among them, the next folded
            // character has the same source; the maximum below still takes that character in
            // whole.
            const int end =
                last + 1 < hay.size() ? folded.source[size_t(last + 1)] : int(op.text.size());
            m.length = std::max(end, folded.source[size_t(last)] + 1) - m.start;
            m.context = contextOf(op.text, m.start, m.length);
            m.outline = measure.outline(op, m.start, m.start + m.length);
            matches.push_back(std::move(m));
        }
    }
    std::stable_sort(matches.begin(), matches.end(),
                     [](const SearchMatch &a, const SearchMatch &b) {
                         return readsBefore(a.outline.boundingRect(), b.outline.boundingRect());
                     });
    return matches;
}

} // namespace report
