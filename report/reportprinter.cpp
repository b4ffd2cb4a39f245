/*
 * Puts one produced page on paper or into a PDF. A print job first settles its printer against the
 * names the print system lists, then sets the paper, opens a painter and paints the page. The page
 * is either produced anew from the chart at the printer's resolution or taken from the record and
 * scaled. PDF export skips the choice of printer and works in the record's own units.
 */
#include "reportprinter.h"

#include "pageproducer.h"

#include "common/diagnostics.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

QStringList systemPrinterNames()
{
    return QPrinterInfo::availablePrinterNames();
}

QString defaultPrinterName()
{
    const QStringList names = systemPrinterNames();
    if (names.isEmpty())
        return QString();
    const QString preferred = QPrinterInfo::defaultPrinterName();
    // The preferred name counts only if it is in the list; an empty or stale one gives way to the
    // first listed.
    return names.contains(preferred) ? preferred : names.first();
}

QPrinter *printerForJob(QPrinter *chosen, QPrinter &fallback)
{
    // Qt reports a PDF fallback as a valid printer: the system is asked instead.
    QPrinter *printer = chosen ? chosen : &fallback;
    // A PDF format without a file name is not taken as a choice of file: such a printer goes on to
    // the name check below.
    const bool toFile = chosen && printer->outputFormat() == QPrinter::PdfFormat &&
                        !printer->outputFileName().isEmpty();
    if (toFile) {
        qCDebug(common::lcPrint) << "printing to the file" << printer->outputFileName();
        return printer;
    }
    if (!chosen || !systemPrinterNames().contains(printer->printerName())) {
        const QString name = defaultPrinterName();
        if (name.isEmpty()) {
            qCDebug(common::lcPrint) << "the system has no printer";
            return nullptr;
        }
        // This changes the caller's own object, chosen or fallback. Setting a valid name also puts
        // Qt's printer back to native output.
        printer->setPrinterName(name);
    }
    qCDebug(common::lcPrint) << "printing to" << printer->printerName();
    return printer;
}

namespace {
QPageSize exactPaper(double widthMm, double lengthMm)
{
    // Without ExactMatch Qt snaps a near-standard size to the standard one.
    return QPageSize(QSizeF(widthMm, lengthMm), QPageSize::Millimeter, QStringLiteral("Custom"),
                     QPageSize::ExactMatch);
}
} // namespace

void preparePrinter(QPrinter &printer, int paperWidthTenths, int paperLengthTenths,
                    const QString &title)
{
    printer.setFullPage(true);
    // Tenths become millimetres: 2970 gives 297.0.
    printer.setPageLayout(QPageLayout(exactPaper(paperWidthTenths / 10.0, paperLengthTenths / 10.0),
                                      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("GorvenneSindrel"));
}

bool printPage(QPrinter &printer, const ChartDocument *document, const PageRecord &record,
               const std::function<bool(int)> &step)
{
    const PageRecord *page = &record;
    if (document) {
        preparePrinter(printer, document->page.paperWidthTenths(),
                       document->page.paperLengthTenths(), document->reportTitle);
    } else {
        preparePrinter(printer, record.paperWidthTenths, record.paperLengthTenths, record.title);
    }
    // The layout is set by now, since the first page takes it when the painter begins.
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const int dpi = printer.logicalDpiY();
    // Declared outside the branch because page may point into it until the painting is done.
    ProducedPage produced;
    if (document) {
        produced = producePage(*document, printer, step);
        page = &produced.record;
    } else if (record.dotsPerInch > 0) {
        // A record at 300 dots per inch on a 600 dpi printer is drawn at scale 2.
        const double scale = static_cast<double>(dpi) / record.dotsPerInch;
        painter.scale(scale, scale);
    }
    // Fonts are sized for the printer, whose resolution the scale above
    // already answers for.
    paintPage(painter, *page, dpi);
    return painter.end();
}

bool exportPdf(const PageRecord &record, const QString &fileName)
{
    if (record.dotsPerInch <= 0)
        return false;
    QPdfWriter writer(fileName);
    // With the writer at the record's resolution, one record unit is one device unit, so no scale
    // is needed.
    writer.setResolution(record.dotsPerInch);
    writer.setTitle(record.title);
    writer.setCreator(QStringLiteral("GorvenneSindrel"));
    // The exact paper: record.size is the paper in device units of the record.
    const double widthMm = record.paperWidthTenths / 10.0;
    const double lengthMm = record.paperLengthTenths / 10.0;
    writer.setPageLayout(QPageLayout(exactPaper(widthMm, lengthMm), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    paintPage(painter, record, writer.logicalDpiY());
    return painter.end();
}

} // namespace report
