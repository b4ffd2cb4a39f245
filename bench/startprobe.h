#pragma once

// Shared by the start-up programs: once the tray icon is in the notification
// area and the event loop has nothing left to do, prints the monotonic clock
// (ns) and the peak resident memory (kB), then ends the program. The script
// that starts them subtracts its own clock reading taken just before the start.

#include <QCoreApplication>
#include <QSystemTrayIcon>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>

inline void reportWhenIdleWithIcon(QSystemTrayIcon *icon)
{
    auto *poll = new QTimer(qApp);
    poll->setInterval(0); // runs whenever the event loop is idle
    QObject::connect(poll, &QTimer::timeout, poll, [poll, icon] {
        if (!icon->isVisible() || icon->geometry().isEmpty())
            return; // not embedded yet
        poll->stop();
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("ready_ns=%lld peak_kb=%ld\n",
                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                    usage.ru_maxrss);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    poll->start();
}
