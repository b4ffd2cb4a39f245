#include "inpreview.h"

#include "report/preview/chartpreview.h"
#include "report/preview/chartreport.h"

#include <memory>
#include <QTimer>

namespace gorvenne::testing {

void inPreview(report::ChartReport &report, const std::function<void(report::ChartPreview *)> &body)
{
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(&report, &report::ChartReport::pageProduced, &report,
                             [once, body](report::ChartPreview *w) {
                                 QObject::disconnect(*once);
                                 QTimer::singleShot(0, w, [w, body] {
                                     body(w);
                                     w->close();
                                 });
                             });
    report.Preview();
}

} // namespace gorvenne::testing
