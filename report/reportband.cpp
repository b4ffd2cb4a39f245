#include "reportband.h"

namespace report {

ReportBand::ReportBand(const BandSettings &settings, QObject *parent)
    : QObject(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("DetailBand1"));
}

} // namespace report
