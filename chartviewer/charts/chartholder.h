#pragma once

// A window that only holds one chart's document, the report QuickRep1. The
// program creates one per chart at start and never shows it.

#include <QWidget>

namespace gorvenne {

class ChartReport;
struct ChartDesign;

class ChartHolder : public QWidget
{
    Q_OBJECT

public:
    ChartHolder(const ChartDesign &design, const QString &name, QWidget *parent = nullptr);

    ChartReport *QuickRep1;
};

} // namespace gorvenne
