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
    // Ignored while this chart's page is being produced.
    void Preview();

    const ChartDocument &document() const { return m_document; }
    ReportBand *band() const { return m_band; }
    bool isProducing() const { return m_producing; }

    // This chart's printer settings for the run: what Printer setup chose, else
    // the system's default printer. Null when the system has no printer.
    QPrinter *printer();

    // The preview windows of this chart that are open now.
    QList<ChartPreview *> previews() const;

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
    QList<QPointer<ChartPreview>> m_previews;
};

} // namespace report
