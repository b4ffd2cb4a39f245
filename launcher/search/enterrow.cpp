#include "enterrow.h"

#include "open/enterdescription.h"
#include "open/executeplan.h"

#include <QMetaObject>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

namespace quillfare {

struct EnterRow::Shared
{
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<QString> pending;
    quint64 generation = 0;
    EnterRow *receiver = nullptr; // null once the row is gone
    bool running = false;

    static void work(const std::shared_ptr<Shared> &shared)
    {
        ::setpriority(PRIO_PROCESS, id_t(::gettid()), 5);
        for (;;) {
            QString text;
            quint64 generation = 0;
            {
                std::unique_lock lock(shared->mutex);
                shared->wake.wait(lock, [&] { return shared->pending || !shared->receiver; });
                if (!shared->receiver)
                    return;
                text = std::move(*shared->pending);
                shared->pending.reset();
                generation = shared->generation;
            }
            const QString description = describeEnter(planExecute(QString(), text), text);
            std::lock_guard lock(shared->mutex);
            EnterRow *receiver = shared->receiver;
            if (receiver && generation == shared->generation) {
                QMetaObject::invokeMethod(
                    receiver,
                    [receiver, text, description] { emit receiver->described(text, description); },
                    Qt::QueuedConnection);
            }
        }
    }
};

EnterRow::EnterRow(QObject *parent) : QObject(parent), m_shared(std::make_shared<Shared>())
{
    m_shared->receiver = this;
}

EnterRow::~EnterRow()
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->receiver = nullptr;
    m_shared->wake.notify_all();
}

void EnterRow::request(const QString &text)
{
    std::lock_guard lock(m_shared->mutex);
    ++m_shared->generation;
    m_shared->pending = text;
    if (!m_shared->running) {
        m_shared->running = true;
        // Never joined: a decision stuck on a slow mount must not hold up the end.
        std::thread(&Shared::work, m_shared).detach();
    }
    m_shared->wake.notify_all();
}

void EnterRow::cancel()
{
    std::lock_guard lock(m_shared->mutex);
    ++m_shared->generation;
    m_shared->pending.reset();
}

} // namespace quillfare
