#include "launcherapp.h"

#include "commandguard.h"
#include "common/applicationtitle.h"
#include "common/deferredstyle.h"
#include "common/desktopicontheme.h"
#include "common/imagefile.h"
#include "common/platform/windowsystem.h"
#include "common/translations.h"
#include "icebergstyle.h"
#include "messageboxes.h"
#include "open/activationtoken.h"
#include "settings/launchererror.h"
#include "settings/options.h"
#include "settings/settingsfile.h"
#include "settings/settingslocation.h"
#include "shortcut/globalshortcut.h"
#include "shortcut/hotkey.h"
#include "singleinstance.h"
#include "tfrmmain.h"
#include "tray/trayicon.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdio>
#include <unistd.h>

namespace quillfare {
namespace {

// Whether the shortcut's press hides the window rather than shows it.
bool inFront(const TfrmMain &frmMain)
{
    return frmMain.isVisible() && !frmMain.isMinimized() && common::holdsKeyboard(frmMain);
}

// Where the user sees it, once for a key (not at every start): the key is
// held by another program, which, and how to pick another.
void tellShortcutTaken(TfrmMain &frmMain, const QString &hotkey, const QString &holder,
                       const QString &settingsPath)
{
    SettingsFile file(settingsPath);
    const QString section = optionsSection.toString();
    const QString told = hotkeyTakenToldKey.toString();
    if (file.read().value(section, told) == hotkey)
        return;
    const QString key = QString(hotkey).replace(QLatin1String("Meta"), QLatin1String("Super"));
    frmMain.TrayIconData->notify(
        QStringLiteral("%1 does not reach Quillfare").arg(key),
        QStringLiteral("%1 is taken by %2. To use another key, change the line Hotkey=%3 under "
                       "[Options] in %4 and start Quillfare again.")
            .arg(key, holder.isEmpty() ? QStringLiteral("another program") : holder, hotkey,
                 settingsPath));
    try {
        WriteIniValue(file, section, told, hotkey);
    } catch (const LauncherError &error) {
        noteOnStandardError(error.message());
    }
}

} // namespace

void setUpApplication()
{
    applyIcebergClassico();
    common::installQtTranslations();
    common::setApplicationTitle(QStringLiteral("Quillfare"));
    QApplication::setWindowIcon(
        common::readIconFile(QStringLiteral(":/quillfare/resources/quillfare.png"), "PNG"));
}

std::unique_ptr<TfrmMain> startLauncher(QApplication &app, SingleInstance *instance)
{
    // The program ends when frmMain closes, not when its last box does: an error
    // box closed while the window is hidden must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    setUpApplication();
    // The applications' icons from the desktop's own theme, read meanwhile.
    common::useDesktopIconTheme();

    auto frmMain =
        std::make_unique<TfrmMain>(nullptr, TfrmMain::Construction::VisiblePartsAtFirstShowing);
    QObject::connect(frmMain.get(), &TfrmMain::closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    if (instance) {
        // Answering before FormCreate: a later start made while its error box
        // is up still gets the window.
        QObject::connect(instance, &SingleInstance::showRequested, frmMain.get(),
                         [form = frmMain.get()](const QByteArray &token) {
                             useActivationToken(token);
                             form->showForTyping();
                         });
        instance->listen();
    }
    if (runGuarded(nullptr, [&] { frmMain->FormCreate(); }))
        runGuarded(nullptr, [&] { bindLauncherShortcut(*frmMain); });
    // The window and its menus, made hidden, are polished (and styled) when
    // first shown or prepared below, not on the event loop's first pass.
    common::polishWhenShown(frmMain.get());
    // Once the session's own start has settled (the icon in place, a host done
    // reading the menu, the other programs of the sign-in started), the
    // window's first showing is prepared, so that the first Super+R is as
    // quick as the next. It loads the fonts and styles the window, which is
    // what makes a window's program heavier than a bare tray icon: done
    // later, it neither holds up the start nor competes with the sign-in.
    QTimer::singleShot(kPrepareFirstShowingMs, frmMain.get(), [form = frmMain.get()] {
        runGuarded(nullptr, [form] { form->prepareFirstShowing(); });
    });
    // Running without the lock is not silent: a second copy would follow.
    if (instance && !instance->unguardedReason().isEmpty())
        showNoLockWarning(instance->unguardedReason());
    return frmMain;
}

void bindLauncherShortcut(TfrmMain &frmMain)
{
    SettingsFile file(launcherSettingsPath());
    const QString text = ReadIniValue(file, optionsSection.toString(), hotkeyKey.toString(),
                                      defaultHotkey.toString());
    if (text.trimmed().isEmpty())
        return; // switched off
    const std::optional<QKeyCombination> keys = parseHotkey(text);
    if (!keys) {
        noteOnStandardError(QStringLiteral("the Hotkey \"%1\" in %2 is not one key with modifiers; "
                                           "no global shortcut")
                                .arg(text, file.path()));
        return;
    }
    if (GlobalShortcut *shortcut = GlobalShortcut::bind(
            *keys, &frmMain, [&frmMain, text, path = file.path()](const QString &holder) {
                tellShortcutTaken(frmMain, text, holder, path);
            })) {
        shortcut->setReadyForKeys([&frmMain]() -> QWidget * {
            if (inFront(frmMain))
                return nullptr; // the press hides it
            frmMain.prepareForTyping();
            return &frmMain;
        });
        QObject::connect(shortcut, &GlobalShortcut::activated, &frmMain,
                         [&frmMain](const QByteArray &token) {
                             useActivationToken(token);
                             toggleLauncherWindow(frmMain);
                         });
    }
}

void endLauncher(TfrmMain &frmMain, SingleInstance &instance, int status)
{
    instance.stopAnswering();
    frmMain.FormDestroy();
    // The icon's window destroyed on the server before the connection goes; a
    // host of our StatusNotifierItem drops it when our bus name goes with us.
    if (xcb_connection_t *x = common::x11Connection())
        xcb_flush(x);
    std::fflush(nullptr);
    ::_exit(status);
}

void toggleLauncherWindow(TfrmMain &frmMain)
{
    if (inFront(frmMain))
        frmMain.Ocultar1Click();
    else
        frmMain.showForTyping();
}

} // namespace quillfare
