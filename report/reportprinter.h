#pragma once

// Printing and PDF export of a produced page.
//
// With no printer installed Qt quietly falls back to PDF output and still calls
// a default QPrinter valid, so the printers are asked of the print system
// (CUPS) itself: no printer there means Print does nothing.

#include "chartmodel.h"
#include "pagerecord.h"

#include <functional>
#include <QString>
#include <QStringList>

class QPrinter;

namespace report {

QStringList systemPrinterNames();
// The system's default printer, else its first one; empty when it has none.
QString defaultPrinterName();

// The printer a job goes to. A file chosen in Printer setup is honoured; a
// printer chosen there must still exist, or the system's default takes its
// place; with nothing chosen (`chosen` null) the default is set up on
// `fallback`, which is then returned. Null when the system has no printer.
QPrinter *printerForJob(QPrinter *chosen, QPrinter &fallback);

// Readies a printer for the chart: full page (positions from the paper's
// physical edge), custom paper of the given tenths of a millimetre asked as
// an exact match, portrait, no margins, the title as the job name.
void preparePrinter(QPrinter &printer, int paperWidthTenths, int paperLengthTenths,
                    const QString &title);

// Prints one page. With a document the page is produced afresh at the
// printer's resolution; without one (a page loaded from a file saved without
// its chart) the record is scaled to it. step as in producePage. Returns false
// if nothing was printed.
bool printPage(QPrinter &printer, const ChartDocument *document, const PageRecord &record,
               const std::function<bool(int)> &step = {});

// Writes the page as a one-page vector PDF of the paper's exact size, with
// selectable text. Returns false when the file cannot be written.
bool exportPdf(const PageRecord &record, const QString &fileName);

} // namespace report
