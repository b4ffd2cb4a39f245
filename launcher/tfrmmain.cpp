#include "tfrmmain.h"

#include "autostart/autostart.h"
#include "calculator/calculator.h"
#include "commandguard.h"
#include "common/applicationtitle.h"
#include "common/designfonts.h"
#include "common/imagefile.h"
#include "common/modalseam.h"
#include "common/screencentring.h"
#include "keyboardleaving.h"
#include "keysbeforeshowing.h"
#include "keywords/searchkeywords.h"
#include "mainwindowaccessible.h"
#include "messageboxes.h"
#include "open/activationtoken.h"
#include "open/defaulthandler.h"
#include "open/executeplan.h"
#include "open/shellopen.h"
#include "open/showinfolder.h"
#include "open/startupid.h"
#include "open/terminal.h"
#include "open/workingfolder.h"
#include "recent/recentlist.h"
#include "search/targetcompleter.h"
#include "tray/hostmenu.h"
#include "tray/trayicon.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace quillfare {
namespace {

QIcon executeIcon()
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(common::readImageFile(
                       QStringLiteral(":/quillfare/resources/check-green.png"), "PNG")),
                   QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(common::readImageFile(
                       QStringLiteral(":/quillfare/resources/check-grey.png"), "PNG")),
                   QIcon::Disabled);
    return icon;
}

} // namespace

TfrmMain::TfrmMain(QWidget *parent, Construction construction)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quillfare 2013"));
    setFont(common::designFont());
    setBackgroundRole(QPalette::Button);
    // A layout fixed in pixels, a field for paths and addresses: it does not
    // mirror for a language read from right to left.
    setLayoutDirection(Qt::LeftToRight);
    installMainWindowAccessible();

    OpenDialog1.Filter = QStringLiteral(
        "Executable files (*.exe; *.com; *.bat)|*.exe; *.com; *.bat|MS Word files (*.doc; "
        "*.docx)|*.doc; *.docx|MS Excel files (*.xls; *.xlsx)|*.xls; *.xlsx|Text files "
        "(*.txt)|*.txt|All files (*.*)|*.*");
    OpenDialog1.DefaultExt = QStringLiteral(".exe");

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(common::designSize(QSize(433, 59)));
    setCentralWidget(client);
    ComboBox1 = new QComboBox(client);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    buildFileMenu();
    buildPopupMenuFoot();
    m_recentList = new RecentList(ComboBox1, ReOpen1, this);
    connect(m_recentList, &RecentList::itemChosen, this, &TfrmMain::MenuItem1Click);
    connect(m_recentList, &RecentList::removalAsked, this,
            [this](int row) { runGuarded(this, [&] { m_recentList->removeAt(row); }); });
    buildPopupMenuCatalogue();

    // The icon is made and shown by FormCreate; what its gestures ask for is
    // wired now.
    TrayIconData = new TrayIcon(
        common::readIconFile(QStringLiteral(":/quillfare/resources/quillfare.png"), "PNG"),
        common::applicationTitle(), this);
    connect(TrayIconData, &TrayIcon::message, this, &TfrmMain::TrayMessage);
    // Shown from the tray as by the global shortcut: with the field's text
    // selected, so that the first key typed replaces it.
    connect(TrayIconData, &TrayIcon::showRequested, this, [this] {
        Mostrar1Click();
        if (isVisible())
            ComboBox1->lineEdit()->selectAll();
    });
    connect(TrayIconData, &TrayIcon::activationTokenProvided, this, &useActivationToken);
    connect(TrayIconData, &TrayIcon::menuRequested, this, [this] {
        if (isVisible())
            activateWindow();
        popTrayMenu(QCursor::pos());
    });
    // A host shows the menu itself, reading it over D-Bus: the catalogue
    // from its constant nodes, the rest from the live items.
    connect(TrayIconData, &TrayIcon::menuGoesToHost, this, [this] {
        m_recentList->setMenuShownBy(MenuShownBy::DBusHost);
        if (!m_hostMenu)
            m_hostMenu = new HostMenu(PopupMenu1, m_catalogue.catalogue, ReOpen1, this);
        TrayIconData->setHostMenu(m_hostMenu->server());
    });

    m_keyboardLeaving = new KeyboardLeaving(this);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { popWindowMenu(mapToGlobal(at)); });

    if (construction == Construction::Complete)
        buildVisibleParts();
}

TfrmMain::~TfrmMain()
{
    FormDestroy();
}

