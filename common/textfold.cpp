/*
 * Folds text for comparison. ASCII is only lowered; other characters are decomposed, lose their
 * combining marks and are case folded, so one can yield several characters or none.
 * foldWithSource() and foldText() share fold() and differ in whether they keep the source indexes.
 */
#include "textfold.h"

namespace common {
namespace {

// Calls put(folded character, index in `text`) for each folded character.
template <typename Put> void fold(QStringView text, Put &&put)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            put(c.toLower(), i);
            continue;
        }
        // A surrogate pair is one character; it is kept whole.
        const qsizetype length =
            c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QString spread =
            text.mid(i, length).toString().normalized(QString::NormalizationForm_KD);
        for (const QChar d : spread) {
            if (d.category() == QChar::Mark_NonSpacing || d.category() == QChar::Mark_Enclosing)
                continue;
            // Each character of a decomposition reports where its source began: the ligature ﬁ at
            // index 3 gives f and i, both with 3.
            put(d.toCaseFolded(), i);
        }
        i += length - 1;
    }
}

} // namespace

FoldedText foldWithSource(QStringView text)
{
    FoldedText out;
    out.text.reserve(text.size());
    out.source.reserve(size_t(text.size()));
    fold(text, [&out](QChar c, qsizetype at) {
        out.text.append(c);
        out.source.push_back(int(at));
    });
    return out;
}

QString foldText(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar *to = out.data();
    qsizetype n = 0;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            break;
        to[n++] = c.toLower();
    }
    if (n == text.size())
        return out;
    // For "Razón" the loop stops at n = 3 with "raz", and only "ón" goes through fold().
    out.resize(n);
    fold(text.sliced(n), [&out](QChar c, qsizetype) { out.append(c); });
    return out;
}

} // namespace common
