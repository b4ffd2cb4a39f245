// The prepared-report reader takes files from anywhere: it must refuse
// whatever it cannot read without crashing, hanging or allocating without bound.

#include "report/reportfile.h"

#include <cstddef>
#include <cstdint>
#include <QByteArray>

namespace {

void check(const QByteArray &bytes)
{
    const report::ReportReadResult result = report::decodeReport(bytes);
    // What was read writes back to the same bytes: nothing is half-read.
    if (result.error == report::ReportReadError::None &&
        report::encodeReport(result.record, result.document ? &*result.document : nullptr) != bytes)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    check(bytes);
    // The same bytes with a header that fits them, so the payload parser is
    // reached past the length and checksum.
    if (bytes.size() >= 20) {
        QByteArray sealed = bytes;
        const quint32 length = quint32(sealed.size() - 20);
        const quint32 crc = report::reportCrc32(QByteArrayView(sealed).sliced(20));
        for (int i = 0; i < 4; ++i) {
            sealed[12 + i] = char(length >> (8 * i));
            sealed[16 + i] = char(crc >> (8 * i));
        }
        check(sealed);
    }
    return 0;
}