void TfrmMain::buildFileMenu()
{
    File1 = new QMenu(QStringLiteral("&Url Path"), this);
    File1->setObjectName(QStringLiteral("File1"));
    // Each command runs once the menu is gone: one chosen by a screen reader
    // returns to the reader at once, however long a dialog it opens stays.
    auto item = [this](const QString &caption, const char *name, void (TfrmMain::*handler)()) {
        QAction *action = File1->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler, Qt::QueuedConnection);
        return action;
    };
    Open1 = item(QStringLiteral("&Abrir"), "Open1", &TfrmMain::btnEjecutarClick);
    Browse1 = item(QStringLiteral("&Explorar"), "Browse1", &TfrmMain::btnExaminarClick);
    File1->addSeparator();
    Clearrecentlist1 = item(QStringLiteral("&Limpiar la lista"), "Clearrecentlist1",
                            &TfrmMain::Clearrecentlist1Click);
    File1->addSeparator();
    Hidetotray1 = item(QStringLiteral("En &Bandeja"), "Hidetotray1", &TfrmMain::Hidetotray1Click);
}

void TfrmMain::buildVisibleParts()
{
    if (MainMenu1)
        return;
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setNativeMenuBar(false); // the window's layout includes it
    MainMenu1->addMenu(File1);
    setMenuBar(MainMenu1);

    QWidget *client = centralWidget();
    // The list may be there already; the text field starts empty all the same.
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setCompleter(nullptr);
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    ComboBox1->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    ComboBox1->setGeometry(common::designRect(QRect(15, 10, 266, 21)));
    m_recentList->attachTextField();
    // On the text field itself, not through the combo box, which would take a
    // chosen suggestion for a row of its own list.
    m_completer = new TargetCompleter([list = m_recentList] { return list->entries(); },
                                      ComboBox1->lineEdit());
    ComboBox1->lineEdit()->setCompleter(m_completer);
    m_completer->finder().setUseHistory(&m_recentList->useHistory());
    ComboBox1->setToolTip(QStringLiteral("Enter opens it, Ctrl+Enter runs it in a terminal, "
                                         "Shift+Enter shows it in its folder"));

    btnExaminar = new QPushButton(client);
    btnExaminar->setObjectName(QStringLiteral("btnExaminar"));
    btnExaminar->setIcon(
        common::readIconFile(QStringLiteral(":/quillfare/resources/folder-open.png"), "PNG"));
    btnExaminar->setIconSize(common::designSize(QSize(16, 16)));
    btnExaminar->setGeometry(common::designRect(QRect(295, 10, 26, 25)));
    connect(btnExaminar, &QPushButton::clicked, this, &TfrmMain::btnExaminarClick);

    btnEjecutar = new QPushButton(QStringLiteral("&Executar"), client);
    btnEjecutar->setObjectName(QStringLiteral("btnEjecutar"));
    btnEjecutar->setIcon(executeIcon());
    btnEjecutar->setIconSize(common::designSize(QSize(16, 16)));
    btnEjecutar->setGeometry(common::designRect(QRect(335, 10, 85, 25)));
    btnEjecutar->setDefault(true);
    connect(btnEjecutar, &QPushButton::clicked, this, &TfrmMain::btnEjecutarClick);

    // Enter on a focused button presses that button; anywhere else, the default.
    btnExaminar->setAutoDefault(true);
    btnEjecutar->setAutoDefault(true);

    // The application's style sheet stops fonts passing from parent to child,
    // so each control is given the window's font.
    for (QWidget *control : {static_cast<QWidget *>(ComboBox1), static_cast<QWidget *>(btnExaminar),
                             static_cast<QWidget *>(btnEjecutar)})
        control->setFont(font());
    nameControls();
    fitControlsToText();

    setTabOrder(ComboBox1, btnExaminar);
    setTabOrder(btnExaminar, btnEjecutar);
    ComboBox1->setFocus();

    // Shift+F10 opens the window's menu wherever the keyboard is, as the Menu
    // key does on the buttons (in the field that key opens the field's own).
    auto *menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] {
        QWidget *at = focusWidget() ? focusWidget() : centralWidget();
        popWindowMenu(at->mapToGlobal(at->rect().center()));
    });

    layout()->setSizeConstraint(QLayout::SetFixedSize); // single fixed border
}

