#include "backgroundlister.h"

#include "common/platform/latestrequest.h"
#include "completionsource.h"

#include <QMetaObject>

namespace quillfare {
namespace {

struct Listing
{
    QString text;
    int limit;
};

using Queue = common::LatestRequest<Listing>;

} // namespace

struct BackgroundLister::Shared
{
    std::shared_ptr<Queue> queue;
};

BackgroundLister::BackgroundLister(QObject *parent)
    : QObject(parent), m_shared(std::make_shared<Shared>())
{
    m_shared->queue =
        Queue::make([receiver = this](const Listing &asked, const Queue::Ticket &ticket) {
            const QStringList found =
                listedCompletions(asked.text, asked.limit, [&ticket] { return ticket.stale(); });
            // Queued to the receiver's thread; dropped by Qt if the receiver is
            // destroyed first, and it cannot be before this is posted.
            ticket.deliver([&] {
                QMetaObject::invokeMethod(
                    receiver,
                    [receiver, text = asked.text, found] { emit receiver->listed(text, found); },
                    Qt::QueuedConnection);
            });
        });
}

BackgroundLister::~BackgroundLister()
{
    m_shared->queue->close();
}

void BackgroundLister::request(const QString &text, int limit)
{
    m_shared->queue->post(Listing{text, limit});
}

void BackgroundLister::cancel()
{
    m_shared->queue->cancel();
}

} // namespace quillfare
