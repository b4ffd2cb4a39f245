/*
 * Runs the preview window around one page record, m_record, which the view, thumbnail, search,
 * clipboard, printing, saving and exports share. A record arrives through finishProducing() after
 * beginProducing(), or through load(); both end in showRecord(), which drops what belonged to the
 * former page. m_producing and m_printing mark the two long jobs, during which setFinishedState()
 * switches commands off and closeEvent() refuses to close. Commands are actions made by
 * addCommand(), with a few plain shortcuts beside them. Printing and sheet export both turn a
 * placement choice into a sheet plan, which showPlan() can outline on the page.
 */
#include "chartpreview.h"

#include "chartreport.h"
#include "common/accessibility.h"
#include "common/modalseam.h"
#include "common/screencentring.h"
#include "common/standarddialogs.h"
#include "imageexportcommand.h"
#include "pageview.h"
#include "previewclipboard.h"
#include "previewicons.h"
#include "previewmenus.h"
#include "report/pageink.h"
#include "report/placementmemory.h"
#include "report/printdecision.h"
#include "report/reportfile.h"
#include "report/reportprinter.h"
#include "report/sheetprinter.h"
#include "thumbnaildelegate.h"
#include "viewmemory.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

namespace {
// Stands before the report's title in the window caption, both at the start and whenever
// showRecord() changes the page.
const QString captionPrefix = QStringLiteral("Report Preview : ");
// zoomIn() multiplies by this and zoomOut() by its inverse, so 100 % goes to 125 % and back to 100
// % while the view's limits are not met.
constexpr double zoomStep = 1.25;
// Pictures fit a box of this width and one and a half times its height, 96 x 144, used both for
// the list's icon size and in updateThumbnail().
constexpr int thumbnailWidth = 96;
constexpr qint64 progressInterval = 100; // milliseconds between two values shown

// The printer dialog as a setup: it only chooses the printer and its settings,
// so its accepting button says so.
bool runPrinterSetup(QWidget *parent, QPrinter *printer)
{
    QPrintDialog dialog(printer, parent);
    dialog.setObjectName(QStringLiteral("PrinterSetup"));
    dialog.setWindowTitle(QObject::tr("Printer setup"));
    // A dialog without a button box, or a box without an Ok button, simply keeps its own wording.
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QObject::tr("OK"));
    }
    return common::ModalSeam::exec(dialog) == QDialog::Accepted;
}

// Turns a plan measured in millimetres on the chart into outlines in page units, which is what the
// view draws in. The outlines are values, so the plan need not outlive the call.
std::vector<PageView::SheetOutline> outlinesOf(const SheetPlan &plan, const PageRecord &record)
{
    // At 96 dots per inch a millimetre is about 3.78 units, so a sheet 210 mm wide comes out about
    // 794 units wide.
    const double perMm = record.dotsPerInch / 25.4;
    auto units = [perMm](const QRectF &r) {
        return QRectF(r.x() * perMm, r.y() * perMm, r.width() * perMm, r.height() * perMm);
    };
    std::vector<PageView::SheetOutline> outlines;
    for (const Sheet &sheet : plan.sheets) {
        PageView::SheetOutline o;
        o.piece = units(sheet.chart);
        o.printed = sheet.printed();
        // A poster's pieces carry their sheet number, and a piece that is not printed gets no
        // caption. For other placements the whole paper is outlined around the piece instead,
        // brought to the chart's scale.
        if (plan.placement == Placement::Poster)
            o.caption = sheet.printed() ? QString::number(sheet.number) : QString();
        else
            o.paper = units(sheet.paperOnChart(plan.paper.size, plan.scale));
        outlines.push_back(o);
    }
    return outlines;
}
} // namespace

// Builds the window in an order its parts depend on: the tool bar takes the actions, the view
// memory takes the view and side panel, and updateZoomActions() writes to a status bar panel. The
// report may be null, which leaves the title empty. The commands stay off until a page is
// finished.
ChartPreview::ChartPreview(ChartReport *report, QWidget *parent)
    : QMainWindow(parent), m_report(report)
{
    // Qt deletes the window once a close is accepted, so it must be created with new and not used
    // after closed().
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("ChartPreview"));
    const QString title = report ? report->document().reportTitle : QString();
    m_record.title = title;
    setWindowTitle(captionPrefix + title);

    buildActions();
    buildPreviewMenus(*this);
    buildToolBar();
    buildCentre();
    buildStatusBar();

    // Opens at the screen's top-left corner, 500 x 500, in the normal state.
    const QScreen *screen = QGuiApplication::primaryScreen();
    resize(500, 500);
    common::placeWindow(this, screen ? screen->geometry().topLeft() : QPoint(0, 0));
    setWindowState(Qt::WindowNoState);
    m_viewMemory = new ViewMemory(m_view, m_side, this);
    m_view->setFocus(); // the keyboard starts on the page: arrows scroll it
    // This also enables Cancel, but with m_producing false cancel() does nothing until
    // beginProducing() has run.
    setFinishedState(false);
    m_producing = false;
    updateZoomActions();
}

ChartPreview::~ChartPreview() = default;

// Makes a command with its object name, shortcut, tooltip and connection. A null slot leaves the
// connection to the caller. An empty key leaves the tooltip to Qt's default, which comes from the
// text.
QAction *ChartPreview::addCommand(const QString &name, const QString &text, const QKeySequence &key,
                                  void (ChartPreview::*slot)(), Run run)
{
    auto *a = new QAction(text, this);
    a->setObjectName(name);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        // The access key mark is taken out of the tooltip: "Zoom to &fit" with Ctrl+1 reads "Zoom
        // to fit (Ctrl+1)".
        a->setToolTip(QStringLiteral("%1 (%2)").arg(QString(text).remove(QLatin1Char('&')),
                                                    key.toString(QKeySequence::NativeText)));
    }
    // A command that opens a dialog runs once its trigger has returned, so a
    // screen reader that pressed it is not held until the dialog closes.
    if (slot)
        connect(a, &QAction::triggered, this, slot,
                run == Run::AfterTrigger ? Qt::QueuedConnection : Qt::AutoConnection);
    // The window owns the action as well as the menus and tool bar, so its shortcut still works
    // while full screen hides those.
    addAction(a);
    return a;
}