// What a screen reader says for the controls the design gives no caption:
// the field is what the menu "&Url Path" acts on, the picture button is the
// menu's "&Explorar".
void TfrmMain::nameControls()
{
    const QString field = QStringLiteral("Url Path");
    const QString fieldHelp = tr("The file, folder, program or web address to open");
    ComboBox1->setAccessibleName(field);
    ComboBox1->setAccessibleDescription(fieldHelp);
    ComboBox1->lineEdit()->setAccessibleName(field);
    ComboBox1->lineEdit()->setAccessibleDescription(fieldHelp);
    ComboBox1->view()->setAccessibleName(QStringLiteral("Re-Abrir"));
    btnExaminar->setAccessibleName(QStringLiteral("Explorar"));
    btnExaminar->setAccessibleDescription(tr("Choose a file and put its path in the field"));
    btnExaminar->setToolTip(QStringLiteral("Explorar"));
    btnEjecutar->setAccessibleDescription(tr("Open what the field names"));
    // The list of what the typed text may be, shown under the field.
    if (QCompleter *completer = ComboBox1->lineEdit()->completer())
        completer->popup()->setAccessibleName(tr("Suggestions"));
}

// With a larger user font the design's boxes grow by the same scale, so that
// widths keep their proportion to the text; a box still lower than its text
// needs grows further, and the window with it. At the design's own font
// nothing moves.
void TfrmMain::fitControlsToText()
{
    if (common::designScale() <= 1.0)
        return;
    int bottom = 0;
    for (QWidget *control : {static_cast<QWidget *>(ComboBox1), static_cast<QWidget *>(btnExaminar),
                             static_cast<QWidget *>(btnEjecutar)}) {
        QRect box = control->geometry();
        box.setHeight(std::max(box.height(), control->sizeHint().height()));
        control->setGeometry(box);
        bottom = std::max(bottom, box.bottom() + 1);
    }
    QWidget *client = centralWidget();
    client->setFixedSize(client->width(),
                         std::max(client->height(), bottom + common::designLength(10)));
}

void TfrmMain::popWindowMenu(const QPoint &at)
{
    const RecentList::OwnPopupCaptions ownCaptions(*m_recentList);
    common::ModalSeam::popup(*PopupMenu1, at);
}

// Qt closes every popup when the application goes inactive. Just after the
// window hid, the platform has yet to report that the keyboard left it (the X11
// plugin waits up to 400 ms for it to come back to a window of ours, longer on
// a busy machine): a menu popped meanwhile would close as soon as it showed.
// It is popped once the report is in; at any other moment at once.
void TfrmMain::popTrayMenu(const QPoint &at)
{
    if (m_trayMenuWait)
        return; // the menu asked for a moment ago comes
    if (!m_keyboardLeaving->pending()) {
        common::ModalSeam::popup(*PopupMenu1, at);
        return;
    }
    m_trayMenuWait = new QObject(this);
    const auto pop = [this, at] {
        if (!m_trayMenuWait)
            return; // another of the waits popped it
        m_trayMenuWait->deleteLater();
        m_trayMenuWait = nullptr;
        common::ModalSeam::popup(*PopupMenu1, at);
    };
    connect(m_keyboardLeaving, &KeyboardLeaving::reported, m_trayMenuWait, pop);
    // Should the report never come, the menu is not lost.
    QTimer::singleShot(1000, m_trayMenuWait, pop);
}

void TfrmMain::buildPopupMenuFoot()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Named as it is first shown: naming a widget loads Qt's accessibility
    // plugins, which the launcher's start, a tray icon alone, does without.
    connect(PopupMenu1, &QMenu::aboutToShow, PopupMenu1, [menu = PopupMenu1] {
        if (menu->accessibleName().isEmpty())
            menu->setAccessibleName(common::applicationTitle());
    });

    ReOpen1 = PopupMenu1->addMenu(QStringLiteral("Re-Abrir"));
    ReOpen1->setObjectName(QStringLiteral("ReOpen1"));
    ReOpen1->menuAction()->setObjectName(QStringLiteral("ReOpen1"));
    PopupMenu1->addSeparator();
    Mostrar1 = PopupMenu1->addAction(QStringLiteral("&Mostrar"));
    Mostrar1->setObjectName(QStringLiteral("Mostrar1"));
    // A hidden window brought up from the menu (the tray's, most often) has
    // the field's text selected, as from the icon or the global shortcut; on
    // a shown window the item only brings it to the front.
    connect(Mostrar1, &QAction::triggered, this, [this] {
        const bool wasHidden = !isVisible() || isMinimized();
        Mostrar1Click();
        if (wasHidden && isVisible())
            ComboBox1->lineEdit()->selectAll();
    });
    Ocultar1 = PopupMenu1->addAction(QStringLiteral("&Ocultar"));
    Ocultar1->setObjectName(QStringLiteral("Ocultar1"));
    connect(Ocultar1, &QAction::triggered, this, &TfrmMain::Ocultar1Click);
    PopupMenu1->addSeparator();
    Salir1 = PopupMenu1->addAction(QStringLiteral("S&alir"));
    Salir1->setObjectName(QStringLiteral("Salir1"));
    connect(Salir1, &QAction::triggered, this, &TfrmMain::Salir1Click);
}

