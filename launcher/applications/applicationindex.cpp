/*
 * Reads the installed applications through GIO on a background thread and hands them to the thread
 * the index lives in. The first start() launches a detached worker, which runs readApplications(),
 * stores the list in Shared::latest and queues received(); that sets m_list and emits changed(). A
 * caller that can't wait for the event loop uses listNow(), which blocks until latest is set. Both
 * sides own Shared, so the worker may outlive the index; a null receiver tells it to stop.
 */
#include "applicationindex.h"

#include "common/diagnostics.h"
#include "common/platform/backgroundthread.h"

#include <QDir>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "giolibrary.h" // last: see there

namespace quillfare {
namespace {

QString fromUtf8(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// A desktop entry is anyone's file: a field of megabytes would be folded,
// matched and painted at every key. Cut, no more of it is even converted.
QString bounded(const char *text, qsizetype maxChars)
{
    if (!text)
        return {};
    // UTF-8 takes at most four bytes a character.
    QString converted = QString::fromUtf8(text, qsizetype(::strnlen(text, size_t(maxChars) * 4)));
    // The byte limit may split the last character, but the cut here drops that piece. With
    // maxChars 256, a high surrogate at index 255 shortens the text to 255, so no half pair stays.
    if (converted.size() > maxChars)
        converted.truncate(converted.at(maxChars - 1).isHighSurrogate() ? maxChars - 1 : maxChars);
    return converted;
}

// Every entry a menu would show, sorted by name.
std::shared_ptr<const ApplicationList> readApplications()
{
    auto list = std::make_shared<ApplicationList>();
    const Gio &gio = Gio::get();
    // Without GIO the empty list is still published, so listNow() stops waiting.
    if (!gio.ok)
        return list;
    GList *all = gio.appInfoGetAll();
    std::vector<ApplicationEntry> entries;
    for (GList *item = all; item; item = item->next) {
        auto *info = static_cast<GAppInfo *>(item->data);
        // TryExec is GIO's own: an entry whose program is missing is not listed.
        if (!gio.isDesktopAppInfo(info) || !gio.appInfoShouldShow(info))
            continue;
        auto *desktop = reinterpret_cast<GDesktopAppInfo *>(info);
        if (gio.desktopAppInfoGetIsHidden(desktop))
            continue;
        ApplicationEntry entry;
        entry.id = fromUtf8(gio.appInfoGetId(info));
        entry.file = QFile::decodeName(gio.desktopAppInfoGetFilename(desktop));
        entry.name = bounded(gio.appInfoGetName(info), maxNameLength);
        entry.genericName = bounded(gio.desktopAppInfoGetGenericName(desktop), maxNameLength);
        if (const char *const *keywords = gio.desktopAppInfoGetKeywords(desktop)) {
            for (; *keywords && entry.keywords.size() < maxKeywords; ++keywords)
                entry.keywords.append(bounded(*keywords, maxKeywordLength));
        }
        const QString executable = bounded(gio.appInfoGetExecutable(info), maxPathLength);
        // "/usr/bin/gimp" has its last slash at 8 and gives "gimp"; with no slash, -1 + 1 keeps
        // the whole text.
        entry.executable = executable.mid(executable.lastIndexOf(u'/') + 1);
        // GIO hands over this string and the action names below, so they must be freed; the other
        // texts belong to the entry and are copied before the list is released.
        const GCharsOwned icon(gio.desktopAppInfoGetString(desktop, "Icon"));
        entry.icon = bounded(icon.get(), maxPathLength);
        if (const char *const *actions = gio.desktopAppInfoListActions(desktop)) {
            for (; *actions && entry.actions.size() < size_t(maxKeywords); ++actions) {
                const GCharsOwned name(gio.desktopAppInfoGetActionName(desktop, *actions));
                ApplicationEntry::Action action{bounded(*actions, maxKeywordLength),
                                                bounded(name.get(), maxNameLength)};
                if (!action.name.isEmpty())
                    entry.actions.push_back(std::move(action));
            }
        }
        if (!entry.name.isEmpty())
            entries.push_back(std::move(entry));
    }
    g_list_free_full(all, gio.objectUnref);
    // Sorting comes before append() because the order of appending fixes the row numbers, which
    // the actions also store.
    std::sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    for (const ApplicationEntry &entry : entries)
        list->append(entry);
    list->shrinkToFit();
    qCDebug(common::lcSearch) << "applications read:" << list->size();
    return list;
}

} // namespace

// The mutex guards latest, receiver, context and started. The worker holds its own shared_ptr, so
// the raw pointer given to the signal stays valid while it runs.
struct ApplicationIndex::Shared
{
    std::mutex mutex;
    std::condition_variable read;
    std::shared_ptr<const ApplicationList> latest; // null until the first read
    ApplicationIndex *receiver = nullptr;          // null once the index is gone
    GMainContext *context = nullptr;
    std::atomic<bool> changed{false};
    bool started = false;

