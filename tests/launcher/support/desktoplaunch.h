#pragma once

#include <QString>

// Starts a desktop entry file as a desktop does, through GIO, with no files:
// the reference for what an entry we write really runs. Returns GLib's
// complaint, or an empty text once the program has started.
QString launchDesktopEntry(const QString &path);
