#pragma once

#include <QString>

class QWidget;

namespace quillfare {

// The error box's text: the message with a full stop added, unless it is empty
// or its last character's code is that of "." or lower (so "x." and "x!" keep
// their ending, "x" and "x)" get one).
QString errorBoxText(const QString &message);

// The application-wide error box: caption the application title, error icon,
// one "OK". Modal; returns when the user closes it.
void showErrorBox(QWidget *owner, const QString &message);

// Execute's warning for a target the opener refused: "Quillfare can't open the
// file", caption "Warning", warning icon, one "OK", centred on the screen.
void showCantOpenWarning();

// A start that could not make sure it is the one running copy runs all the
// same, but says so: caption "Warning", warning icon, one "OK", with `why`.
void showNoLockWarning(const QString &why);

} // namespace quillfare
