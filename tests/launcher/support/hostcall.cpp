/*
 * Sends the call without blocking and processes events in slices of up to 20 ms; the 6 s cap
 * outlasts the 5 s call timeout, so the timeout error is normally in before the loop gives up.
 */
#include "hostcall.h"

#include <QCoreApplication>
#include <QDBusPendingCall>
#include <QElapsedTimer>

QDBusMessage callAsHost(const QDBusConnection &bus, const QDBusMessage &call)
{
    QDBusPendingCall pending = bus.asyncCall(call, 5000);
    QElapsedTimer waited;
    waited.start();
    while (!pending.isFinished() && waited.elapsed() < 6000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return pending.reply();
}
