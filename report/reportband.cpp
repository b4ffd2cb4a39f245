#include "reportband.h"

namespace gorvenne {

ReportBand::ReportBand(const BandSettings &settings, QObject *parent)
    : QObject(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("DetailBand1"));
}

} // namespace gorvenne
