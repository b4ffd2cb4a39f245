#pragma once

// A folder of ours on a path no other user can change, for tests of what
// only such a path allows.

#include <QString>

// The home folder when it is one, checked here by hand (each folder from the
// root down ours or root's, writable by nobody else, not sticky, not a link),
// or empty.
QString safeBase();
