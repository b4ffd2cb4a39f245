#pragma once

#include <QByteArray>

namespace quillfare {

// Lets the next activation of one of our windows use the token a desktop
// handed over (a later start's, or the global shortcut's).
void useActivationToken(const QByteArray &token);

} // namespace quillfare
