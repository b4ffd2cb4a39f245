#pragma once

#include <QDBusConnection>
#include <QDBusMessage>

// A host's call to the launcher under test in this process, made from `bus`
// while this thread's event loop runs, since the launcher answers from it:
// the answer, or an error after 5 s.
QDBusMessage callAsHost(const QDBusConnection &bus, const QDBusMessage &call);
