#pragma once

// What Load must refuse without reading, made for a test.

#include <QString>

namespace report::testing {

// Puts at path what kind names: "pipe" a named pipe, "folder" a folder,
// "missing" nothing at all. A kind that is an absolute path ("/dev/zero")
// names something that exists already. Returns the path to load, empty when
// it could not be made.
QString makeUnreadable(const QString &path, const QString &kind);

} // namespace report::testing
