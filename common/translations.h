#pragma once

// Qt's own texts (the buttons of its boxes, the file, print and page-setup
// dialogs, a text field's menu) in the user's language, from the catalogues
// Debian ships in qt6-translations-l10n. The designs' own captions are never
// translated.

#include <QLocale>

namespace common {

// Loads Qt's catalogue for `locale` in place of the one loaded before, and
// sets the application's layout direction to the one that catalogue reads in
// (windows whose layout is fixed by their design keep left to right). Returns
// whether a catalogue was found; without one Qt's texts stay English.
bool installQtTranslations(const QLocale &locale = QLocale());

} // namespace common
