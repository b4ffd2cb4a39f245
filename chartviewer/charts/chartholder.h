#pragma once

// A window that only holds one chart's document, the report QuickRep1. The
// program makes one per chart when that chart is first asked for, and never
// shows it.

#include <QWidget>

namespace report {
class ChartReport;
struct ChartDesign;
} // namespace report

namespace gorvenne {

class ChartHolder : public QWidget
{
    Q_OBJECT

public:
    ChartHolder(const report::ChartDesign &design, const QString &name, QWidget *parent = nullptr);

    report::ChartReport *QuickRep1;
};

} // namespace gorvenne
