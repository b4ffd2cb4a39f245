// The global shortcut's key from the settings file ([Options] Hotkey): a key
// that parses must be one the desktop's services can take, and read back the
// same from its own text.
#include "shortcut/hotkey.h"

#include <QByteArrayView>
#include <QKeySequence>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto keys = quillfare::parseHotkey(
        QString::fromUtf8(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size))));
    if (!keys)
        return 0;
    if (quillfare::keysymFor(keys->key()) == 0 || quillfare::portalTrigger(*keys).isEmpty())
        std::abort();
    const QString text = QKeySequence(*keys).toString(QKeySequence::PortableText);
    if (quillfare::parseHotkey(text) != keys)
        std::abort();
    return 0;
}