void ChartPreview::buildActions()
{
    // Every command has an access key for the menus and a shortcut, Qt's
    // standard one where there is one.
    m_zoomFit = addCommand(QStringLiteral("zoomFit"), tr("Zoom to &fit"),
                           QKeySequence(Qt::CTRL | Qt::Key_1), &ChartPreview::zoomToFit);
    m_zoomWidth = addCommand(QStringLiteral("zoomWidth"), tr("Page &width"),
                             QKeySequence(Qt::CTRL | Qt::Key_2), &ChartPreview::zoomToWidth);
    m_zoom100 = addCommand(QStringLiteral("zoom100"), tr("&100 %"),
                           QKeySequence(Qt::CTRL | Qt::Key_0), &ChartPreview::zoomTo100);
    // The group unchecks the other modes when one is checked; updateZoomActions() then brings the
    // checks in line with the view's real mode.
    m_zoomGroup = new QActionGroup(this);
    for (QAction *a : {m_zoomFit, m_zoomWidth, m_zoom100}) {
        a->setCheckable(true);
        m_zoomGroup->addAction(a);
    }
    m_zoomIn = addCommand(QStringLiteral("zoomIn"), tr("Zoom &in"), QKeySequence::ZoomIn,
                          &ChartPreview::zoomIn);
    m_zoomOut = addCommand(QStringLiteral("zoomOut"), tr("Zoom &out"), QKeySequence::ZoomOut,
                           &ChartPreview::zoomOut);
    // Ctrl+= too: on most keyboards plus needs Shift.
    auto *zoomInAlt = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), this);
    connect(zoomInAlt, &QShortcut::activated, this, &ChartPreview::zoomIn);

    m_firstPage = addCommand(QStringLiteral("firstPage"), tr("&First page"),
                             QKeySequence(Qt::CTRL | Qt::Key_Home), &ChartPreview::firstPage);
    m_firstPage->setIcon(standardPreviewIcon(QStyle::SP_MediaSkipBackward));
    m_previousPage =
        addCommand(QStringLiteral("previousPage"), tr("&Previous page"),
                   QKeySequence(Qt::CTRL | Qt::Key_PageUp), &ChartPreview::previousPage);
    m_previousPage->setIcon(standardPreviewIcon(QStyle::SP_MediaSeekBackward));
    m_nextPage = addCommand(QStringLiteral("nextPage"), tr("&Next page"),
                            QKeySequence(Qt::CTRL | Qt::Key_PageDown), &ChartPreview::nextPage);
    m_nextPage->setIcon(standardPreviewIcon(QStyle::SP_MediaSeekForward));
    m_lastPage = addCommand(QStringLiteral("lastPage"), tr("&Last page"),
                            QKeySequence(Qt::CTRL | Qt::Key_End), &ChartPreview::lastPage);
    m_lastPage->setIcon(standardPreviewIcon(QStyle::SP_MediaSkipForward));
    m_goToPage =
        addCommand(QStringLiteral("goToPage"), tr("&Go to page…"),
                   QKeySequence(Qt::CTRL | Qt::Key_G), &ChartPreview::goToPage, Run::AfterTrigger);
    m_find = addCommand(QStringLiteral("find"), tr("&Find…"), QKeySequence::Find,
                        &ChartPreview::focusSearch);
    m_findNext = addCommand(QStringLiteral("findNext"), tr("Find &next"), QKeySequence::FindNext,
                            &ChartPreview::findNext);
    m_findPrevious = addCommand(QStringLiteral("findPrevious"), tr("Find pre&vious"),
                                QKeySequence::FindPrevious, &ChartPreview::findPrevious);
    m_copyPage = addCommand(QStringLiteral("copyPage"), tr("&Copy page"), QKeySequence::Copy,
                            &ChartPreview::copyPage);
    m_selectAll = addCommand(QStringLiteral("selectAll"), tr("Select &all"),
                             QKeySequence::SelectAll, &ChartPreview::selectAll);
    // The checkable commands that switch a state connect toggled instead of triggered, so a
    // setChecked() made in code reaches their slots just as a click does.
    m_fullScreen = addCommand(QStringLiteral("fullScreen"), tr("F&ull screen"),
                              QKeySequence(Qt::Key_F11), nullptr);
    m_fullScreen->setCheckable(true);
    connect(m_fullScreen, &QAction::toggled, this, &ChartPreview::setFullScreen);
    m_invert = addCommand(QStringLiteral("invertColours"), tr("In&vert colours"),
                          QKeySequence(Qt::CTRL | Qt::Key_I), nullptr);
    m_invert->setCheckable(true);
    connect(m_invert, &QAction::toggled, this, &ChartPreview::setInverted);
    m_printerSetup = addCommand(QStringLiteral("printerSetup"), tr("Printer se&tup…"),
                                QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P),
                                &ChartPreview::printerSetup, Run::AfterTrigger);
    m_print = addCommand(QStringLiteral("print"), tr("&Print"), QKeySequence::Print,
                         &ChartPreview::print, Run::AfterTrigger);
    m_printOneSheet = addCommand(QStringLiteral("printOneSheet"), tr("Print o&ne sheet…"),
                                 QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S),
                                 &ChartPreview::printOneSheet, Run::AfterTrigger);
    m_save = addCommand(QStringLiteral("save"), tr("&Save…"), QKeySequence::Save,
                        &ChartPreview::save, Run::AfterTrigger);
    m_save->setIcon(standardPreviewIcon(QStyle::SP_DialogSaveButton));
    m_load = addCommand(QStringLiteral("load"), tr("&Load…"), QKeySequence::Open,
                        &ChartPreview::load, Run::AfterTrigger);
    m_load->setIcon(standardPreviewIcon(QStyle::SP_DialogOpenButton));
    m_exportPdf =
        addCommand(QStringLiteral("exportPdf"), tr("&Export PDF…"),
                   QKeySequence(Qt::CTRL | Qt::Key_E), &ChartPreview::exportPdf, Run::AfterTrigger);
    m_exportSheets = addCommand(QStringLiteral("exportSheets"), tr("Export s&heets as PDF…"),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
                                &ChartPreview::exportSheets, Run::AfterTrigger);
    m_exportImage = addCommand(QStringLiteral("exportImage"), tr("Export &image…"),
                               QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E),
                               &ChartPreview::exportImage, Run::AfterTrigger);
    m_showSheets = addCommand(QStringLiteral("showSheets"), tr("&Show sheets"),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), nullptr);
    m_showSheets->setCheckable(true);
    connect(m_showSheets, &QAction::toggled, this, &ChartPreview::showSheets);
    // Escape cancels while the page is produced (see escapeKey()).
    m_cancel =
        addCommand(QStringLiteral("cancel"), tr("&Cancel"), QKeySequence(), &ChartPreview::cancel);
    m_cancel->setToolTip(
        tr("Cancel (%1)").arg(QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText)));
    m_cancel->setIcon(standardPreviewIcon(QStyle::SP_BrowserStop));
    // Connected by hand below, as addCommand() takes only slots of this class and close() belongs
    // to QWidget.
    m_close = addCommand(QStringLiteral("close"), tr("Cl&ose"), QKeySequence::Close, nullptr);
    m_close->setIcon(standardPreviewIcon(QStyle::SP_DialogCloseButton));
    connect(m_close, &QAction::triggered, this, &QWidget::close);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &ChartPreview::escapeKey);

    const std::pair<QAction *, PreviewIcon> icons[] = {
        {m_zoomFit, PreviewIcon::ZoomFit},   {m_zoomWidth, PreviewIcon::ZoomWidth},
        {m_zoom100, PreviewIcon::Zoom100},   {m_zoomIn, PreviewIcon::ZoomIn},
        {m_zoomOut, PreviewIcon::ZoomOut},   {m_goToPage, PreviewIcon::GoToPage},
        {m_copyPage, PreviewIcon::Copy},     {m_printerSetup, PreviewIcon::PrinterSetup},
        {m_print, PreviewIcon::Print},       {m_exportPdf, PreviewIcon::ExportPdf},
        {m_showSheets, PreviewIcon::Sheets}, {m_exportSheets, PreviewIcon::ExportSheets},
    };
    for (const auto &[a, icon] : icons)
        a->setIcon(previewIcon(icon));

    // Paging keys scroll the page and step pages at its ends.
    auto *pageUp = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
    connect(pageUp, &QShortcut::activated, this, [this] { pageKey(-1); });
    auto *pageDown = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
    connect(pageDown, &QShortcut::activated, this, [this] { pageKey(1); });
    auto *home = new QShortcut(QKeySequence(Qt::Key_Home), this);
    connect(home, &QShortcut::activated, this, &ChartPreview::firstPage);
    auto *end = new QShortcut(QKeySequence(Qt::Key_End), this);
    connect(end, &QShortcut::activated, this, &ChartPreview::lastPage);
}

