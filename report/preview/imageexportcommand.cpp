/*
 * Runs an image export from the first question to the written picture. The name chosen settles the
 * format: an SVG is written at once, while a PNG first needs a resolution. Both writers report
 * through the same result and error text, so one warning box serves either, and cancelling either
 * question returns before anything is written.
 */
#include "imageexportcommand.h"

#include "common/standarddialogs.h"
#include "report/imageexport.h"

#include <algorithm>
#include <QCoreApplication>
#include <QFileInfo>

namespace report {

namespace {
QString tr(const char *text)
{
    // A free function has no class context of its own, so the texts are looked up under the
    // preview window's.
    return QCoreApplication::translate("report::ChartPreview", text);
}
} // namespace

void exportImageAsked(QWidget *parent, const PageRecord &record)
{
    QString name = common::saveFileName(parent, tr("Export image"), QStringLiteral("chart.png"),
                                        tr("PNG images (*.png);;SVG drawings (*.svg)"));
    if (name.isEmpty())
        return;
    const QString suffix = QFileInfo(name).suffix().toLower();
    // Any other ending is kept and extended, so "chart.v2" becomes "chart.v2.png"; the format test
    // below can then rely on the ending alone.
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg"))
        name += QStringLiteral(".png");
    QString error;
    bool written = false;
    if (name.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        written = exportSvg(record, name, &error);
    } else {
        // The resolution, with what the largest gives.
        const int most = largestPngResolution(record);
        const QSize largest = pngSize(record, most);
        // The suggestion must lie within the range asked for: where the largest resolution is 200,
        // the box starts at 200 instead of 300.
        int dpi = std::min(300, most);
        if (!common::getInt(parent, tr("Export image"),
                            tr("Resolution in dots per inch, %1 to %2 (%2 gives %3 \u00d7 %4 "
                               "pixels):")
                                .arg(minImageDotsPerInch)
                                .arg(most)
                                .arg(largest.width())
                                .arg(largest.height()),
                            dpi, minImageDotsPerInch, most, &dpi))
            return;
        written = exportPng(record, dpi, name, &error);
    }
    if (!written) {
        common::messageBox(
            parent, QMessageBox::Warning, tr("Export image"),
            tr("The picture \u201c%1\u201d could not be written: %2").arg(name, error));
    }
}

} // namespace report
