// Automatic access keys are also given to "Re-Abrir" captions, which come from
// the settings file. Whatever the captions, the shown text must read as the
// designed one and no two items of a level may share a key.
#include "catalogue/accesskeys.h"

#include <QKeySequence>
#include <QSet>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList captions = input.split(u'\n');
    const QStringList shown = quillfare::assignAccessKeys(captions);
    if (shown.size() != captions.size())
        std::abort();
    QSet<int> keys;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (quillfare::captionPlainText(shown.at(i)) != quillfare::captionPlainText(captions.at(i)))
            std::abort();
        const int key = QKeySequence::mnemonic(shown.at(i))[0].toCombined();
        if (key == 0)
            continue;
        if (keys.contains(key))
            std::abort();
        keys.insert(key);
    }
    return 0;
}
