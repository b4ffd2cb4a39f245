#pragma once

// Text as searching compares it: case folded, compatibility forms spread out
// ("ª" as "a"), accents and other combining marks dropped, so "razon" finds
// "Razón" and "bendicion" finds "Bendición". Both programs search this way.

#include <QString>
#include <QStringView>

#include <vector>

namespace common {

// The folded text, with source[i] the index in the original text of folded
// character i, so a match found in the folded text maps back to the
// characters that show it.
struct FoldedText
{
    QString text;
    std::vector<int> source;
};
FoldedText foldWithSource(QStringView text);

// The folded text alone; plain ASCII costs no more than lowering its case.
QString foldText(QStringView text);

} // namespace common
