#pragma once

// The page as a picture file: a PNG at a resolution the user picks, drawn in
// bands and written row by row, so that memory stays the same whatever the
// size; and an SVG drawing with its text kept as text. Both are saved whole
// and atomically.

#include "pagerecord.h"

#include <QSize>
#include <QString>

namespace report {

inline constexpr int minImageDotsPerInch = 96;
inline constexpr int maxImageDotsPerInch = 600;
// Past this many pixels a PNG is refused: the charts' paper at 600 dpi is
// some 123 million.
inline constexpr qint64 maxImagePixels = 160'000'000;
// A band of the picture drawn at once holds at most this many pixels.
inline constexpr qint64 imageBandPixels = 4 * 1024 * 1024;

// The PNG's size at that resolution; empty where it would pass the bound.
QSize pngSize(const PageRecord &record, int dotsPerInch);
// The highest resolution within the bound, at most maxImageDotsPerInch.
int largestPngResolution(const PageRecord &record);

// False with the reason in *error when the file cannot be written.
bool exportPng(const PageRecord &record, int dotsPerInch, const QString &fileName,
               QString *error = nullptr);
bool exportSvg(const PageRecord &record, const QString &fileName, QString *error = nullptr);

} // namespace report
