// The user's search keywords come from the settings file's [Keywords]
// section, which the user may have written by hand: any file must read
// without a crash, every keyword kept must have a web address with a place
// for the words, and the words typed after it must reach that address
// encoded, never as the characters that would end or split it.
#include "keywords/searchkeywords.h"
#include "settings/inidocument.h"

#include <QByteArray>
#include <QUrl>

#include <cstdint>
#include <cstdlib>

using namespace quillfare;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const IniDocument document = IniDocument::fromBytes(
        QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    SearchKeywords keywords;
    keywords.readUserKeywords(document);
    for (const SearchKeyword &keyword : keywords.keywords()) {
        check(keyword.address.contains(QLatin1String("%s")));
        const QString scheme = QUrl(keyword.address).scheme().toLower();
        check(scheme == QLatin1String("http") || scheme == QLatin1String("https"));
        const std::optional<KeywordSearch> search =
            keywords.searchFor(keyword.key + QLatin1String(" a b&c#d%e"));
        check(search.has_value());
        check(search->address.contains(QLatin1String("a%20b%26c%23d%25e")));
    }
    return 0;
}