void TfrmMain::buildPopupMenuCatalogue()
{
    m_catalogue =
        addCatalogueToPopup(PopupMenu1, ReOpen1->menuAction(), Mostrar1,
                            [this](const QString &target) { openCatalogueTarget(target); });
    Info1 = m_catalogue.Info1;
    Acercade2 = m_catalogue.Acercade2;
    WebNavegator2 = m_catalogue.WebNavegator2;
    Explorador1 = m_catalogue.Explorador1;
}

// A catalogue entry, "Acerca", "Descubre Internet" or "Administrar Archivos":
// the open request in its catalogue form, result ignored, nothing else touched.
void TfrmMain::openCatalogueTarget(const QString &target)
{
    runGuarded(this, [this, &target] {
        ShellExecuteW(this, QStringLiteral("open"), target, QString(), QString(), SW_SHOW);
    });
}

void TfrmMain::FormCreate()
{
    addTrayIcon();
    LoadRecentList();
    writeAutostartEntry();
}

void TfrmMain::FormDestroy()
{
    TrayIconData->remove();
}

void TfrmMain::prepareFirstShowing()
{
    if (isVisible())
        return;
    buildVisibleParts();
    ensurePolished(); // the style sheet, on every control
    layout()->activate();
    create();
    // Painting once off screen loads the fonts and draws the glyphs the
    // window shows; the window itself is not shown.
    QPixmap offscreen(size() * devicePixelRatio());
    offscreen.setDevicePixelRatio(devicePixelRatio());
    render(&offscreen);
}

void TfrmMain::addTrayIcon()
{
    TrayIconData->add();
    // With no notification area the icon shows up once one appears; until then
    // the window is the only way in, so it is shown.
    if (!TrayIconData->areaPresent())
        Mostrar1Click();
}

void TfrmMain::writeAutostartEntry()
{
    writeStartAtSignIn(QCoreApplication::applicationDirPath());
}

bool TfrmMain::menuGoesOverDBus() const
{
    return TrayIconData->hostShowsMenu();
}

void TfrmMain::TrayMessage(QSystemTrayIcon::ActivationReason reason)
{
    TrayIconData->handle(reason);
}

void TfrmMain::btnEjecutarClick()
{
    runGuarded(this, [this] { execute(); });
}

void TfrmMain::execute()
{
    buildVisibleParts(); // never read a list entry as the text
    const QString target = ComboBox1->currentText();
    if (!target.isEmpty()) {
        // An application row moved to starts its own entry; the list keeps
        // its name, which the open request knows again.
        const QString application = m_completer->chosenApplication(target);
        const QString action = m_completer->chosenAction(target);
        // The open request's own decision, taken here so that a calculation
        // keeps the window up with its result.
        const OpenPlan plan = application.isEmpty() ? planExecute(QString(), target) : OpenPlan();
        if (plan.kind == OpenPlan::Copy) {
            QGuiApplication::clipboard()->setText(plan.argument);
            PromoteRecentTarget(target);
            SaveRecentList();
            ComboBox1->setEditText(plan.argument);
            ComboBox1->lineEdit()->selectAll();
            return;
        }
        const int result = !action.isEmpty()
                               ? startApplicationAction(application, action, startupIdFor(this))
                           : !application.isEmpty()
                               ? startApplication(application, startupIdFor(this))
                               : carryOut(plan, target, this, QString(), workingFolderFor(target));
        if (result <= 32) {
            showCantOpenWarning();
        } else {
            PromoteRecentTarget(target);
            SaveRecentList();
        }
    }
    hide();
}

