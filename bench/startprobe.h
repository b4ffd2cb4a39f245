#pragma once

// For the start-up programs: reports on stdout when a window is first on
// screen (exposed and painted once), then ends the program, so a script can
// time the whole start from outside.

#include <cstdio>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

class StartProbe : public QObject
{
public:
    // Watches the window of a widget that is about to be shown.
    explicit StartProbe(QWidget *widget)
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
            // The expose is answered by a paint; report once that has run.
            QTimer::singleShot(0, this, [] {
                std::puts("shown");
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};
