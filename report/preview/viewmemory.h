#pragma once

// Remembers a preview's view (zoom, place, side panel's tab) under its
// page's title in the view-state store (report/viewstate.h), and gives a
// page shown again the view it had: of a chart, or of a prepared report by
// the title it carries.

#include <QObject>
#include <QString>
#include <QTimer>

class QTabWidget;

namespace report {

class PageView;
class ViewStateStore;

class ViewMemory : public QObject
{
    Q_OBJECT

public:
    ViewMemory(PageView *view, QTabWidget *side, QObject *parent);

    // The page of that title is shown: its view as last remembered.
    void restore(const QString &title);
    // Remembers the view now (the window closes).
    void rememberNow();

private:
    void changed();

    PageView *m_view;
    QTabWidget *m_side;
    QString m_title;
    bool m_restoring = false;
    QTimer m_later; // a burst of changes is saved once
};

} // namespace report