    static void onChanged(GAppInfoMonitor *, gpointer data)
    {
        static_cast<Shared *>(data)->changed = true;
    }

    // Reads, publishes, then waits in a GLib context of its own for the
    // monitor to say the entries changed, and reads again.
    static void work(const std::shared_ptr<Shared> &shared)
    {
        common::giveWayToWindowThread();
        GMainContext *context = g_main_context_new();
        // Must precede the request for the monitor, which delivers its signal in the context that
        // is the thread's default at that moment.
        g_main_context_push_thread_default(context);
        const Gio &gio = Gio::get();
        // Asked for before the first read: it reports what changes after it.
        GAppInfoMonitor *monitor = gio.ok ? gio.appInfoMonitorGet() : nullptr;
        if (monitor) {
            gio.signalConnectData(monitor, "changed", G_CALLBACK(&Shared::onChanged), shared.get(),
                                  nullptr, GConnectFlags(0));
        }
        {
            std::lock_guard lock(shared->mutex);
            shared->context = context;
        }
        for (;;) {
            // Cleared before the read, which covers the changes noted so far; a later signal
            // arrives in the iterations below and sets it again.
            shared->changed = false;
            std::shared_ptr<const ApplicationList> list = readApplications();
            {
                // The destructor takes the same lock, so the receiver can't go away between the
                // check and the queued call. Qt drops a call still queued when its receiver is
                // destroyed.
                std::lock_guard lock(shared->mutex);
                if (!shared->receiver)
                    break;
                shared->latest = list;
                shared->read.notify_all();
                ApplicationIndex *receiver = shared->receiver;
                QMetaObject::invokeMethod(
                    receiver, [receiver, list] { receiver->received(list); }, Qt::QueuedConnection);
            }
            // An iteration can also return for something other than a change, so both conditions
            // are checked again. Without a monitor, the worker sleeps here until the destructor
            // wakes it.
            while (!shared->changed && !gone(shared))
                g_main_context_iteration(context, TRUE);
            if (gone(shared))
                break;
            // An install writes many files at once: read once they are in.
            QThread::msleep(150);
            // Takes in the signals that piled up during the pause; the flag they set is cleared at
            // the top of the loop, so a burst costs one read.
            while (g_main_context_iteration(context, FALSE)) {
            }
        }
        if (monitor)
            gio.objectUnref(monitor);
        {
            // Withdrawn under the lock before the context is released, so the destructor can't
            // wake one already freed.
            std::lock_guard lock(shared->mutex);
            shared->context = nullptr;
        }
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }

    // Takes the mutex itself, so it must not be called with it held.
    static bool gone(const std::shared_ptr<Shared> &shared)
    {
        std::lock_guard lock(shared->mutex);
        return !shared->receiver;
    }
};

// The thread that calls this first becomes the one where received() runs, and it needs a running
// event loop for that.
ApplicationIndex &ApplicationIndex::instance()
{
    static auto *index = new ApplicationIndex; // lives as long as the process
    return *index;
}

ApplicationIndex::ApplicationIndex() : m_shared(std::make_shared<Shared>())
{
    m_shared->receiver = this;
}

// The receiver is cleared before the wakeup, so the worker finds it null when it checks. Nothing
// here waits for the worker to finish.
ApplicationIndex::~ApplicationIndex()
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->receiver = nullptr;
    if (m_shared->context)
        g_main_context_wakeup(m_shared->context);
}

void ApplicationIndex::start()
{
    std::lock_guard lock(m_shared->mutex);
    if (m_shared->started)
        return;
    m_shared->started = true;
    // Never joined: a read stuck on a slow mount must not hold up the end.
    std::thread(&Shared::work, m_shared).detach();
}

std::shared_ptr<const ApplicationList> ApplicationIndex::list() const
{
    static const auto empty = std::make_shared<const ApplicationList>();
    return m_list ? m_list : empty;
}

std::shared_ptr<const ApplicationList> ApplicationIndex::listNow(std::chrono::milliseconds wait)
{
    // Before the lock, since start() locks the same mutex.
    start();
    std::unique_lock lock(m_shared->mutex);
    // Waits on latest, not m_list: received() can't run while this thread is blocked. Once a first
    // read is in, this returns at once.
    m_shared->read.wait_for(lock, wait, [this] { return m_shared->latest != nullptr; });
    return m_shared->latest ? m_shared->latest : list();
}

QString ApplicationIndex::fileOfOnlyOneNamed(const QString &name)
{
    const std::shared_ptr<const ApplicationList> applications = listNow();
    const qsizetype row = applications->onlyOneNamed(name);
    // Copied with toString() because the view points into the list's own buffer.
    return row < 0 ? QString() : applications->text(row, ApplicationList::File).toString();
}

// The list is replaced before the signal, so a slot calling list() gets the new one; holders of
// the old one keep it alive.
void ApplicationIndex::received(std::shared_ptr<const ApplicationList> list)
{
    m_list = std::move(list);
    emit changed();
}

} // namespace quillfare
