#pragma once

#include <QStringList>

class QMenu;

// The items of one menu level by their designed captions, before any automatic
// access key; "-" stands for a separator.
QStringList designCaptions(const QMenu *menu);

// The same level's captions as they stand now, access keys included.
QStringList currentCaptions(const QMenu *menu);
