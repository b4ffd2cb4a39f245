// recently-used.xbel is any program's file, read while the user types: any
// bytes must read without a crash or a hang, and what is kept must keep its
// bounds and order, with a small limit too, so that the pruning while reading
// is walked.
#include "recent/recentdocuments.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using namespace quillfare;

namespace {

void check(const RecentDocumentList &documents, int limit)
{
    if (documents.size() > size_t(limit))
        std::abort();
    for (size_t i = 0; i < documents.size(); ++i) {
        const RecentDocument &document = documents[i];
        if (document.path.isEmpty() || document.path.size() > 4096 ||
            !document.path.startsWith(u'/') || !document.folded.endsWith(document.foldedName))
            std::abort();
        if (i > 0 && documents[i - 1].when < document.when)
            std::abort(); // newest first
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray xbel =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    check(parseRecentDocuments(xbel, 3), 3);
    check(parseRecentDocuments(xbel), maxRecentDocuments);
    return 0;
}
