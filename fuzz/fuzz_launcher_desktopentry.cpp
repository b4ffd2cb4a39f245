// The autostart entry is read back at every start, and the user may have
// edited it: reading any text must be safe. What we write must read back, by
// GLib's own desktop-entry reader, as exactly what we meant.
#include "autostart/desktopentry.h"

#include <QByteArray>
#include <QString>

#include <glib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace quillfare::desktopentry;

namespace {

// The Exec value of an entry as GLib's key-file reader gives it, or nothing.
QByteArray execAsRead(const QByteArray &storedExec)
{
    const QByteArray file = "[Desktop Entry]\nExec=" + storedExec + '\n';
    GKeyFile *keys = g_key_file_new();
    QByteArray value;
    if (g_key_file_load_from_data(keys, file.constData(), gsize(file.size()), G_KEY_FILE_NONE,
                                  nullptr)) {
        if (char *exec = g_key_file_get_string(keys, "Desktop Entry", "Exec", nullptr)) {
            value = exec;
            g_free(exec);
        }
    }
    g_key_file_free(keys);
    return value;
}

// An Exec value's arguments as GIO makes them when no file is given: field
// codes first ("%%" is "%", the others stand for nothing), then shell-like words.
QStringList execArguments(const QByteArray &exec)
{
    QByteArray expanded;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        if (exec.at(i) == '%' && i + 1 < exec.size()) {
            if (exec.at(++i) == '%')
                expanded += '%';
            continue;
        }
        expanded += exec.at(i);
    }
    int count = 0;
    char **words = nullptr;
    QStringList arguments;
    if (g_shell_parse_argv(expanded.constData(), &count, &words, nullptr)) {
        for (int i = 0; i < count; ++i)
            arguments.append(QString::fromUtf8(words[i]));
        g_strfreev(words);
    }
    return arguments;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    // As a whole file: any group, any keys.
    const auto keys = readGroup(input, QStringLiteral("Desktop Entry"));
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        if (it.key().isEmpty() || it.key().contains(u'='))
            std::abort();
    }

    // No argument can hold a NUL byte, so such text is never quoted.
    if (input.contains(QChar(0)))
        return 0;
    // Any text quoted as one argument and stored is that one argument.
    const QByteArray stored = escapeString(quoteExecArgument(input)).toUtf8();
    if (stored.contains('\n') || execArguments(execAsRead(stored)) != QStringList{input})
        std::abort();
    return 0;
}
