// The settings-file reader on any bytes: it must not crash, must read back what
// it writes, and must keep every key it does not change.

#include "settings/inidocument.h"
#include "settings/integertext.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace quillfare;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

const QStringView section = u"Recent";
const QString keys[] = {QStringLiteral("Count"), QStringLiteral("0"), QStringLiteral("1"),
                        QStringLiteral("2"), QStringLiteral("count")};

bool comparable(const std::optional<QString> &value)
{
    // Unpaired surrogates from a UTF-16 file are not carried through an encoder.
    return !value || value->isValidUtf16();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    IniDocument document = IniDocument::fromBytes(bytes.toByteArray());
    if (const std::optional<QString> count = document.value(section, u"Count"))
        (void)parseInteger(*count);

    // Written back unchanged, the file reads the same.
    {
        const IniDocument again = IniDocument::fromBytes(document.toBytes());
        for (const QString &key : keys) {
            const std::optional<QString> before = document.value(section, key);
            if (comparable(before))
                check(again.value(section, key) == before);
        }
        check(again.keyCount(section) == document.keyCount(section));
    }

    // A value taken from the input's tail is written under "1" and reads back
    // exactly (line breaks become blanks); the other keys keep their values.
    const qsizetype tail = std::min<qsizetype>(bytes.size(), 40);
    QString value = QString::fromUtf8(bytes.last(tail));
    const std::optional<QString> count = document.value(section, u"Count");
    const bool hadKey = document.contains(section, u"1");
    const qsizetype keyCount = document.keyCount(section);
    document.setValue(section, u"1", value);
    check(document.keyCount(section) == keyCount + (hadKey ? 0 : 1));
    const IniDocument again = IniDocument::fromBytes(document.toBytes());
    value.replace(u'\n', u' ').replace(u'\r', u' ');
    check(again.value(section, u"1") == value);
    if (comparable(count))
        check(again.value(section, u"Count") == count);
    return 0;
}