// Puts the actions of buildActions() on a fixed bar of icons. Their names are then seen only in
// the tooltips, which addCommand() extends with the shortcut.
void ChartPreview::buildToolBar()
{
    QToolBar *bar = addToolBar(tr("Preview"));
    m_toolBar = bar;
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setMovable(false);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->addActions({m_zoomFit, m_zoomWidth, m_zoom100, m_zoomIn, m_zoomOut});
    bar->addSeparator();
    bar->addActions({m_firstPage, m_previousPage, m_nextPage, m_lastPage, m_goToPage});
    bar->addSeparator();
    bar->addSeparator();
    bar->addActions({m_copyPage, m_printerSetup, m_showSheets, m_print, m_save, m_load, m_exportPdf,
                     m_exportSheets, m_cancel, m_close});
}

// Builds the side panel with its two tabs on the left and the page view on the right. The tab
// order matters: search() and focusSearch() open the search tab by its index, 1.
void ChartPreview::buildCentre()
{
    auto *split = new QSplitter(Qt::Horizontal, this);
    m_side = new QTabWidget(split);
    m_side->setObjectName(QStringLiteral("sidePanel"));
    m_thumbnails = new QListWidget(m_side);
    m_thumbnails->setObjectName(QStringLiteral("thumbnails"));
    m_thumbnails->setViewMode(QListView::IconMode);
    m_thumbnails->setIconSize(QSize(thumbnailWidth, thumbnailWidth * 3 / 2));
    m_thumbnails->setMovement(QListView::Static);
    m_thumbnails->setResizeMode(QListView::Adjust);
    m_thumbnails->setItemDelegate(new ThumbnailDelegate(m_thumbnails));
    // The item itself is not looked at, and firstPage() may run twice for one click where a click
    // also activates, which changes nothing the second time.
    connect(m_thumbnails, &QListWidget::itemActivated, this, [this] { firstPage(); });
    connect(m_thumbnails, &QListWidget::itemClicked, this, [this] { firstPage(); });
    // The search tab: the phrase above the list of its matches.
    auto *searchTab = new QWidget(m_side);
    auto *searchLayout = new QVBoxLayout(searchTab);
    searchLayout->setContentsMargins(2, 2, 2, 2);
    m_searchField = new QLineEdit(searchTab);
    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setPlaceholderText(tr("Find text"));
    m_searchField->setClearButtonEnabled(true);
    connect(m_searchField, &QLineEdit::returnPressed, this, &ChartPreview::runSearchFromField);
    searchLayout->addWidget(m_searchField);
    m_results = new QListWidget(searchTab);
    searchLayout->addWidget(m_results);
    m_results->setObjectName(QStringLiteral("searchResults"));
    m_results->setWordWrap(true);
    m_results->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Follows the user's choice in the list. Row -1 comes when the list is emptied, and the
    // current match's own row needs no second jump.
    connect(m_results, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != m_currentMatch)
            showMatch(row);
    });
    m_side->addTab(m_thumbnails, tr("Pages"));
    m_side->setTabToolTip(0, tr("Thumbnails"));
    m_side->addTab(searchTab, tr("Search"));
    m_side->setTabToolTip(1, tr("Search results"));
    nameSidePanel();

    m_view = new PageView(split);
    connect(m_view, &PageView::zoomChanged, this, &ChartPreview::updateZoomActions);
    connect(m_view, &PageView::selectionChanged, this, &ChartPreview::updateCopyCommand);
    // Queued, so that the thumbnail is drawn after the view's paint has returned and not in the
    // middle of it. showRecord() sets the flag and updateThumbnail() clears it, so later paints
    // cost nothing here.
    connect(
        m_view, &PageView::painted, this,
        [this] {
            if (m_thumbnailPending)
                updateThumbnail();
        },
        Qt::QueuedConnection);
    split->addWidget(m_side);
    split->addWidget(m_view);
    // Extra width goes to the page view when the window grows.
    split->setStretchFactor(1, 1);
    // Wide enough for both tabs in the user's font, never narrower than designed.
    const int side = std::max(120, m_side->tabBar()->sizeHint().width() + 4);
    // A tab bar 150 pixels wide gives 154 for the panel and leaves 346 of the window's opening 500
    // for the page.
    split->setSizes({side, 500 - side});
    setCentralWidget(split);
}

