// Two small readers of outside text around the launcher's start: the global
// shortcut's key from the settings file ([Options] Hotkey), and the line a
// later start sends to the running copy. The first byte picks the reader.
// A key that parses must be one the desktop's services can take, and read
// back the same from its own text; a token handed on must be one short word.
#include "shortcut/hotkey.h"
#include "singleinstance.h"

#include <QByteArrayView>
#include <QKeySequence>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArrayView rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    if (data[0] % 2 == 0) {
        const auto keys = quillfare::parseHotkey(QString::fromUtf8(rest));
        if (!keys)
            return 0;
        if (quillfare::keysymFor(keys->key()) == 0 || quillfare::portalTrigger(*keys).isEmpty())
            std::abort();
        const QString text = QKeySequence(*keys).toString(QKeySequence::PortableText);
        if (quillfare::parseHotkey(text) != keys)
            std::abort();
        return 0;
    }
    const auto token = quillfare::parseShowRequest(rest);
    if (!token)
        return 0;
    if (token->size() > 1024)
        std::abort();
    for (const char c : *token) {
        if (c <= ' ' || c > '~')
            std::abort();
    }
    return 0;
}
