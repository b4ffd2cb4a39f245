#pragma once

#include <QString>
#include <QStringList>

namespace quillfare {

// Automatic access keys for the items of one menu level, as they are assigned
// each time the level opens. A caption keeps its own "&" mark unless an earlier
// caption of the level already marks the same character (letters compare
// without case); a caption without a mark, or with such a clash, gets the
// first letter or digit of its own text that no item of the level uses. When
// none is free it is shown without a key. "&&" stands for a literal "&".
// Returns the captions as they are to be shown, in the same order.
QStringList assignAccessKeys(const QStringList &captions);

// The caption without its "&" marks, as the user reads it.
QString captionPlainText(const QString &caption);

} // namespace quillfare
