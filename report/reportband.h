#pragma once

// The report's one detail band, a named child of the report ("DetailBand1").
// It holds no data of its own: the band settings live in the chart document.

#include <QObject>

namespace report {

struct BandSettings;

class ReportBand : public QObject
{
    Q_OBJECT

public:
    ReportBand(const BandSettings &settings, QObject *parent);
    const BandSettings &settings() const { return m_settings; }

private:
    const BandSettings &m_settings;
};

} // namespace report
