#pragma once

// Shared by the start-up programs: once the program is ready (its tray icon in
// place, or its window on screen) prints the monotonic clock (ns) and the peak
// resident memory (kB). A window's program then ends; a tray program keeps
// running, so that the script can read what it costs in its first seconds
// (what a StatusNotifierItem host asks of it comes after the icon is there),
// and stops it itself. The script subtracts its own clock reading taken just
// before the start. Nothing here polls: each report waits on an event.

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QEvent>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

inline long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

inline void printReady(long long readyNs = monotonicNs())
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("ready_ns=%lld peak_kb=%ld\n", readyNs, usage.ru_maxrss);
    std::fflush(stdout);
}

inline void reportReady()
{
    printReady();
    QCoreApplication::exit(0);
}

// The tray icon is in place when it is painted in an XEmbed tray, or when the
// StatusNotifierWatcher announces this process's item; whichever comes.
class ReportWhenIconInPlace : public QObject
{
    Q_OBJECT
public:
    ReportWhenIconInPlace()
    {
        qApp->installEventFilter(this);
        QDBusConnection::sessionBus().connect(QStringLiteral("org.kde.StatusNotifierWatcher"),
                                              QStringLiteral("/StatusNotifierWatcher"),
                                              QStringLiteral("org.kde.StatusNotifierWatcher"),
                                              QStringLiteral("StatusNotifierItemRegistered"), this,
                                              SLOT(registered(QString)));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt's XEmbed icon is a widget of its own, painted once the tray has embedded it.
        if (event->type() == QEvent::Paint &&
            qstrcmp(watched->metaObject()->className(), "QSystemTrayIconSys") == 0)
            done();
        return false;
    }

private slots:
    // The watcher names the item by its connection's unique name.
    void registered(const QString &service)
    {
        const long long at = monotonicNs();
        const QDBusReply<uint> pid = QDBusConnection::sessionBus().interface()->servicePid(service);
        if (pid.isValid() && pid.value() == uint(::getpid()))
            done(at);
    }

private:
    void done(long long at = monotonicNs())
    {
        if (m_done)
            return;
        m_done = true;
        qApp->removeEventFilter(this);
        QTimer::singleShot(0, this, [at] { printReady(at); });
    }

    bool m_done = false;
};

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
