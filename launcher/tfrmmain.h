#pragma once

// The launcher's one window, frmMain. It wires its controls to the opener, the
// tray icon and the autostart entry and holds little logic of its own.
//
// Where the others plug in:
// - Recent list: the item list of ComboBox1 *is* the list; ReOpen1 is the
//   "Re-Abrir" submenu; RecentList (recentlist.h) keeps them and the settings
//   file, and LoadRecentList, PromoteRecentTarget, SaveRecentList,
//   Clearrecentlist1Click and MenuItem1Click hand over to it. Failures are
//   raised as LauncherError: FormCreate and the commands run through
//   runGuarded(), which shows the error box. ComboBox1 has no completer of Qt's
//   own (it would rewrite the typed text's capitals on Enter); its text field
//   has ours (search/targetcompleter.h), which finds recent targets,
//   applications, sites, files and programs.
// - Catalogue: PopupMenu1 is built by buildPopupMenuFoot() (ReOpen1, separator,
//   Mostrar1, Ocultar1, separator, Salir1) and then completed by
//   addCatalogueToPopup() (catalogue/popupcatalogue.h): the catalogue in front
//   of ReOpen1, Info1, WebNavegator2 and Explorador1 in front of Mostrar1. Its
//   submenus are filled when first shown. Over StatusNotifierItem
//   (menuGoesOverDBus()) the host reads the menu through HostMenu
//   (tray/hostmenu.h), the catalogue from its constant nodes.
// - Tray icon: TrayIconData says what each gesture asks for (the window, or
//   PopupMenu1 at the cursor); the window never asks which kind of tray it is.
// - Opening targets: ShellExecuteW() in shellopen.h.

#include "catalogue/popupcatalogue.h"
#include "opendialog.h"

#include <QMainWindow>
#include <QPointer>
#include <QSystemTrayIcon>

class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
class QPushButton;

namespace common {
class ScreenCentring;
}

namespace quillfare {

class HostMenu;
class KeyboardLeaving;
class KeysBeforeShowing;
class RecentList;
class TargetCompleter;
class TrayIcon;

class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    // The program makes the parts only a shown window needs (menu bar, buttons,
    // the combo box's text field) at the first showing, so that start-up stays
    // as cheap as a bare tray icon; until then MainMenu1, btnExaminar and
    // btnEjecutar are null and ComboBox1 holds the list without a text field.
    enum class Construction
    {
        Complete,
        VisiblePartsAtFirstShowing
    };

    explicit TfrmMain(QWidget *parent = nullptr,
                      Construction construction = Construction::Complete);
    ~TfrmMain() override;

    // Start-up steps in order: tray icon, recent list, autostart entry. Throws;
    // the caller runs it through runGuarded() so an error skips the later steps.
    void FormCreate();
    // Removes the tray icon; run by the destructor.
    void FormDestroy();

    // Makes, without showing anything, what the window's first showing needs:
    // its controls and their style, its native window, the fonts its text is
    // drawn with. Run at an idle moment after start, so that the first
    // showing is as quick as the next.
    void prepareFirstShowing();

    // Commands. Each runs guarded: an error ends in the error box.
    void btnEjecutarClick(); // Execute
    void btnExaminarClick(); // Browse
    void Mostrar1Click();    // Show
    void Ocultar1Click();    // Hide
    void Hidetotray1Click(); // Hide
    void Salir1Click();      // Exit

    // The global shortcut and a later start: the window comes up centred on the
    // screen that holds the pointer (where the program may place windows),
    // with the field's text selected so that the first key typed replaces it,
    // and the keyboard in the field. prepareForTyping() does all but the
    // showing, for a shortcut that hands over the keys typed before the window
    // is up; showForTyping() then shows it without touching the field again.
    void prepareForTyping();
    void showForTyping();

    // Recent list (see above). These throw LauncherError; the commands that
    // call them are guarded.
    void LoadRecentList();
    void PromoteRecentTarget(const QString &target);
    void SaveRecentList();
    void Clearrecentlist1Click();
    void MenuItem1Click(QAction *item);

    // A gesture on the tray icon: the icon says what it asks for (the window,
    // or the menu at the cursor).
    void TrayMessage(QSystemTrayIcon::ActivationReason reason);

    // Whether the tray's host shows a copy of PopupMenu1 sent over D-Bus.
    bool menuGoesOverDBus() const;

    RecentList &recentList() { return *m_recentList; }

    // Components, named as in the window's design.
    QMenuBar *MainMenu1 = nullptr;
    QMenu *File1 = nullptr;
    QAction *Open1 = nullptr;
    QAction *Browse1 = nullptr;
    QAction *Clearrecentlist1 = nullptr;
    QAction *Hidetotray1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QPushButton *btnExaminar = nullptr;
    QPushButton *btnEjecutar = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QMenu *ReOpen1 = nullptr;
    QMenu *Info1 = nullptr;
    QAction *Acercade2 = nullptr;
    QAction *WebNavegator2 = nullptr;
    QAction *Explorador1 = nullptr;
    QAction *Mostrar1 = nullptr;
    QAction *Ocultar1 = nullptr;
    QAction *Salir1 = nullptr;
    OpenDialog OpenDialog1;
    TrayIcon *TrayIconData = nullptr;

signals:
    // The window was closed: the program ends.
    void closed();

protected:
    void setVisible(bool visible) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildFileMenu();
    void buildVisibleParts();
    void buildPopupMenuFoot();
    void buildPopupMenuCatalogue();
    void nameControls();
    void fitControlsToText();
    // PopupMenu1 at a point of the screen, from the window (mouse or keys).
    void popWindowMenu(const QPoint &at);
    // PopupMenu1 at the tray icon, where it was asked for.
    void popTrayMenu(const QPoint &at);
    void openCatalogueTarget(const QString &target);
    void addTrayIcon();
    void writeAutostartEntry();
    void execute();
    common::ScreenCentring &centring();
    void runTargetAction(int (*action)(const QString &target, const QWidget *owner));

    RecentList *m_recentList = nullptr;
    TargetCompleter *m_completer = nullptr; // made with the text field
    PopupCatalogue m_catalogue;
    HostMenu *m_hostMenu = nullptr;
    // The control that had the keyboard when the window last hid.
    QPointer<QWidget> m_keyboardAtHide;
    bool m_placed = false;
    bool m_readyForTyping = false;
    // While the tray menu waits for the platform to tell the window has lost
    // the keyboard: what its waits are tied to.
    QObject *m_trayMenuWait = nullptr;
    KeyboardLeaving *m_keyboardLeaving = nullptr;
    common::ScreenCentring *m_centring = nullptr;
    KeysBeforeShowing *m_keysBeforeShowing = nullptr;
};

} // namespace quillfare
