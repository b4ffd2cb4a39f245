#pragma once

// The preview window of a chart: toolbar, a side panel with thumbnails and
// search results, the page view and a status bar. It is first producing (the
// report fills it), then finished. Closing is refused while producing or
// printing. What Print does is decided apart (report/printdecision.h); the
// window shows the dialogs that decision asks for and the job's progress.

#include "placementdialog.h"
#include "report/chartmodel.h"
#include "report/pagerecord.h"
#include "report/pagesearch.h"
#include "report/printerpapers.h"

#include <optional>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QTabWidget;
class QToolBar;

namespace report {

class ChartReport;
class PageView;
class ViewMemory;

class ChartPreview : public QMainWindow
{
    Q_OBJECT

public:
    explicit ChartPreview(ChartReport *report, QWidget *parent = nullptr);
    ~ChartPreview() override;

    // Production, driven by the report.
    void beginProducing();
    void setProgress(int percent);
    void finishProducing(PageRecord record);
    bool isProducing() const { return m_producing; }
    bool cancelRequested() const { return m_cancelRequested; }
    bool isClosed() const { return m_closed; }

    const PageRecord &record() const { return m_record; }
    PageView *pageView() const { return m_view; }
    int currentPage() const { return m_page; }
    int pageCount() const { return m_record.size.isEmpty() ? 0 : 1; }
    const std::vector<SearchMatch> &matches() const { return m_matches; }
    int currentMatch() const { return m_currentMatch; }

    // The commands, also reached through the toolbar and keys.
    void zoomToFit();
    void zoomToWidth();
    void zoomTo100();
    void zoomIn();
    void zoomOut();
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void goToPage();
    void search(const QString &phrase);
    void findNext();
    void findPrevious();
    void showMatch(int index);
    // The selected text (or search results, from their list), else the page
    // as a picture.
    void copyPage();
    void selectAll();
    // The page in inverted colours, on the screen only.
    void setInverted(bool inverted);
    void setFullScreen(bool full);
    void printerSetup();
    void print();
    // Prints one sheet of the poster Print would print, asked by its number
    // (the whole of a plan of one sheet).
    void printOneSheet();
    void save();
    void load();
    void exportPdf();
    // The sheets, fitted or as a poster, as a PDF.
    void exportSheets();
    // The page as a PNG at a chosen resolution or as an SVG drawing, in the
    // chart's own colours.
    void exportImage();
    // Shows the outlines of the sheets Print would give over the page, or not.
    void showSheets(bool shown);
    void cancel();
    void focusSearch();
    void escapeKey();
    bool isPrinting() const { return m_printing; }

signals:
    // A page was handed to the printer (sent true) or the printer refused it.
    void printFinished(bool sent);
    // The window accepted a close request (it is deleted soon after).
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildActions();
    void buildToolBar();
    void buildCentre();
    void buildStatusBar();
    void setFinishedState(bool finished);
    void showRecord();
    void updateStatus();
    void updateZoomActions();
    void updateCopyCommand();
    void updateThumbnail();
    void runSearchFromField();
    void pageKey(int direction);
    enum class Run
    {
        AtOnce,
        AfterTrigger // for a command that opens a dialog
    };
    QAction *addCommand(const QString &name, const QString &text, const QKeySequence &key,
                        void (ChartPreview::*slot)(), Run run = Run::AtOnce);
    void nameSidePanel();
    QImage renderPage(const QSize &size) const;
    // Asks how the chart goes on the papers, the preview showing each plan
    // meanwhile; nullopt when cancelled.
    std::optional<PlacementChoice> askPlacement(PlacementDialog::Purpose purpose,
                                                const PrinterPapers &papers,
                                                const PlacementChoice &initial);
    void printSheetsAsked(bool oneSheet);
    // Prints the plan, showing its progress.
    void printPlan(QPrinter &printer, const SheetPlan &plan);
    // The outlines of a plan over the page; null: those of the toggle, if on.
    void showPlan(const SheetPlan *plan);
    QSizeF chartPaper() const;
    // The papers of the chart's printer; the usual ones without a printer
    // or when it prints to a file.
    PrinterPapers chartPrinterPapers() const;
    // The chart the shown page was produced from; null for a page loaded alone.
    const ChartDocument *pageDocument() const;

    QPointer<ChartReport> m_report;
    PageRecord m_record;
    bool m_loaded = false;                         // the page came from a file, not from the report
    std::optional<ChartDocument> m_loadedDocument; // the chart that file's page came from
    bool m_producing = false;
    bool m_cancelRequested = false;
    bool m_closed = false;
    bool m_printing = false;
    bool m_thumbnailPending = false;
    int m_page = 0;

    QAction *m_zoomFit = nullptr;
    QAction *m_zoomWidth = nullptr;
    QAction *m_zoom100 = nullptr;
    QActionGroup *m_zoomGroup = nullptr;
    QAction *m_zoomIn = nullptr;
    QAction *m_zoomOut = nullptr;
    QAction *m_firstPage = nullptr;
    QAction *m_previousPage = nullptr;
    QAction *m_nextPage = nullptr;
    QAction *m_lastPage = nullptr;
    QAction *m_goToPage = nullptr;
    QAction *m_find = nullptr;
    QAction *m_findNext = nullptr;
    QAction *m_findPrevious = nullptr;
    QAction *m_copyPage = nullptr;
    QAction *m_selectAll = nullptr;
    QAction *m_fullScreen = nullptr;
    QAction *m_invert = nullptr;
    QAction *m_printerSetup = nullptr;
    QAction *m_print = nullptr;
    QAction *m_printOneSheet = nullptr;
    QAction *m_save = nullptr;
    QAction *m_load = nullptr;
    QAction *m_exportPdf = nullptr;
    QAction *m_exportSheets = nullptr;
    QAction *m_showSheets = nullptr;
    QAction *m_exportImage = nullptr;
    QAction *m_cancel = nullptr;
    QAction *m_close = nullptr;

    PageView *m_view = nullptr;
    ViewMemory *m_viewMemory = nullptr;
    QToolBar *m_toolBar = nullptr;
    Qt::WindowStates m_stateBeforeFullScreen;
    QTabWidget *m_side = nullptr;
    QListWidget *m_thumbnails = nullptr;
    QListWidget *m_results = nullptr;
    QLineEdit *m_searchField = nullptr;
    QLabel *m_progress = nullptr;
    QWidget *m_pagePosition = nullptr; // "Page", number, "of", count
    QLabel *m_zoomLevel = nullptr;
    QLabel *m_pageNumber = nullptr;
    QLabel *m_pageCount = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_searchStatus = nullptr;

    std::vector<SearchMatch> m_matches;
    QString m_lastPhrase;
    int m_currentMatch = -1;
};

} // namespace report
