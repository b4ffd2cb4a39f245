#include "targetcompleter.h"

#include "backgroundlister.h"
#include "completionsource.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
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
    m_model->setStringList(recentCompletions(text, m_recent(), Limit));
    if (needsListing(text)) {
        m_lister->request(text, Limit);
        emit offered(false);
    } else {
        m_lister->cancel();
        emit offered(true);
    }
}

void TargetCompleter::listed(const QString &text, const QStringList &found)
{
    // The user has typed on, or moved to a suggestion, since asking.
    if (text != m_typed || field()->text() != text)
        return;
    const QStringList recent = recentCompletions(text, m_recent(), Limit);
    m_model->setStringList(mergeCompletions(recent, found, Limit));
    if (field()->hasFocus() && m_model->rowCount() > 0)
        complete();
    emit offered(true);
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
