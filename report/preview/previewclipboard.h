#pragma once

// What Copy puts on the clipboard: selected text as plain text and HTML, or
// the page as a picture.

#include <QString>

class QImage;

namespace report {

// The text as plain text, with its HTML beside it for programs that take it.
void copyText(const QString &plain, const QString &html);
void copyImage(const QImage &image);

} // namespace report