// Makes the panels that setProgress(), updateStatus(), updateZoomActions() and the search write
// to. The ones shown as a value get their spoken value from setShownValue(), so text and value
// must be changed together.
void ChartPreview::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    // The object name identifies the label independently of its text, which is translated or
    // changes.
    auto panel = [](const QString &name, const QString &text, QWidget *parent) {
        auto *label = new QLabel(text, parent);
        label->setObjectName(name);
        return label;
    };
    m_progress = panel(QStringLiteral("progress"), QString(), bar);
    // Room for "100%" in the user's font.
    m_progress->setMinimumWidth(
        std::max(40, m_progress->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 8));
    m_progress->setAccessibleName(tr("Progress"));
    common::showAsValue(m_progress, QAccessible::ProgressBar);
    bar->addWidget(m_progress);
    // "Page", the number, "of" and the count: four panels to the eye, one
    // value to a screen reader.
    auto *position = new QWidget(bar);
    position->setObjectName(QStringLiteral("pagePosition"));
    auto *positionLayout = new QHBoxLayout(position);
    positionLayout->setContentsMargins(0, 0, 0, 0);
    positionLayout->addWidget(panel(QStringLiteral("pageLabel"), tr("Page"), position));
    m_pageNumber = panel(QStringLiteral("pageNumber"), QString(), position);
    positionLayout->addWidget(m_pageNumber);
    positionLayout->addWidget(panel(QStringLiteral("ofLabel"), tr("of"), position));
    m_pageCount = panel(QStringLiteral("pageCount"), QString(), position);
    positionLayout->addWidget(m_pageCount);
    position->setAccessibleName(tr("Page"));
    common::showAsValue(position, QAccessible::StaticText);
    m_pagePosition = position;
    bar->addWidget(position);
    m_title = panel(QStringLiteral("title"), m_record.title, bar);
    bar->addWidget(m_title, 1);
    m_searchStatus = new QLabel(bar);
    m_searchStatus->setObjectName(QStringLiteral("searchStatus"));
    bar->addPermanentWidget(m_searchStatus);
    // The zoom, which no other panel tells.
    m_zoomLevel = panel(QStringLiteral("zoomLevel"), QString(), bar);
    m_zoomLevel->setAccessibleName(tr("Zoom"));
    common::showAsValue(m_zoomLevel, QAccessible::StaticText);
    bar->addPermanentWidget(m_zoomLevel);
}

// Names for the side panel's controls, which show no caption of their own.
void ChartPreview::nameSidePanel()
{
    // The controls must exist already, the field's clear button included, so this runs after
    // buildCentre() has made them and enabled that button.
    m_side->setAccessibleName(tr("Pages and search results"));
    m_thumbnails->setAccessibleName(tr("Pages"));
    m_searchField->setAccessibleName(tr("Find text"));
    m_searchField->setAccessibleDescription(
        tr("Enter finds the text on the page; Escape clears it"));
    m_results->setAccessibleName(tr("Search results"));
    // The clear button Qt puts in the field.
    for (auto *button : m_searchField->findChildren<QToolButton *>()) {
        button->setAccessibleName(tr("Clear"));
        button->setToolTip(tr("Clear"));
    }
}

// Switches between a finished page and a busy window. Commands that need a settled record are off
// while busy; zoom, full screen, inverting and Close are not listed and stay on. Cancel is the
// opposite of the rest, which is why printPlan() turns it off again itself.
void ChartPreview::setFinishedState(bool finished)
{
    for (QAction *a :
         {m_firstPage, m_previousPage, m_nextPage, m_lastPage, m_goToPage, m_find, m_findNext,
          m_findPrevious, m_printerSetup, m_print, m_save, m_load, m_exportPdf, m_exportSheets,
          m_showSheets, m_copyPage, m_selectAll, m_exportImage, m_printOneSheet})
        a->setEnabled(finished);
    m_searchField->setEnabled(finished);
    m_cancel->setEnabled(!finished);
}

// Called before a page is produced. The record shown so far is left alone until finishProducing()
// replaces it, and a cancel request left from an earlier run is dropped.
void ChartPreview::beginProducing()
{
    m_producing = true;
    m_cancelRequested = false;
    setFinishedState(false);
    setProgress(0);
}

// Takes a percentage from 0 to 100 and gives it both to the eye and to screen readers. While
// m_producing is set, updateStatus() leaves this panel alone.
void ChartPreview::setProgress(int percent)
{
    m_progress->setText(QStringLiteral("%1%").arg(percent));
    common::setShownValue(m_progress, percent, 0, 100, m_progress->text());
}

void ChartPreview::finishProducing(PageRecord record)
{
    // Cleared before showRecord(), because updateStatus() writes the final progress only when
    // nothing is being produced.
    m_producing = false;
    m_record = std::move(record);
    // The page now comes from the report again, so a chart loaded with an earlier page must not be
    // printed or saved with it; see pageDocument().
    m_loaded = false;
    m_loadedDocument.reset();
    showRecord();
    setFinishedState(true);
}

// Brings the whole window in line with m_record after it was replaced. The view holds only a
// pointer to m_record, so it is given again even though the address is the same.
void ChartPreview::showRecord()
{
    m_page = pageCount() > 0 ? 1 : 0;
    m_view->setRecord(&m_record);
    setWindowTitle(captionPrefix + m_record.title);
    m_title->setText(m_record.title);
    // Matches hold indices into the former record's operations, so they go before anything can use
    // them on the new one.
    m_matches.clear();
    m_currentMatch = -1;
    m_lastPhrase.clear();
    m_results->clear();
    m_view->setHighlights({}, -1);
    m_searchStatus->clear();
    // Draws the sheets of the new page if Show sheets is checked, and otherwise removes those of
    // the former one.
    showPlan(nullptr);
    // Only a page has a remembered view, which is looked up by the record's title.
    if (pageCount() > 0)
        m_viewMemory->restore(m_record.title);

    // The thumbnail once the page is on the screen: the window's first frame
    // does not wait for it.
    m_thumbnails->clear();
    m_thumbnailPending = true;
    updateStatus();
}

// Replaces the list's content with one small picture of the page. It clears the pending flag
// first, so a direct call, as from setInverted(), also settles a thumbnail still waiting for the
// view's paint.
void ChartPreview::updateThumbnail()
{
    m_thumbnailPending = false;
    m_thumbnails->clear();
    if (pageCount() == 0)
        return;
    // The page's proportions are kept inside the box: a page of 794 x 1123 units gives a picture
    // of 96 x 135.
    const QSize size =
        m_record.size.scaled(thumbnailWidth, thumbnailWidth * 3 / 2, Qt::KeepAspectRatio);
    QImage picture = renderPage(size);
    if (m_view->isInverted())
        picture.invertPixels(); // as the page shows
    auto *item = new QListWidgetItem(QStringLiteral("1"), m_thumbnails);
    item->setData(ThumbnailDelegate::pictureRole, QPixmap::fromImage(picture));
    m_thumbnails->setCurrentItem(item);
}

// Shows the page position and, when nothing is being produced, the final progress. With no page
// the spoken range is 0 to 0, otherwise 1 to the page count.
void ChartPreview::updateStatus()
{
    if (!m_producing) {
        // A loaded page counts as whole whatever its record says; a produced one that did not run
        // to the end shows an empty panel instead of 100%.
        const bool whole = m_record.complete || m_loaded;
        m_progress->setText(whole ? QStringLiteral("100%") : QString());
        common::setShownValue(m_progress, whole ? 100 : 0, 0, 100, m_progress->text());
    }
    m_pageNumber->setText(QString::number(m_page));
    m_pageCount->setText(QString::number(pageCount()));
    common::setShownValue(m_pagePosition, m_page, std::min(1, pageCount()), pageCount(),
                          tr("Page %1 of %2").arg(m_page).arg(pageCount()));
}

