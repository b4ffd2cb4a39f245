// The prepared-report reader takes files from anywhere: it must refuse
// whatever it cannot read without crashing, hanging or allocating without bound.

#include "charts/reportfile.h"

#include <cstddef>
#include <cstdint>
#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const gorvenne::ReportReadResult result = gorvenne::decodeReport(bytes);
    if (result.error == gorvenne::ReportReadError::None) {
        // What was read writes back to the same bytes: nothing is half-read.
        if (gorvenne::encodeReport(result.record) != bytes)
            __builtin_trap();
    }
    return 0;
}
