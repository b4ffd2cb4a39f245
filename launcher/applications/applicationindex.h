#pragma once

// The installed applications, read from the desktop entries in the XDG data
// folders through GIO, as a menu shows them: entries marked NoDisplay or
// Hidden, shown only in other desktops (OnlyShowIn, NotShowIn) or whose
// TryExec or Exec program is missing (GIO's own rule) are left out; texts are in the user's
// language where the entry has them. Read on a thread of its own and never at start: the first use
// starts it, and GIO's monitor (GAppInfoMonitor) has the list read again when applications are
// installed or removed.

#include "applicationlist.h"

#include <QObject>

#include <chrono>
#include <memory>

namespace quillfare {

// What is kept of an entry's texts: no name a menu shows comes near these,
// and a longer one (an entry is anyone's file) is cut.
inline constexpr qsizetype maxNameLength = 256; // Name, GenericName
inline constexpr qsizetype maxKeywords = 32;
inline constexpr qsizetype maxKeywordLength = 64;
inline constexpr qsizetype maxPathLength = 4096; // the program of Exec, Icon

class ApplicationIndex : public QObject
{
    Q_OBJECT
public:
    // The one index of the process, made on the window's thread at its first use.
    static ApplicationIndex &instance();

    // Starts reading and watching, once; later calls do nothing.
    void start();
    // The list as last read: empty until the first read is in.
    std::shared_ptr<const ApplicationList> list() const;
    // The list, waiting for the first read if it is not in yet (starting it
    // if need be): for a decision that cannot do without it. A read that
    // takes longer than `wait` (a slow mount) answers as if nothing were
    // installed.
    std::shared_ptr<const ApplicationList>
    listNow(std::chrono::milliseconds wait = std::chrono::seconds(5));

    // The desktop entry file of the one application named `name` (case
    // ignored), or empty when none or several are.
    QString fileOfOnlyOneNamed(const QString &name);

signals:
    // A new list is in (the first read, or a change of the installed entries).
    void changed();

private:
    ApplicationIndex();
    ~ApplicationIndex() override;
    void received(std::shared_ptr<const ApplicationList> list);

    struct Shared;
    std::shared_ptr<Shared> m_shared;
    std::shared_ptr<const ApplicationList> m_list;
};

} // namespace quillfare
