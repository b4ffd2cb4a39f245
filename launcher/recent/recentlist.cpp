#include "recentlist.h"

#include "common/files/atomicfile.h"
#include "recentstore.h"
#include "recenttargets.h"
#include "settings/options.h"
#include "settings/settingsfile.h"
#include "settings/settingslocation.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QStringListModel>

namespace quillfare {

RecentList::RecentList(QComboBox *combo, QMenu *reopen, QObject *parent)
    : QObject(parent), m_combo(combo), m_model(new QStringListModel(combo)), m_reopen(reopen),
      m_file(std::make_unique<SettingsFile>(launcherSettingsPath()))
{
    m_combo->setModel(m_model);
    connect(m_reopen, &QMenu::aboutToShow, this, &RecentList::updateMirror);
    connect(m_reopen, &QMenu::triggered, this, &RecentList::itemChosen);
}

RecentList::~RecentList() = default;

QString RecentList::settingsPath() const
{
    return m_file->path();
}

QStringList RecentList::entries() const
{
    return m_model->stringList();
}

void RecentList::load(const std::function<void(const IniDocument &)> &alsoRead)
{
    QStringList loaded;
    const auto show = qScopeGuard([&] {
        setEntries(loaded);
        changed();
    });
    // What a killed save left beside the file goes before the file is read.
    common::removeStaleTemporaries(m_file->path());
    // The start's other defaults go into the load's save, if it makes one.
    loadRecentTargets(*m_file, loaded, addMissingOptions, [&](const IniDocument &document) {
        m_use.read(document);
        if (alsoRead)
            alsoRead(document);
    });
}

void RecentList::promote(const QString &target)
{
    QStringList list = entries();
    promoteRecentTarget(list, target);
    setEntries(list);
    m_use.record(target, QDateTime::currentSecsSinceEpoch());
}

void RecentList::save()
{
    changed(); // "Re-Abrir" mirrors the list whether or not the file takes it
    saveRecentTargets(*m_file, entries(), [this](IniDocument &document) { m_use.write(document); });
}

void RecentList::clear()
{
    // What was opened how often goes with the list it ranks.
    m_use = UseHistory();
    setEntries({});
    save();
}

void RecentList::removeAt(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QString text = m_combo->isEditable() ? m_combo->currentText() : QString();
    m_model->removeRows(row, 1);
    if (m_combo->isEditable() && m_combo->currentText() != text)
        m_combo->setEditText(text);
    save();
}

// The text field keeps its text whatever happens to the list.
void RecentList::setEntries(const QStringList &list)
{
    const bool editable = m_combo->isEditable();
    const QString text = editable ? m_combo->currentText() : QString();
    m_model->setStringList(list);
    if (editable) {
        m_combo->setCurrentIndex(-1);
        m_combo->setEditText(text);
    }
    m_mirrorStale = true; // rebuilt when shown, or by the save that follows
    updateSubmenu();
}

void RecentList::changed()
{
    updateSubmenu();
    m_mirrorStale = true;
    if (m_shownBy == MenuShownBy::DBusHost)
        updateMirror();
}

// With no entries "Re-Abrir" is a plain item that does nothing when chosen,
// not a submenu that opens on nothing.
void RecentList::updateSubmenu()
{
    QAction *item = m_reopen->menuAction();
    QMenu *const wanted = m_model->rowCount() == 0 ? nullptr : m_reopen;
    if (item->menu() != wanted)
        item->setMenu(wanted);
}

MenuShownBy RecentList::captionsFor() const
{
    return m_ownPopups > 0 ? MenuShownBy::OwnPopup : m_shownBy;
}

void RecentList::updateMirror()
{
    if (!m_mirrorStale)
        return;
    m_mirrorStale = false;
    m_reopen->clear();
    const MenuShownBy shownBy = captionsFor();
    for (const QString &entry : entries()) {
        // An entry "-" is an item like any other: only addSeparator() makes a separator.
        QAction *item = m_reopen->addAction(reopenCaption(entry, shownBy));
        item->setData(entry);
    }
}

void RecentList::applyCaptions()
{
    const MenuShownBy shownBy = captionsFor();
    for (QAction *item : m_reopen->actions())
        item->setText(reopenCaption(item->data().toString(), shownBy));
}

void RecentList::setMenuShownBy(MenuShownBy shownBy)
{
    m_shownBy = shownBy;
    applyCaptions();
    if (m_shownBy == MenuShownBy::DBusHost) {
        updateMirror();
        // The menu's automatic access keys write "&" into captions as a
        // submenu opens, in our own popup's form; a host's copy must keep its own.
        // Connected last, this runs after them.
        connect(m_reopen, &QMenu::aboutToShow, this, &RecentList::keepHostCaptions,
                Qt::UniqueConnection);
    }
}

void RecentList::keepHostCaptions()
{
    if (captionsFor() == MenuShownBy::DBusHost)
        applyCaptions();
}

RecentList::OwnPopupCaptions::OwnPopupCaptions(RecentList &list) : m_list(list)
{
    if (++m_list.m_ownPopups == 1 && m_list.m_shownBy != MenuShownBy::OwnPopup)
        m_list.applyCaptions();
}

RecentList::OwnPopupCaptions::~OwnPopupCaptions()
{
    if (--m_list.m_ownPopups == 0 && m_list.m_shownBy != MenuShownBy::OwnPopup)
        m_list.applyCaptions();
}

void RecentList::attachTextField()
{
    if (m_listView || !m_combo->lineEdit())
        return;
    m_listView = m_combo->view();
    m_listView->installEventFilter(this);
}

bool RecentList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == m_listView) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QModelIndex current = m_combo->view()->currentIndex();
        if (key->key() == Qt::Key_Delete &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier && current.isValid()) {
            const int row = current.row();
            emit removalAsked(row);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quillfare
