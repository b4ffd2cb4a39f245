#include "reportprinter.h"

#include "common/diagnostics.h"
#include "printerpapers.h"

#include <QPageLayout>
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

bool printsToFile(const QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

QPrinter *printerForJob(QPrinter *chosen, QPrinter &fallback)
{
    // Qt reports a PDF fallback as a valid printer: the system is asked instead.
    if (chosen && printsToFile(*chosen)) {
        qCDebug(common::lcPrint) << "printing to the file" << chosen->outputFileName();
        return chosen;
    }
    if (chosen && systemPrinterNames().contains(chosen->printerName())) {
        qCDebug(common::lcPrint) << "printing to the chosen" << chosen->printerName();
        return chosen;
    }
    // Nothing chosen, or the chosen printer is gone: the default of this
    // moment, on a printer of the job's own, so that the choice stays for
    // when its printer comes back.
    const QString name = defaultPrinterName();
    if (name.isEmpty()) {
        qCDebug(common::lcPrint) << "the system has no printer";
        return nullptr;
    }
    fallback.setPrinterName(name);
    qCDebug(common::lcPrint) << "printing to the default" << name;
    return &fallback;
}

bool exportPdf(const PageRecord &record, const QString &fileName)
{
    if (record.dotsPerInch <= 0)
        return false;
    QPdfWriter writer(fileName);
    writer.setResolution(record.dotsPerInch);
    writer.setTitle(record.title);
    writer.setCreator(QStringLiteral("GorvenneSindrel"));
    // The exact paper: record.size is the paper in device units of the record.
    const QSizeF paper(record.paperWidthTenths / 10.0, record.paperLengthTenths / 10.0);
    writer.setPageLayout(QPageLayout(exactPaper(paper), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    paintPage(painter, record, writer.logicalDpiY());
    return painter.end();
}

} // namespace report
