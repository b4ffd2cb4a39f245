#pragma once

#include <QString>

#include <stdexcept>

namespace quillfare {

// The error that our platform layers (settings file, autostart entry, number
// conversion) throw. Commands never catch it themselves: the command guard
// shows it in the application-wide error box and the program goes on.
class LauncherError : public std::runtime_error
{
public:
    explicit LauncherError(const QString &message);

    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

// What the launcher says without a box, where a box would be too much (a key
// taken by another program, no runtime folder): one line on standard error,
// "Quillfare: <what>".
void noteOnStandardError(const QString &what);

} // namespace quillfare
