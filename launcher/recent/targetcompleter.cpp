#include "targetcompleter.h"

#include "backgroundlister.h"
#include "completionsource.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>

namespace quillfare {

TargetCompleter::TargetCompleter(Entries recent, QLineEdit *field)
    : QCompleter(field), m_recent(std::move(recent)), m_model(new QStringListModel(this)),
      m_lister(new BackgroundLister(this))
{
    setModel(m_model);
    setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    setMaxVisibleItems(12);
    // Runs before the field asks us to show the popup for the edited text.
    connect(field, &QLineEdit::textEdited, this, &TargetCompleter::update);
    connect(m_lister, &BackgroundLister::listed, this, &TargetCompleter::listed);

    // The list marks the first suggestion current when it shows; nothing is
    // chosen until the user moves to one, and the first Down goes to the first.
    m_popup = popup();
    // Every row is one line in one font: the list need not measure each row
    // again whenever what it offers changes.
    if (auto *rows = qobject_cast<QListView *>(m_popup))
        rows->setUniformItemSizes(true);
    QItemSelectionModel *selection = m_popup->selectionModel();
    connect(selection, &QItemSelectionModel::currentChanged, this,
            [selection](const QModelIndex &current) {
                if (current.isValid() && !selection->isSelected(current))
                    selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            });
}

QLineEdit *TargetCompleter::field() const
{
    return static_cast<QLineEdit *>(parent());
}

QStringList TargetCompleter::completionsFor(const QString &text, const QStringList &recent,
                                            int limit)
{
    const QStringList fromRecent = recentCompletions(text, recent, limit);
    return mergeCompletions(fromRecent, listedCompletions(text, limit - int(fromRecent.size())),
                            limit);
}

void TargetCompleter::update(const QString &text)
{
    m_typed = text;
    m_fromRecent = recentCompletions(text, m_recent(), Limit);
    if (needsListing(text)) {
        m_lister->request(text, Limit);
        // Until the listing is in, the list keeps what it offered that still
        // fits the text, rather than emptying and showing again at every key.
        QStringList fitting;
        for (const QString &entry : std::as_const(m_listed)) {
            if (entry.startsWith(text) && entry != text)
                fitting.append(entry);
        }
        m_listed = fitting;
        offer(mergeCompletions(m_fromRecent, m_listed, Limit));
        emit offered(false);
    } else {
        m_lister->cancel();
        m_listed.clear();
        offer(m_fromRecent);
        emit offered(true);
    }
}

void TargetCompleter::listed(const QString &text, const QStringList &found)
{
    // The user has typed on, or moved to a suggestion, since asking.
    if (text != m_typed || field()->text() != text)
        return;
    m_listed = found;
    offer(mergeCompletions(m_fromRecent, m_listed, Limit));
    if (field()->hasFocus() && m_model->rowCount() > 0)
        complete();
    emit offered(true);
}

void TargetCompleter::offer(const QStringList &completions)
{
    // Resetting the model makes the list lay out and paint anew.
    if (m_model->stringList() != completions)
        m_model->setStringList(completions);
}

bool TargetCompleter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_popup && m_popup && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // What the field holds is what runs: the key goes on to the field
            // (and from it to the window's default button) as if no list were
            // shown, once the list has closed and given the keyboard back.
            m_popup->hide();
            QCoreApplication::postEvent(
                field(), new QKeyEvent(key->type(), key->key(), key->modifiers(), key->text(),
                                       key->isAutoRepeat(), ushort(key->count())));
            return true;
        }
        case Qt::Key_Escape:
            m_popup->hide();
            m_lister->cancel();
            if (field()->text() != m_typed)
                field()->setText(m_typed);
            return true;
        default:
            break;
        }
    }
    return QCompleter::eventFilter(watched, event);
}

} // namespace quillfare
