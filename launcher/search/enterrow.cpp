/*
 * Hands each text to a queue whose worker plans and describes the action, then returns the
 * description as a signal through the event loop of the object's own thread.
 */
#include "enterrow.h"

#include "common/platform/latestrequest.h"
#include "open/enterdescription.h"
#include "open/executeplan.h"

#include <QMetaObject>

namespace quillfare {

struct EnterRow::Shared
{
    // Never joined: a decision stuck on a slow mount must not hold up the end.
    std::shared_ptr<common::LatestRequest<QString>> queue;
};

EnterRow::EnterRow(QObject *parent) : QObject(parent), m_shared(std::make_shared<Shared>())
{
    using Queue = common::LatestRequest<QString>;
    m_shared->queue =
        Queue::make([receiver = this](const QString &text, const Queue::Ticket &ticket) {
            // Runs on the worker, so it uses only its own copy of the text and no member of the
            // row.
            const QString description = describeEnter(planExecute(QString(), text), text);
            ticket.deliver([&] {
                QMetaObject::invokeMethod(
                    receiver,
                    [receiver, text, description] { emit receiver->described(text, description); },
                    Qt::QueuedConnection);
            });
        });
}

EnterRow::~EnterRow()
{
    // The queue is closed first because its callback holds a plain pointer to this object.
    m_shared->queue->close();
}

void EnterRow::request(const QString &text)
{
    m_shared->queue->post(text);
}

void EnterRow::cancel()
{
    m_shared->queue->cancel();
}

} // namespace quillfare
