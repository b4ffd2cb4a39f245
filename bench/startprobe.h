#pragma once

// Shared by the start-up programs: once the program is ready (its tray icon in
// the notification area, or its window on screen) and the event loop has
// nothing left to do, prints the monotonic clock (ns) and the peak resident
// memory (kB), then ends the program. The script that starts them subtracts
// its own clock reading taken just before the start.

#include <QCoreApplication>
#include <QEvent>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>

inline void reportReady()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("ready_ns=%lld peak_kb=%ld\n",
                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, usage.ru_maxrss);
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

inline void reportWhenIdleWithIcon(QSystemTrayIcon *icon)
{
    auto *poll = new QTimer(qApp);
    poll->setInterval(0); // runs whenever the event loop is idle
    QObject::connect(poll, &QTimer::timeout, poll, [poll, icon] {
        if (!icon->isVisible() || icon->geometry().isEmpty())
            return; // not embedded yet
        poll->stop();
        reportReady();
    });
    poll->start();
}

// For a widget about to be shown: reports once its window is exposed and the
// paint that answers the expose has run.
class ReportWhenShown : public QObject
{
public:
    explicit ReportWhenShown(QWidget *widget)
    {
        widget->winId(); // the window exists from here on
        widget->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWindow *>(watched);
        if (!m_seen && event->type() == QEvent::Expose && window && window->isExposed()) {
            m_seen = true;
            QTimer::singleShot(0, this, [] { reportReady(); });
        }
        return false;
    }

private:
    bool m_seen = false;
};