// Draws the page into an image of exactly the given size, for the thumbnail and the clipboard. The
// two axes are scaled separately, so the caller chooses a size with the page's proportions.
QImage ChartPreview::renderPage(const QSize &size) const
{
    QImage image(size, QImage::Format_RGB32);
    // The image gets the record's resolution, so that fonts are chosen as for the record's own
    // surface and only the painter's scale changes their size: 96 dots per inch become 3780 per
    // metre, which reads back as 96.
    const int dotsPerMeter = qRound(m_record.dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    // An empty record gives a blank image and never reaches the divisions by its width and height
    // below.
    if (m_record.size.isEmpty())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(double(size.width()) / m_record.size.width(),
                  double(size.height()) / m_record.size.height());
    paintPage(painter, m_record, image.logicalDpiY());
    return image;
}

// The chart behind the page shown, or null. A page loaded with its chart answers with that chart,
// one loaded without it with null, never with the report's, which may be another chart; a produced
// page answers with the report's. The pointer is borrowed and ends with the next load or produced
// page.
const ChartDocument *ChartPreview::pageDocument() const
{
    if (m_loadedDocument)
        return &*m_loadedDocument;
    return m_report && !m_loaded ? &m_report->document() : nullptr;
}

// Runs whenever the view reports a zoom change, so the level and the checked command follow the
// wheel and the window's size as well as the commands.
void ChartPreview::updateZoomActions()
{
    // Rounded for display only: a scale of 0.996 reads as 100 %, while the check of the 100 %
    // command compares the scale itself.
    const int percent = qRound(m_view->scale() * 100);
    m_zoomLevel->setText(tr("%1 %").arg(percent));
    common::setShownValue(m_zoomLevel, percent, qRound(PageView::minZoomFactor * 100),
                          qRound(PageView::maxZoomFactor * 100), m_zoomLevel->text());
    const PageView::ZoomMode mode = m_view->zoomMode();
    m_zoomFit->setChecked(mode == PageView::ZoomMode::Fit);
    m_zoomWidth->setChecked(mode == PageView::ZoomMode::Width);
    // 100 % shows pressed only at exactly one unit per pixel.
    m_zoom100->setChecked(mode == PageView::ZoomMode::Factor &&
                          qFuzzyCompare(m_view->scale(), 1.0));
    if (mode == PageView::ZoomMode::Factor && !qFuzzyCompare(m_view->scale(), 1.0)) {
        // A free factor: no zoom command is pressed.
        m_zoomGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        m_zoom100->setChecked(false);
    }
}

void ChartPreview::zoomToFit()
{
    m_view->setZoomMode(PageView::ZoomMode::Fit);
}

void ChartPreview::zoomToWidth()
{
    m_view->setZoomMode(PageView::ZoomMode::Width);
}

void ChartPreview::zoomTo100()
{
    m_view->setZoomFactor(1.0);
}

void ChartPreview::zoomIn()
{
    m_view->zoomBy(zoomStep);
}

void ChartPreview::zoomOut()
{
    m_view->zoomBy(1 / zoomStep);
}

// Besides setting the page number this scrolls to the top, which previousPage() and nextPage() do
// not do.
void ChartPreview::firstPage()
{
    if (pageCount() == 0 || m_producing)
        return;
    m_page = 1;
    m_view->verticalScrollBar()->setValue(0);
    updateStatus();
}

void ChartPreview::previousPage()
{
    if (pageCount() == 0 || m_producing)
        return;
    m_page = std::max(1, m_page - 1);
    updateStatus();
}

void ChartPreview::nextPage()
{
    if (pageCount() == 0 || m_producing)
        return;
    m_page = std::min(pageCount(), m_page + 1);
    updateStatus();
}

void ChartPreview::lastPage()
{
    if (pageCount() == 0 || m_producing)
        return;
    m_page = pageCount();
    m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->maximum());
    updateStatus();
}

// Scrolls by one page step and reads the bar again to see whether it moved. Only when it did not,
// at the top or bottom or when the whole page fits, does the key step to a neighbouring page.
void ChartPreview::pageKey(int direction)
{
    QScrollBar *bar = m_view->verticalScrollBar();
    const int before = bar->value();
    bar->triggerAction(direction < 0 ? QAbstractSlider::SliderPageStepSub
                                     : QAbstractSlider::SliderPageStepAdd);
    if (bar->value() == before) {
        // At the page's end: step to the neighbouring page, if any.
        if (direction < 0 && m_page > 1)
            previousPage();
        else if (direction > 0 && m_page < pageCount())
            nextPage();
    }
}

void ChartPreview::goToPage()
{
    if (pageCount() == 0 || m_producing)
        return;
    // Starts at the current page, and a cancelled dialog returns before m_page is touched.
    int page = m_page;
    if (!common::getInt(this, tr("Go to page"), tr("Page:"), m_page, 1, pageCount(), &page))
        return;
    m_page = std::clamp(page, 1, pageCount());
    updateStatus();
}

// Pressing Enter again on an unchanged phrase walks through its matches; a changed phrase, or one
// that found nothing, is searched afresh.
void ChartPreview::runSearchFromField()
{
    const QString phrase = m_searchField->text();
    if (phrase == m_lastPhrase && !m_matches.empty())
        findNext();
    else
        search(phrase);
}

// Finds the phrase and fills the list, the highlights and the status from the same vector, so row
// n of the list is always m_matches[n]; copyPage() and the list's connection rely on that. It ends
// on the first match, if there is one.
void ChartPreview::search(const QString &phrase)
{
    if (m_producing)
        return;
    // A search started from elsewhere puts its phrase in the field too, so that Enter there goes
    // on with it.
    if (m_searchField->text() != phrase)
        m_searchField->setText(phrase);
    m_lastPhrase = phrase;
    m_matches = findText(m_record, phrase);
    m_currentMatch = -1;
    std::vector<QPolygonF> outlines;
    outlines.reserve(m_matches.size());
    {
        // Refilling the list must not reach showMatch() through currentRowChanged.
        const QSignalBlocker quiet(m_results);
        m_results->clear();
        for (const SearchMatch &m : m_matches) {
            auto *item = new QListWidgetItem(m.context, m_results);
            item->setToolTip(tr("Page %1").arg(1));
            outlines.push_back(m.outline);
        }
    }
    // Also given when nothing matched, which removes the highlights of the previous phrase.
    m_view->setHighlights(outlines, -1);
    m_side->setCurrentIndex(1);
    if (m_matches.empty()) {
        // A phrase of nothing but spaces clears the message instead of reporting that it was not
        // found.
        m_searchStatus->setText(phrase.trimmed().isEmpty()
                                    ? QString()
                                    : tr("No matches for \u201c%1\u201d").arg(phrase));
        return;
    }
    showMatch(0);
}

