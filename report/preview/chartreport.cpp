#include "chartreport.h"

#include "chartpreview.h"
#include "previewicons.h"
#include "report/pageproducer.h"
#include "report/preparedpage.h"
#include "report/reportband.h"
#include "report/reportprinter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>

namespace report {

namespace {
constexpr qint64 eventsInterval = 4; // milliseconds of production between two runs of events
} // namespace

ChartReport::ChartReport(const ChartDesign &design, QObject *parent)
    : ChartReport(loadChart(design), parent)
{
}

ChartReport::ChartReport(ChartDocument document, QObject *parent)
    : QObject(parent), m_document(std::move(document))
{
    setObjectName(QStringLiteral("QuickRep1"));
    m_band = new ReportBand(m_document.band, this);
}

ChartReport::~ChartReport()
{
    // Open previews go with their report (at the latest when the program ends).
    for (const QPointer<ChartPreview> &w : std::as_const(m_previews))
        delete w.data();
}

QList<ChartPreview *> ChartReport::previews() const
{
    QList<ChartPreview *> open;
    for (const QPointer<ChartPreview> &w : m_previews) {
        if (w && !w->isClosed())
            open << w.data();
    }
    return open;
}

QPrinter *ChartReport::printer()
{
    if (QPrinter *chosen = chosenPrinter())
        return chosen;
    // Asked of the print system each time: the default may have changed.
    const QString name = defaultPrinterName();
    if (name.isEmpty())
        return nullptr;
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (m_printer->printerName() != name)
        m_printer->setPrinterName(name);
    return m_printer.get();
}

void ChartReport::choosePrinter(const QString &name)
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setPrinterName(name);
    m_printerChosen = true;
}

QPrinter *ChartReport::chosenPrinter()
{
    // A file can only have been chosen in Printer setup.
    if (m_printer && (m_printerChosen || printsToFile(*m_printer)))
        return m_printer.get();
    return nullptr;
}

void ChartReport::Preview()
{
    if (m_producing)
        return;
    auto *window = new ChartPreview(this);
    m_previews.removeAll(nullptr);
    m_previews << window;
    QPointer<ChartPreview> guard(window);
    QPointer<ChartReport> self(this);

    QEventLoop loop;
    connect(window, &ChartPreview::closed, &loop, &QEventLoop::quit);
    connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    emit previewOpened(window);
    // The page first, the window after: its first frame shows the page, and
    // no progress is drawn that nobody would see. Events still run between
    // the steps, so the selector and other previews stay responsive.
    if (guard)
        produceInto(window);
    if (guard && !guard->isClosed())
        guard->show();
    // Wait for the window to close, running the application's events; an
    // application exit ends this loop too, so nested calls all return.
    if (guard && !guard->isClosed())
        loop.exec();
    if (self)
        m_previews.removeAll(nullptr);
}

void ChartReport::warmUp() const
{
    const int dpi = screenDotsPerInch();
    const ProducedPage page = producePage(m_document, dpi);
    const PreparedPage laidOut(page.record, dpi); // its texts' layouts are kept
    Q_UNUSED(laidOut);
    preloadPreviewIcons();
}

void ChartReport::produceInto(ChartPreview *window)
{
    QPointer<ChartPreview> guard(window);
    m_producing = true;
    window->beginProducing();
    const int dpi = screenDotsPerInch();
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    ProducedPage page = producePage(m_document, dpi, [&](int percent) {
        if (!guard)
            return false;
        // Let pending events run between steps: the selector and other
        // previews stay responsive while this page is produced. Every few
        // milliseconds is enough for that, and far cheaper than every step.
        if (sinceEvents.elapsed() < eventsInterval && percent < 100)
            return !guard->cancelRequested();
        sinceEvents.restart();
        guard->setProgress(percent);
        QCoreApplication::processEvents();
        emit productionStep(percent);
        return guard && !guard->cancelRequested();
    });
    m_producing = false;
    if (guard) {
        guard->finishProducing(std::move(page.record));
        emit pageProduced(guard);
    }
}

} // namespace report
