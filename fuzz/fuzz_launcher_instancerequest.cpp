// What a later start sends to the running copy over its socket, as it may
// arrive: in pieces of any size (the first byte sets them), then the caller
// hangs up. Whatever the pieces, the request is the same as when it comes
// whole; a token handed on is one short printable word.
#include "singleinstance.h"

#include <QByteArrayView>

#include <cstdint>
#include <cstdlib>

namespace {

std::optional<QByteArray> readInPieces(QByteArrayView bytes, unsigned pieceSeed)
{
    quillfare::ShowRequestReader reader;
    unsigned state = pieceSeed | 1u;
    while (!bytes.isEmpty() && !reader.complete()) {
        state = state * 1103515245u + 12345u;
        const qsizetype piece = std::min<qsizetype>(bytes.size(), 1 + (state >> 16) % 300);
        reader.take(bytes.first(piece));
        bytes = bytes.sliced(piece);
    }
    reader.take({}); // hung up
    if (!reader.complete())
        std::abort();
    return reader.request();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const auto inPieces = readInPieces(bytes, data[0]);
    quillfare::ShowRequestReader whole;
    whole.take(bytes);
    whole.take({});
    if (inPieces != whole.request())
        std::abort();
    if (!inPieces)
        return 0;
    if (inPieces->size() > 1024)
        std::abort();
    for (const char c : *inPieces) {
        if (c <= ' ' || c > '~')
            std::abort();
    }
    return 0;
}
