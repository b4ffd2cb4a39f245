#include "backgroundlister.h"

#include "common/platform/backgroundthread.h"
#include "completionsource.h"

#include <QMetaObject>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace quillfare {

struct BackgroundLister::Shared
{
    struct Request
    {
        QString text;
        int limit;
        quint64 generation;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::optional<Request> pending;
    std::atomic<quint64> generation{0};
    BackgroundLister *receiver = nullptr; // null once the lister is gone
    bool running = false;

    static void work(const std::shared_ptr<Shared> &shared)
    {
        common::giveWayToWindowThread();
        for (;;) {
            Request request;
            {
                std::unique_lock lock(shared->mutex);
                shared->wake.wait(lock, [&] { return shared->pending || !shared->receiver; });
                if (!shared->receiver)
                    return;
                request = std::move(*shared->pending);
                shared->pending.reset();
            }
            const auto stale = [&] { return shared->generation.load() != request.generation; };
            const QStringList found = listedCompletions(request.text, request.limit, stale);
            std::lock_guard lock(shared->mutex);
            if (shared->receiver && !stale()) {
                BackgroundLister *receiver = shared->receiver;
                // Queued to the receiver's thread; dropped by Qt if the receiver
                // is destroyed first, and it cannot be before this is posted.
                QMetaObject::invokeMethod(
                    receiver,
                    [receiver, text = request.text, found] { emit receiver->listed(text, found); },
                    Qt::QueuedConnection);
            }
        }
    }
};

BackgroundLister::BackgroundLister(QObject *parent)
    : QObject(parent), m_shared(std::make_shared<Shared>())
{
    m_shared->receiver = this;
}

BackgroundLister::~BackgroundLister()
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->receiver = nullptr;
    ++m_shared->generation;
    m_shared->wake.notify_all();
}

void BackgroundLister::request(const QString &text, int limit)
{
    std::lock_guard lock(m_shared->mutex);
    const quint64 generation = ++m_shared->generation;
    m_shared->pending = Shared::Request{text, limit, generation};
    if (!m_shared->running) {
        m_shared->running = true;
        std::thread(&Shared::work, m_shared).detach();
    }
    m_shared->wake.notify_all();
}

void BackgroundLister::cancel()
{
    std::lock_guard lock(m_shared->mutex);
    ++m_shared->generation;
    m_shared->pending.reset();
}

} // namespace quillfare