// Makes one match current everywhere: on the page, in the list and in the status bar. An index
// outside the matches is ignored, and the number shown counts from 1.
void ChartPreview::showMatch(int index)
{
    if (index < 0 || index >= int(m_matches.size()))
        return;
    m_currentMatch = index;
    std::vector<QPolygonF> outlines;
    outlines.reserve(m_matches.size());
    for (const SearchMatch &m : m_matches)
        outlines.push_back(m.outline);
    m_view->setHighlights(outlines, index);
    m_view->ensureVisible(m_matches[size_t(index)].outline.boundingRect());
    {
        // m_currentMatch is set already, and with signals blocked as well, selecting the row
        // cannot call back into this method.
        const QSignalBlocker quiet(m_results);
        m_results->setCurrentRow(index);
    }
    m_page = 1;
    updateStatus();
    m_searchStatus->setText(tr("Match %1 of %2").arg(index + 1).arg(m_matches.size()));
}

void ChartPreview::findNext()
{
    if (m_matches.empty())
        return;
    // Wraps round at the end: with three matches, index 2 is followed by (2 + 1) % 3 = 0.
    showMatch((m_currentMatch + 1) % int(m_matches.size()));
}

void ChartPreview::findPrevious()
{
    if (m_matches.empty())
        return;
    const int n = int(m_matches.size());
    // The count is added before the remainder because C++ keeps the sign of a negative one: from
    // index 0 of three, (0 - 1 + 3) % 3 = 2, the last match.
    showMatch((m_currentMatch - 1 + n) % n);
}

// Copies the most specific thing chosen: search results while their list has the focus, else the
// text selected on the page, else the page as an image. Each branch returns, so only one of them
// fills the clipboard.
void ChartPreview::copyPage()
{
    if (m_producing || pageCount() == 0)
        return;
    // The search results chosen in their list, each its whole line, in the
    // list's order.
    if (m_results->hasFocus() && !m_results->selectedItems().isEmpty()) {
        QModelIndexList rows = m_results->selectionModel()->selectedRows();
        // The selection model does not promise its rows in order, so they are sorted to follow the
        // list.
        std::sort(rows.begin(), rows.end());
        std::vector<int> ops;
        for (const QModelIndex &index : rows)
            ops.push_back(m_matches[size_t(index.row())].op);
        const PageTextSelection &text = m_view->selection();
        // Two matches on one line give that line once, so the number in the message counts lines
        // and can be lower than the number of rows chosen.
        const std::vector<int> lines = text.linesOf(ops);
        copyText(text.textOfLines(lines), text.htmlOfLines(lines));
        statusBar()->showMessage(tr("%n search result(s) copied", nullptr, int(lines.size())),
                                 3000);
        return;
    }
    if (!m_view->selection().isEmpty()) {
        copyText(m_view->selection().text(), m_view->selection().html());
        statusBar()->showMessage(tr("Selected text copied to the clipboard"), 3000);
        return;
    }
    // The page as sharp as the zoom shows it, in the screen's own pixels.
    const double shown = m_view->scale() * m_view->devicePixelRatioF();
    const QSize size = copyImageSize(m_record, shown);
    copyImage(renderPage(size));
    statusBar()->showMessage(tr("Page copied to the clipboard, %1 \u00d7 %2 pixels")
                                 .arg(size.width())
                                 .arg(size.height()),
                             3000);
}

void ChartPreview::selectAll()
{
    if (m_producing || pageCount() == 0)
        return;
    m_view->selectAllText();
}

// Runs at each change of the page's selection, so the menu says whether the command would take
// text or the page.
void ChartPreview::updateCopyCommand()
{
    m_copyPage->setText(m_view->selection().isEmpty() ? tr("&Copy page") : tr("&Copy text"));
}

// The action's check is the state that counts. A call that differs from it only changes the check,
// and toggled then calls again with both equal, so action and view cannot disagree.
void ChartPreview::setInverted(bool inverted)
{
    if (m_invert->isChecked() != inverted) {
        m_invert->setChecked(inverted); // comes back here through toggled
        return;
    }
    m_view->setInverted(inverted);
    // The thumbnail is inverted when it is drawn, so it has to be drawn again.
    updateThumbnail();
}

void ChartPreview::setFullScreen(bool full)
{
    if (m_fullScreen->isChecked() != full) {
        m_fullScreen->setChecked(full); // comes back here through toggled
        return;
    }
    // The page alone: every command stays on its key.
    for (QWidget *w : std::initializer_list<QWidget *>{menuBar(), m_toolBar, statusBar(), m_side})
        w->setVisible(!full);
    if (full) {
        // Kept without the full screen flag, so that leaving brings back a maximized window as
        // maximized and a normal one as normal.
        m_stateBeforeFullScreen = windowState() & ~Qt::WindowFullScreen;
        setWindowState(windowState() | Qt::WindowFullScreen);
    } else {
        setWindowState(m_stateBeforeFullScreen);
    }
    // The focus may have been in the side panel, which is now hidden; on the page the arrow keys
    // scroll again.
    m_view->setFocus(Qt::OtherFocusReason);
}

// Asks in two steps, first for the printer and its settings, then for the placement on that
// printer's paper. Cancelling the first changes nothing kept; cancelling the second keeps the
// printer but remembers no new placement.
void ChartPreview::printerSetup()
{
    if (m_producing || !m_report)
        return;
    QPrinter *printer = m_report->printer();
    if (!printer) {
        common::messageBox(this, QMessageBox::Information, tr("Printer setup"),
                           tr("No printer is installed."));
        return;
    }
    // The printer's own default paper, not Qt's, is the one its dialog shows.
    PrinterPapers papers = printerPapers(printer->printerName());
    PlacementChoice initial = PlacementMemory::choiceFor(papers, chartPaper());
    const int shown = choicePaper(initial, papers, chartPaper());
    if (shown >= 0)
        printer->setPageSize(papers.sizes[shown]);
    // Read after the preselected paper is set, so that a difference after the dialog means the
    // paper was changed there.
    const QString paperBefore = printer->pageLayout().pageSize().key();
    if (!runPrinterSetup(this, printer))
        return;
    m_report->keepPrinterChoice();
    // A printer that writes to a file gets no placement question.
    if (printsToFile(*printer))
        return;
    // Then where the chart goes on that printer's paper, a paper picked in
    // the printer dialog preselected.
    if (printer->printerName() != papers.printer) {
        papers = printerPapers(printer->printerName());
        initial = PlacementMemory::choiceFor(papers, chartPaper());
    }
    const QPageSize picked = printer->pageLayout().pageSize();
    // If A4 was preselected and the dialog comes back with A3, A3 replaces the remembered paper,
    // provided the printer lists it. An unchanged paper leaves the remembered choice as it was.
    if (picked.key() != paperBefore && paperIndex(papers, picked) >= 0)
        initial.paper = picked;
    const auto chosen = askPlacement(PlacementDialog::Purpose::Setup, papers, initial);
    if (chosen)
        PlacementMemory::remember(papers.printer, *chosen, true);
    // The remembered choice decides what Show sheets draws, so the outlines are refreshed even
    // when nothing was chosen.
    showPlan(nullptr);
}

