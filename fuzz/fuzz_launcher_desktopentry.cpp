// Desktop entries come from outside (the file manager's entry, an autostart
// entry the user edited). Reading any of them must be safe, and whatever text
// we quote must read back as exactly that one argument.
#include "platform/desktopentry.h"

#include <cstdint>
#include <cstdlib>

using namespace quillfare::desktopentry;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    // As a whole file: any group, any Exec.
    const auto keys = readGroup(input, QStringLiteral("Desktop Entry"));
    const QStringList arguments = splitExec(unescapeString(keys.value(QStringLiteral("Exec"))));

    // Arguments read from a file, quoted and stored again, read back the same.
    QString again;
    for (const QString &argument : arguments)
        again += (again.isEmpty() ? QString() : QStringLiteral(" ")) + quoteExecArgument(argument);
    if (splitExec(unescapeString(escapeString(again))) != arguments)
        std::abort();

    // Any text quoted as one argument is that one argument.
    if (splitExec(unescapeString(escapeString(quoteExecArgument(input)))) != QStringList{input})
        std::abort();
    return 0;
}
