#pragma once

// Work done for the window on a thread of its own, where only the latest
// request counts: a newer request replaces one not yet begun and makes the
// one under way stale, so its answer is dropped. The thread starts with the
// first request and gives way to the window's thread. It is never joined: a
// request stuck on a slow mount or a hung program must not hold up the end.
// It ends once its owner has closed the queue.
//
// The owner (on the window's thread) makes the queue with the function that
// answers a request, posts and cancels requests, and closes the queue when it
// goes. The answering function runs on the thread; it may ask its ticket
// whether the request is stale, and hands its answer on through the ticket,
// which runs the hand-over only while the request is current and the queue
// open, so the owner is still there.

#include "backgroundthread.h"

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace common {

template <typename Request>
class LatestRequest : public std::enable_shared_from_this<LatestRequest<Request>>
{
public:
    class Ticket
    {
    public:
        bool stale() const { return m_queue->m_generation.load() != m_generation; }
        // Runs `handOver` under the queue's lock if the request is current and
        // the queue open; true if it ran.
        template <typename HandOver> bool deliver(HandOver &&handOver) const
        {
            std::lock_guard lock(m_queue->m_mutex);
            if (m_queue->m_closed || stale())
                return false;
            std::forward<HandOver>(handOver)();
            return true;
        }

    private:
        friend class LatestRequest;
        Ticket(LatestRequest *queue, quint64 generation) : m_queue(queue), m_generation(generation)
        {
        }
        LatestRequest *m_queue;
        quint64 m_generation;
    };

    using Answer = std::function<void(const Request &, const Ticket &)>;

    static std::shared_ptr<LatestRequest> make(Answer answer)
    {
        return std::shared_ptr<LatestRequest>(new LatestRequest(std::move(answer)));
    }

    void post(Request request)
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return;
        m_pending.emplace(std::move(request), ++m_generation);
        if (!m_running) {
            m_running = true;
            std::thread(&LatestRequest::work, this->shared_from_this()).detach();
        }
        m_wake.notify_all();
    }

    // The pending request dropped and the one under way made stale.
    void cancel()
    {
        std::lock_guard lock(m_mutex);
        ++m_generation;
        m_pending.reset();
    }

    // No answer is handed over after this; the thread ends when it is idle.
    void close()
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        ++m_generation;
        m_pending.reset();
        m_wake.notify_all();
    }

private:
    explicit LatestRequest(Answer answer) : m_answer(std::move(answer)) {}

    static void work(const std::shared_ptr<LatestRequest> &self)
    {
        giveWayToWindowThread();
        for (;;) {
            std::optional<std::pair<Request, quint64>> taken;
            {
                std::unique_lock lock(self->m_mutex);
                self->m_wake.wait(lock, [&] { return self->m_pending || self->m_closed; });
                if (self->m_closed)
                    return;
                taken = std::move(self->m_pending);
                self->m_pending.reset();
            }
            self->m_answer(taken->first, Ticket(self.get(), taken->second));
        }
    }

    const Answer m_answer;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<std::pair<Request, quint64>> m_pending;
    std::atomic<quint64> m_generation{0};
    bool m_running = false;
    bool m_closed = false;
};

} // namespace common
