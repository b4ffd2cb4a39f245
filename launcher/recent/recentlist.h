#pragma once

// The recent-target list of the main window: held as the item list of
// ComboBox1, stored in the settings file beside the executable, mirrored by
// the "Re-Abrir" submenu. TfrmMain's recent-list handlers call into this.
//
// "Re-Abrir" is rebuilt no more often than needed: when our own process is
// about to show it, or at once after a change when a StatusNotifierItem host
// shows the menu from a copy sent over D-Bus (that copy must be complete).

#include "reopencaption.h"
#include "settings/settingslocation.h" // launcherSettingsPath()
#include "usehistory.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QMenu;
class QStringListModel;

namespace quillfare {

class IniDocument;
class SettingsFile;

class RecentList : public QObject
{
    Q_OBJECT
public:
    RecentList(QComboBox *combo, QMenu *reopen, QObject *parent = nullptr);
    ~RecentList() override;

    QString settingsPath() const;
    QStringList entries() const;
    // How often and how lately each target was opened ([Use]).
    const UseHistory &useHistory() const { return m_use; }

    // These raise LauncherError. After an error the list keeps what it holds
    // (load: what was read before the error) and "Re-Abrir" mirrors it.
    // `alsoRead` sees the settings file as the load read it, for the other
    // sections read at start.
    void load(const std::function<void(const IniDocument &)> &alsoRead = {});
    void promote(const QString &target);
    void save();
    void clear();           // then saves
    void removeAt(int row); // then saves

    // Where "Re-Abrir" is shown; a host's copy is kept complete and in its form.
    void setMenuShownBy(MenuShownBy shownBy);
    MenuShownBy menuShownBy() const { return m_shownBy; }
    // Builds "Re-Abrir" now if the list changed since it was last built.
    void updateMirror();

    // Gives the drop-down list its Shift+Delete; call once the text field
    // exists. (The field's completions are the window's: search/.)
    void attachTextField();

    // While alive, "Re-Abrir" carries our own popup's captions: for popping the
    // menu ourselves where a host otherwise shows it.
    class OwnPopupCaptions
    {
    public:
        explicit OwnPopupCaptions(RecentList &list);
        ~OwnPopupCaptions();
        OwnPopupCaptions(const OwnPopupCaptions &) = delete;
        OwnPopupCaptions &operator=(const OwnPopupCaptions &) = delete;

    private:
        RecentList &m_list;
    };

signals:
    // A "Re-Abrir" item was chosen.
    void itemChosen(QAction *item);
    // Shift+Delete on a row of the drop-down: the owner removes it (removeAt),
    // through its command guard, as a command it is.
    void removalAsked(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setEntries(const QStringList &entries);
    void changed();
    void updateSubmenu();
    void applyCaptions();
    void keepHostCaptions();
    MenuShownBy captionsFor() const;

    QComboBox *m_combo;
    QStringListModel *m_model;
    QMenu *m_reopen;
    std::unique_ptr<SettingsFile> m_file;
    UseHistory m_use;
    // The drop-down list whose key presses we watch; kept apart from the combo
    // box, which may already be half destroyed when its list sends its last events.
    QPointer<QObject> m_listView;
    MenuShownBy m_shownBy = MenuShownBy::OwnPopup;
    int m_ownPopups = 0;
    bool m_mirrorStale = true;
};

} // namespace quillfare