QSizeF ChartPreview::chartPaper() const
{
    // The record counts in tenths of a millimetre: 2100 by 2970 becomes 210.0 by 297.0.
    return QSizeF(m_record.paperWidthTenths / 10.0, m_record.paperLengthTenths / 10.0);
}

// Runs the placement dialog while the page behind it shows each plan as it is tried. Returns
// nothing when cancelled; storing or using the answer is the caller's part.
std::optional<PlacementChoice> ChartPreview::askPlacement(PlacementDialog::Purpose purpose,
                                                          const PrinterPapers &papers,
                                                          const PlacementChoice &initial)
{
    PlacementDialog dialog(purpose, papers, chartInk(m_record), initial, this);
    connect(&dialog, &PlacementDialog::planChanged, this,
            [this](const SheetPlan &plan) { showPlan(&plan); });
    // The dialog's first plan exists before the connection is made, so it is shown by hand.
    showPlan(&dialog.plan());
    const int answer = common::ModalSeam::exec(dialog);
    // Done for either answer, so a plan that was only tried does not stay on the page.
    showPlan(nullptr);
    if (answer != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

// With a plan, outlines that one. With null, falls back to what the Show sheets command asks for:
// the sheets Print would use now, or none. The plan is read only during the call.
void ChartPreview::showPlan(const SheetPlan *plan)
{
    if (plan) {
        m_view->setSheetOutlines(outlinesOf(*plan, m_record));
        return;
    }
    if (!m_showSheets->isChecked() || pageCount() == 0) {
        m_view->setSheetOutlines({});
        return;
    }
    // What Print would do now on the chart's printer.
    const PrinterPapers papers = chartPrinterPapers();
    const PlacementChoice choice = PlacementMemory::choiceFor(papers, chartPaper());
    m_view->setSheetOutlines(outlinesOf(planSheets(choice, papers, chartInk(m_record)), m_record));
}

PrinterPapers ChartPreview::chartPrinterPapers() const
{
    // The printer a job would go to now: the chosen one while it exists, else
    // the default of this moment.
    QPrinter ownPrinter(QPrinter::HighResolution);
    return jobPapers(m_report ? printerForJob(m_report->chosenPrinter(), ownPrinter) : nullptr);
}

// As in setInverted(), the action's check leads and a differing call returns through toggled;
// redrawing is then left to showPlan().
void ChartPreview::showSheets(bool shown)
{
    if (m_showSheets->isChecked() != shown)
        m_showSheets->setChecked(shown); // comes back here through toggled
    else
        showPlan(nullptr);
}

// Escape leaves what the keyboard is in before it leaves the window: it
// leaves full screen; it clears the search field, then leaves it for the
// page; it cancels a page being produced; otherwise it closes the window.
void ChartPreview::escapeKey()
{
    if (m_fullScreen->isChecked()) {
        setFullScreen(false);
        return;
    }
    if (m_searchField->hasFocus()) {
        if (!m_searchField->text().isEmpty())
            m_searchField->clear();
        else
            m_view->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    if (m_producing) {
        cancel();
        return;
    }
    // While a job prints, this close is refused by closeEvent(), so Escape does not interrupt
    // printing.
    close();
}

void ChartPreview::focusSearch()
{
    // The field is off until a page is finished, and its tab is then not brought forward either.
    if (!m_searchField->isEnabled())
        return;
    m_side->setCurrentIndex(1);
    m_searchField->setFocus(Qt::ShortcutFocusReason);
    m_searchField->selectAll();
}

void ChartPreview::print()
{
    printSheetsAsked(false);
}

void ChartPreview::printOneSheet()
{
    printSheetsAsked(true);
}

// Settles the printer, the placement and, if asked, the single sheet, and only then starts the
// job. Leaving a dialog on the way returns with nothing printed.
void ChartPreview::printSheetsAsked(bool oneSheet)
{
    // m_printing matters because printPlan() processes events, so a second request can arrive
    // while the first job runs.
    if (m_producing || m_printing || pageCount() == 0)
        return;
    // Must live until printPlan() has returned, as the job may go to this printer. printer can be
    // dereferenced at the end only because the NoPrinter answer returns before that.
    QPrinter ownPrinter(QPrinter::HighResolution);
    QPrinter *printer = printerForJob(m_report ? m_report->chosenPrinter() : nullptr, ownPrinter);
    const ChartInk ink = chartInk(m_record);
    PrintDecision decision = decidePrint(printer, ink);
    if (decision.answer == PrintDecision::Answer::NoPrinter) {
        // Said as Printer setup says it: a print that silently does nothing
        // leaves a keyboard or screen-reader user guessing.
        common::messageBox(this, QMessageBox::Information, tr("Print"),
                           tr("No printer is installed."));
        return;
    }
    if (decision.answer == PrintDecision::Answer::Ask) {
        const auto chosen =
            askPlacement(PlacementDialog::Purpose::Print, decision.papers, decision.choice);
        if (!chosen)
            return;
        decision = printAsChosen(decision, *chosen, ink);
    }
    // One sheet of a poster, the one that jammed: asked by its number, the
    // preview showing the sheets meanwhile.
    if (oneSheet && decision.plan.printedCount > 1) {
        showPlan(&decision.plan);
        int number = 1;
        const bool asked =
            common::getInt(this, tr("Print one sheet"),
                           tr("Sheet to print, 1 to %1:").arg(decision.plan.printedCount), 1, 1,
                           decision.plan.printedCount, &number);
        showPlan(nullptr);
        if (!asked)
            return;
        decision.plan.onlySheet = number;
    }
    // The plan the preview showed is the one that prints.
    printPlan(*printer, decision.plan);
}

// Sends a settled plan to the printer and returns when the job is done, keeping the window alive
// meanwhile by processing events. The return to the finished state comes before printFinished()
// and any message, so whoever reacts finds a usable window.
void ChartPreview::printPlan(QPrinter &printer, const SheetPlan &plan)
{
    // A child of the window, deleted with the job done. The window outlives
    // the job: it refuses to close while printing, and the report that
    // would delete it owns the job's printer too.
    QPointer<QProgressDialog> progress = new QProgressDialog(
        tr("Printing \u201c%1\u201d…").arg(m_record.title), QString(), 0, 100, this);
    progress->setObjectName(QStringLiteral("printProgress"));
    progress->setWindowTitle(tr("Printing"));
    progress->setWindowModality(Qt::NonModal);
    progress->setMinimumDuration(0);
    progress->setValue(0);
    progress->show();
    // The window stays responsive meanwhile (it draws, scrolls and zooms), but
    // takes no second job and does not close.
    m_printing = true;
    setFinishedState(false);
    // setFinishedState(false) has just enabled Cancel, which stops producing a page and not a
    // print job.
    m_cancel->setEnabled(false);
    QCoreApplication::processEvents();
    // The bar repaints itself at once at every new value: a few times a
    // second is all an eye follows, and the job goes quicker.
    QElapsedTimer shown;
    shown.start();
    // Called with the job's percentage. A value that comes 40 ms after the last one shown is
    // skipped, one after 100 ms is shown, and 100 is shown at any time. Events are processed at
    // each call, whether or not the bar moved.
    auto step = [progress, &shown](int percent) {
        if (progress && (shown.elapsed() >= progressInterval || percent == 100)) {
            progress->setValue(percent);
            shown.restart();
        }
        QCoreApplication::processEvents();
        return true;
    };
    // A page loaded with its chart prints afresh from that chart; one saved
    // without it is scaled to the printer.
    const bool ok = printSheets(printer, plan, {m_record, pageDocument()}, step);
    delete progress;
    m_printing = false;
    setFinishedState(true);
    emit printFinished(ok);
    if (!ok) {
        common::messageBox(this, QMessageBox::Warning, tr("Print"),
                           tr("The page could not be sent to the printer \u201c%1\u201d.")
                               .arg(printer.printerName()));
    }
}

// Writes the record together with its chart, if it has one, to a file the user names. A cancelled
// dialog gives an empty name and ends the command.
void ChartPreview::save()
{
    if (m_producing || pageCount() == 0)
        return;
    QString name =
        common::saveFileName(this, QStringLiteral("Save report"), QStringLiteral("report.QRP"),
                             tr("Prepared reports (*.QRP *.qrp)"));
    if (name.isEmpty())
        return;
    // Only a name without a suffix is completed: "chart" becomes "chart.QRP", while "chart.old"
    // stays as typed.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".QRP");
    // The chart goes with its page, so that a loaded page prints afresh for
    // any printer exactly as the chart does.
    QString error;
    if (!saveReport(m_record, pageDocument(), name, &error)) {
        common::messageBox(
            this, QMessageBox::Warning, windowTitle(),
            tr("The report could not be saved to \u201c%1\u201d: %2").arg(name, error));
    }
}

// Replaces the page by one read from a file. The file is read into a separate result, so after a
// failure the page shown before is still there unchanged.
void ChartPreview::load()
{
    if (m_producing)
        return;
    const QString name = common::openFileName(this, QStringLiteral("Load report"),
                                              tr("Prepared reports (*.QRP *.qrp)"));
    if (name.isEmpty())
        return;
    ReportReadResult result = loadReport(name);
    if (result.error != ReportReadError::None) {
        common::messageBox(this, QMessageBox::Warning, QStringLiteral("Load report"),
                           reportReadMessage(result, name));
        return;
    }
    m_record = std::move(result.record);
    // Empty when the file holds no chart. m_loaded is set even so, which keeps pageDocument() from
    // pairing this page with the report's chart.
    m_loadedDocument = std::move(result.document);
    m_loaded = true;
    showRecord();
}

void ChartPreview::exportPdf()
{
    if (m_producing || pageCount() == 0)
        return;
    QString name = common::saveFileName(this, tr("Export PDF"), QStringLiteral("report.pdf"),
                                        tr("PDF files (*.pdf)"));
    if (name.isEmpty())
        return;
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".pdf");
    // The qualifier is needed: inside the class the plain name would find this method and not the
    // function of the namespace.
    if (!report::exportPdf(m_record, name)) {
        common::messageBox(this, QMessageBox::Warning, tr("Export PDF"),
                           tr("The PDF file \u201c%1\u201d could not be written.").arg(name));
    }
}

// Writes the chart to a PDF laid out on sheets, with the placement asked as for printing. The
// choice serves this export alone and is not remembered here for the printer.
void ChartPreview::exportSheets()
{
    if (m_producing || m_printing || pageCount() == 0)
        return;
    // The sheets of the chart's printer, so that the PDF is what it would
    // print; without one, the usual papers.
    const PrinterPapers papers = chartPrinterPapers();
    PlacementChoice initial = PlacementMemory::choiceFor(papers, chartPaper());
    // The change only affects what the dialog preselects, as initial is a copy of the remembered
    // choice.
    if (initial.placement == Placement::ActualSize)
        initial.placement = Placement::FitToSheet; // Export PDF writes the chart's own size
    const auto chosen = askPlacement(PlacementDialog::Purpose::Export, papers, initial);
    if (!chosen)
        return;
    QString name = common::saveFileName(this, tr("Export sheets as PDF"),
                                        QStringLiteral("sheets.pdf"), tr("PDF files (*.pdf)"));
    if (name.isEmpty())
        return;
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".pdf");
    if (!exportSheetsPdf(m_record, planSheets(*chosen, papers, chartInk(m_record)), name)) {
        common::messageBox(this, QMessageBox::Warning, tr("Export sheets as PDF"),
                           tr("The PDF file \u201c%1\u201d could not be written.").arg(name));
    }
}

void ChartPreview::exportImage()
{
    if (m_producing || pageCount() == 0)
        return;
    exportImageAsked(this, m_record);
}

// Only raises a flag, which beginProducing() lowers again. Nothing stops here: the window stays
// busy until finishProducing() is called.
void ChartPreview::cancel()
{
    if (m_producing)
        m_cancelRequested = true;
}

// Refuses while a page is produced or a job prints, since both still use this window. Otherwise
// the base class decides, and the view is remembered before closed() is emitted.
void ChartPreview::closeEvent(QCloseEvent *event)
{
    if (m_producing || m_printing) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // Deletion after a close is deferred, so a second close event can still arrive; m_closed keeps
    // closed() from being emitted twice.
    if (event->isAccepted() && !m_closed) {
        m_viewMemory->rememberNow();
        m_closed = true;
        emit closed();
    }
}

} // namespace report