// Ctrl+Enter and Shift+Enter: the field's text to the terminal or the file
// manager. As Execute: a failure is warned of and the window hides; the recent
// list is Execute's alone.
void TfrmMain::runTargetAction(int (*action)(const QString &target, const QWidget *owner))
{
    runGuarded(this, [this, action] {
        buildVisibleParts();
        if (action(ComboBox1->currentText(), this) <= 32)
            showCantOpenWarning();
        hide();
    });
}

void TfrmMain::btnExaminarClick()
{
    runGuarded(this, [this] {
        buildVisibleParts();
        if (OpenDialog1.Execute(this))
            ComboBox1->setEditText(OpenDialog1.FileName);
    });
}

void TfrmMain::Mostrar1Click()
{
    runGuarded(this, [this] {
        if (isMinimized())
            setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        raise();
        activateWindow();
    });
}

common::ScreenCentring &TfrmMain::centring()
{
    if (!m_centring)
        m_centring = new common::ScreenCentring(this);
    return *m_centring;
}

void TfrmMain::prepareForTyping()
{
    buildVisibleParts();
    if ((!isVisible() || isMinimized()) && !common::compositorPlacesWindows()) {
        if (QScreen *screen = QGuiApplication::screenAt(QCursor::pos())) {
            m_placed = true;
            centring().centreOn(screen);
        }
    }
    QLineEdit *field = ComboBox1->lineEdit();
    field->selectAll();
    field->setFocus(Qt::ShortcutFocusReason);
    m_keyboardAtHide = field;
    m_readyForTyping = true;
    if (!m_keysBeforeShowing)
        m_keysBeforeShowing = new KeysBeforeShowing(this);
    m_keysBeforeShowing->start();
}

void TfrmMain::showForTyping()
{
    runGuarded(this, [this] {
        if (!m_readyForTyping)
            prepareForTyping();
        m_readyForTyping = false;
        Mostrar1Click();
        m_keysBeforeShowing->deliver();
    });
}

void TfrmMain::Ocultar1Click()
{
    runGuarded(this, [this] { hide(); });
}

void TfrmMain::Hidetotray1Click()
{
    runGuarded(this, [this] { hide(); });
}

void TfrmMain::Salir1Click()
{
    runGuarded(this, [this] { close(); });
}

void TfrmMain::LoadRecentList()
{
    // The user's search keywords come from the same read of the file.
    m_recentList->load(
        [](const IniDocument &document) { SearchKeywords::instance().readUserKeywords(document); });
}

void TfrmMain::PromoteRecentTarget(const QString &target)
{
    m_recentList->promote(target);
}

void TfrmMain::SaveRecentList()
{
    m_recentList->save();
}

void TfrmMain::Clearrecentlist1Click()
{
    runGuarded(this, [this] {
        buildVisibleParts();
        m_recentList->clear();
    });
}

void TfrmMain::MenuItem1Click(QAction *item)
{
    runGuarded(this, [this, item] {
        const QString target = item->data().toString();
        ShellExecuteW(this, QString(), target, QString(), workingFolderFor(target), SW_SHOWNORMAL);
    });
}

void TfrmMain::setVisible(bool visible)
{
    if (visible) {
        buildVisibleParts();
        // The calculator's library, on its own thread: at the first showing,
        // never at start.
        Calculator::instance().load();
    }
    if (visible && !m_placed && !isVisible()) {
        m_placed = true; // later showings keep the last position
        centring().centre();
    }
    if (!visible && isVisible())
        m_keyboardAtHide = focusWidget();
    QMainWindow::setVisible(visible);
    // A popup that closes as the window hides (the completion list on Enter, a
    // menu's "Ocultar") gives the keyboard back to the window only after it is
    // gone; that late activation of a hidden window moves its focus past the
    // field, which is no longer visible, to the next control. The window shows
    // again with the keyboard where the user left it.
    if (visible && m_keyboardAtHide && m_keyboardAtHide->isEnabled() &&
        focusWidget() != m_keyboardAtHide)
        m_keyboardAtHide->setFocus(Qt::ActiveWindowFocusReason);
}

void TfrmMain::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && !ComboBox1->view()->isVisible()) {
        if (modifiers == Qt::NoModifier) {
            btnEjecutar->click();
            return;
        }
        if (modifiers == Qt::ControlModifier) {
            runTargetAction(
                [](const QString &target, const QWidget *) { return runInTerminal(target); });
            return;
        }
        if (modifiers == Qt::ShiftModifier) {
            runTargetAction([](const QString &target, const QWidget *owner) {
                return showInFolder(target, startupIdFor(owner));
            });
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}

} // namespace quillfare
