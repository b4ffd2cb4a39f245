#pragma once

// A chart document: the report component "QuickRep1" with its band
// "DetailBand1", loaded once from a chart's design description.
//
// How a holder window uses it (the chart viewer's charts/chartholder.cpp):
//
//   #include "report/preview/chartreport.h"
//   QuickRep1 = new report::ChartReport(firstChartDesign(), this);
//   ...
//   QuickRep1->Preview(); // opens a new preview window, produces the page into
//                         // it and returns once that window has closed; events
//                         // keep running meanwhile, so calls can nest
//
// The report needs a QApplication, and common::installFontSubstitutes()
// (common/designfonts.h) should have run before the first preview.

#include "report/chartmodel.h"

#include <memory>
#include <QList>
#include <QObject>
#include <QPointer>

class QPrinter;

namespace report {

class ChartPreview;
class ReportBand;

class ChartReport : public QObject
{
    Q_OBJECT

public:
    explicit ChartReport(const ChartDesign &design, QObject *parent = nullptr);
    explicit ChartReport(ChartDocument document, QObject *parent = nullptr);
    ~ChartReport() override;

    // Opens a new preview window of this chart and returns when it has closed.
    // The page is produced before the window shows. Ignored while this
    // chart's page is being produced.
    void Preview();

    const ChartDocument &document() const { return m_document; }
    ReportBand *band() const { return m_band; }
    bool isProducing() const { return m_producing; }

    // This chart's printer settings, which Printer setup edits: the printer
    // chosen there, else the system's default printer of this moment (a
    // printer added or made the default while the program runs included).
    // Null when the system has no printer.
    QPrinter *printer();
    // Printer setup chose printer()'s printer: it lasts for this chart for the
    // run. choosePrinter does the same for a printer named.
    void keepPrinterChoice() { m_printerChosen = true; }
    void choosePrinter(const QString &name);
    // The printer chosen in Printer setup (or a file chosen there); null when
    // none was, and Print goes to the system's default.
    QPrinter *chosenPrinter();

    // The preview windows of this chart that are open now.
    QList<ChartPreview *> previews() const;

    // Lays the chart's text out once and forgets it, so that the fonts it
    // uses are loaded and shaped before its first preview, and readies the
    // preview's icons (the program does it while nothing else runs, once the
    // selector is up).
    void warmUp() const;

    // Produces the page into a window (used by Preview and by tests).
    void produceInto(ChartPreview *window);

signals:
    void previewOpened(report::ChartPreview *window);
    // The window's page is complete (or production was cancelled).
    void pageProduced(report::ChartPreview *window);
    // Emitted during production, after events have been let run.
    void productionStep(int percent);

private:
    ChartDocument m_document;
    ReportBand *m_band = nullptr;
    bool m_producing = false;
    std::unique_ptr<QPrinter> m_printer;
    bool m_printerChosen = false;
    QList<QPointer<ChartPreview>> m_previews;
};

} // namespace report
