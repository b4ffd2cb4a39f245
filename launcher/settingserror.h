#pragma once

// Failures of the settings file and of the number conversion. They travel as
// exceptions up to the one place that shows the error box.

#include <exception>
#include <QString>

namespace quillfare {

class SettingsError : public std::exception
{
public:
    explicit SettingsError(QString message) : m_message(std::move(message)) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return "settings error"; }

private:
    QString m_message;
};

[[noreturn]] void raiseUnableToWrite(const QString &path);
[[noreturn]] void raiseNotAnInteger(const QString &text);

} // namespace quillfare
