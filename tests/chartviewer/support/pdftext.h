#pragma once

// Reading PDF files back with poppler-utils, for the tests that check what a
// printed or exported page says.

#include "report/pagerecord.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

namespace gorvenne::testing {

struct PdfWord
{
    QString text;
    QRectF box; // points, from the page's top-left corner
    bool operator==(const PdfWord &) const = default;
};

// pdftotext's words with their boxes (-bbox), in its reading order; empty
// when the file cannot be read. page: that page only (from 1), else all.
std::vector<PdfWord> pdfWords(const QString &pdfFile, int page = 0);

// The text layer as pdftotext gives it (page as above).
QString pdfText(const QString &pdfFile, int page = 0);

// Each page's size in points, as pdfinfo gives them.
std::vector<QSizeF> pdfPageSizes(const QString &pdfFile);

// Every letter of a text but white space, sorted: two texts with the same
// letters, however split into words and lines, give the same string.
QString sortedLetters(const QString &text);

// The letters of every text operation of a page.
QString recordLetters(const report::PageRecord &record);

// The letters one sorted string has and the other lacks, for a failure
// message ("" when both hold the same).
QString letterDifference(const QString &expected, const QString &actual);

} // namespace gorvenne::testing
