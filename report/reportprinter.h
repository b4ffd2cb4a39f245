#pragma once

// The print system's printers, the printer a job goes to, and PDF export of a
// produced page. Jobs themselves are printed as sheets (sheetprinter.h).
//
// With no printer installed Qt quietly falls back to PDF output and still calls
// a default QPrinter valid, so the printers are asked of the print system
// (CUPS) itself: no printer there means Print only says so.

#include "pagerecord.h"

#include <QString>
#include <QStringList>

class QPrinter;

namespace report {

QStringList systemPrinterNames();
// The system's default printer, else its first one; empty when it has none.
QString defaultPrinterName();

// The printer a job goes to. A file or a printer chosen in Printer setup is
// honoured while that printer exists; otherwise, and with nothing chosen
// (`chosen` null), the system's default of this moment is set up on
// `fallback`, which is then returned. Null when the system has no printer.
QPrinter *printerForJob(QPrinter *chosen, QPrinter &fallback);

// Whether Printer setup sent the printer's jobs to a PDF file.
bool printsToFile(const QPrinter &printer);

// Writes the page as a one-page vector PDF of the paper's exact size, with
// selectable text. Returns false when the file cannot be written.
bool exportPdf(const PageRecord &record, const QString &fileName);

} // namespace report
