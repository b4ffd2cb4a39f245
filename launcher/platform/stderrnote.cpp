#include "stderrnote.h"

#include <cstdio>

namespace quillfare {

void noteOnStandardError(const QString &what)
{
    const QByteArray line = "Quillfare: " + what.toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, line.size(), stderr);
    std::fflush(stderr);
}

} // namespace quillfare
