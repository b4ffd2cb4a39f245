#include "targetcompleter.h"

#include "applications/applicationindex.h"
#include "calculator/calculator.h"
#include "enterrow.h"
#include "fileindex/fileindex.h"
#include "keywords/searchkeywords.h"
#include "recent/backgroundlister.h"
#include "recent/completionsource.h"
#include "recent/recentdocuments.h"
#include "suggestiondelegate.h"
#include "suggestionmodel.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QTimer>

namespace quillfare {

TargetCompleter::TargetCompleter(Finder::Recent recent, QLineEdit *field)
    : QCompleter(field), m_finder(std::move(recent)), m_model(new SuggestionModel(this)),
      m_lister(new BackgroundLister(this)), m_enterRow(new EnterRow(this)),
      m_documents(new RecentDocuments(this)), m_files(new FileIndex(this))
{
    setModel(m_model);
    setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    setMaxVisibleItems(12);
    // Runs before the field asks us to show the popup for the edited text.
    connect(field, &QLineEdit::textEdited, this, &TargetCompleter::update);
    connect(m_lister, &BackgroundLister::listed, this, &TargetCompleter::listed);
    connect(m_files, &FileIndex::found, this, &TargetCompleter::indexed);
    connect(m_enterRow, &EnterRow::described, this, &TargetCompleter::described);
    connect(m_documents, &RecentDocuments::changed, this, [this] {
        m_finder.setDocuments(m_documents->documents());
        reoffer();
    });
    // Made here, on the window's thread; the library is loaded when the
    // window first shows (TfrmMain).
    connect(&Calculator::instance(), &Calculator::answered, this, &TargetCompleter::calculated);

    // The installed applications are read now, off this thread, and again
    // whenever they change.
    ApplicationIndex &index = ApplicationIndex::instance();
    m_finder.setApplications(index.list());
    connect(&index, &ApplicationIndex::changed, this, &TargetCompleter::applicationsChanged);
    index.start();
    // The recent list and the sites are made ready to match once the window
    // is up and idle, before the first key rather than at it.
    QTimer::singleShot(0, this, [this] {
        m_finder.prepare();
        // So is the list itself: its window and the kinds' icons from the theme.
        m_popup->ensurePolished();
        m_popup->winId();
        m_model->warmIcons(QSize(16, 16));
    });

    m_window = field->window();
    m_window->installEventFilter(this);

    // The list marks the first suggestion current when it shows; nothing is
    // chosen until the user moves to one, and the first Down goes to the first.
    m_popup = popup();
    m_popup->setItemDelegate(new SuggestionDelegate(m_popup));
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
    // The row moved to, for Enter: an application row starts its own entry.
    const auto choose = [this](const QModelIndex &row) {
        m_chosen = {row.data(Qt::EditRole).toString(),
                    row.data(SuggestionModel::DesktopFileRole).toString(),
                    row.data(SuggestionModel::ActionRole).toString()};
    };
    connect(this, qOverload<const QModelIndex &>(&QCompleter::highlighted), this, choose);
    connect(this, qOverload<const QModelIndex &>(&QCompleter::highlighted), this,
            &TargetCompleter::describeRowMovedTo);
    connect(this, qOverload<const QModelIndex &>(&QCompleter::activated), this, choose);
}

QLineEdit *TargetCompleter::field() const
{
    return static_cast<QLineEdit *>(parent());
}

QString TargetCompleter::chosenApplication(const QString &fieldText) const
{
    return fieldText == m_chosen.fieldText ? m_chosen.desktopFile : QString();
}

QString TargetCompleter::chosenAction(const QString &fieldText) const
{
    return fieldText == m_chosen.fieldText ? m_chosen.action : QString();
}

void TargetCompleter::update(const QString &text)
{
    m_typed = text;
    m_chosen = {};
    // Keys handed over before the window is up (the shortcut's): the list
    // waits until the window has the keyboard, so that it opens under the
    // field and takes no keyboard of its own meanwhile.
    if (!field()->window()->isActiveWindow()) {
        m_lister->cancel();
        m_enterRow->cancel();
        m_files->cancel();
        m_listed.clear();
        m_indexed.clear();
        m_model->setRows({});
        m_offerWhenActive = true;
        return;
    }
    if (text.trimmed().isEmpty()) {
        m_enterRow->cancel();
    } else {
        m_enterRow->request(text);
        Calculator::instance().request(text);
    }
    m_indexDone = !FileIndex::asks(text);
    if (!m_indexDone) {
        m_files->request(text);
        // Until its answer is in, what it found that still fits is kept.
        const QString folded = text.trimmed();
        QStringList fitting;
        for (const QString &path : std::as_const(m_indexed)) {
            if (path.contains(folded, Qt::CaseInsensitive))
                fitting.append(path);
        }
        m_indexed = fitting;
    } else {
        m_files->cancel();
        m_indexed.clear();
    }
    m_listingDone = !needsListing(text);
    if (!m_listingDone) {
        m_lister->request(text, Limit);
        // Until the listing is in, the list keeps what it offered that still
        // fits the text, rather than emptying and showing again at every key.
        QStringList fitting;
        for (const QString &entry : std::as_const(m_listed)) {
            if (entry.startsWith(text) && entry != text)
                fitting.append(entry);
        }
        m_listed = fitting;
        offer(m_listed);
        emit offered(false);
    } else {
        m_lister->cancel();
        m_listed.clear();
        offer(m_listed);
        emit offered(m_indexDone);
    }
}

void TargetCompleter::listed(const QString &text, const QStringList &found)
{
    // The user has typed on, or moved to a suggestion, since asking.
    if (text != m_typed || field()->text() != text)
        return;
    m_listed = found;
    m_listingDone = true;
    offer(m_listed);
    if (field()->hasFocus() && m_model->rowCount() > 0)
        complete();
    emit offered(m_indexDone);
}

void TargetCompleter::indexed(const QString &text, const QStringList &found, bool complete)
{
    if (text != m_typed || field()->text() != text)
        return;
    m_indexed = found;
    m_indexDone = complete;
    offer(m_listed);
    if (field()->hasFocus() && m_model->rowCount() > 0)
        QCompleter::complete();
    emit offered(m_listingDone && m_indexDone);
}

void TargetCompleter::applicationsChanged()
{
    m_finder.setApplications(ApplicationIndex::instance().list());
    // Offered anew for the text as typed, unless the user has moved to a row.
    if (!m_typed.isEmpty() && field()->text() == m_typed) {
        offer(m_listed);
        if (field()->hasFocus() && m_model->rowCount() > 0 && !m_popup->isVisible())
            complete();
    }
}

void TargetCompleter::offer(const QStringList &listed)
{
    const QList<Suggestion> pinned = pinnedRows();
    m_model->setRows(pinned +
                     m_finder.suggest(m_typed, listed, Limit - int(pinned.size()), m_indexed));
}

QList<Suggestion> TargetCompleter::pinnedRows() const
{
    QList<Suggestion> pinned;
    if (m_typed.trimmed().isEmpty())
        return pinned;
    // Moving to one of these keeps the text as typed, which Enter then runs.
    const auto row = [this](Suggestion::Kind kind, const QString &title, const QString &detail) {
        Suggestion s;
        s.kind = kind;
        s.title = title;
        s.detail = detail;
        s.fieldText = m_typed;
        return s;
    };
    if (m_enter.text == m_typed && !m_enter.answer.isEmpty())
        pinned.append(row(Suggestion::Kind::Enter, m_enter.answer, QString()));
    if (m_calculation.text == m_typed && !m_calculation.answer.isEmpty()) {
        pinned.append(row(Suggestion::Kind::Calculation, QLatin1String("= ") + m_calculation.answer,
                          QStringLiteral("Calculator")));
    }
    if (const std::optional<KeywordSearch> search = SearchKeywords::instance().searchFor(m_typed)) {
        pinned.append(row(
            Suggestion::Kind::Search,
            QStringLiteral("Search %1 for \u201c%2\u201d").arg(search->keyword.name, search->words),
            QStringLiteral("Search")));
    }
    return pinned;
}

// An answer came in for the text as typed: offered anew, unless the user has
// moved to a row meanwhile.
void TargetCompleter::reoffer()
{
    if (m_typed.isEmpty() || field()->text() != m_typed)
        return;
    offer(m_listed);
    // Shown anew also when up: the list takes the height its rows now need.
    if (field()->hasFocus() && m_model->rowCount() > 0)
        complete();
}

void TargetCompleter::described(const QString &text, const QString &description)
{
    if (text == m_typed) {
        m_enter = {text, description};
        reoffer();
    } else if (text == field()->text() && !m_model->rows().isEmpty() &&
               m_model->rows().first().kind == Suggestion::Kind::Enter) {
        m_model->setTitle(0, description); // for the row moved to
    }
}

void TargetCompleter::calculated(const QString &text, const QString &result)
{
    if (text != m_typed)
        return;
    m_calculation = {text, result};
    reoffer();
}

// The first row says what Enter does with the row moved to.
void TargetCompleter::describeRowMovedTo(const QModelIndex &row)
{
    if (m_model->rows().isEmpty() || m_model->rows().first().kind != Suggestion::Kind::Enter)
        return;
    const auto kind = Suggestion::Kind(row.data(SuggestionModel::KindRole).toInt());
    switch (kind) {
    case Suggestion::Kind::Application:
    case Suggestion::Kind::Action:
        m_model->setTitle(0, QLatin1String("Enter: start ") + row.data().toString());
        break;
    case Suggestion::Kind::Enter:
    case Suggestion::Kind::Calculation:
    case Suggestion::Kind::Search:
        m_model->setTitle(0, m_enter.answer);
        break;
    default:
        m_enterRow->request(row.data(Qt::EditRole).toString());
        break;
    }
}

// The list is wider than the field, so a row has room for what it is; it
// stays on the field's screen.
void TargetCompleter::widenList()
{
    const QFontMetrics metrics(m_popup->font());
    const int wanted = std::max(field()->width(), metrics.averageCharWidth() * 72);
    QRect geometry = m_popup->geometry();
    if (geometry.width() >= wanted)
        return;
    geometry.setWidth(wanted);
    if (const QScreen *screen = field()->screen()) {
        const QRect room = screen->availableGeometry();
        if (geometry.right() > room.right())
            geometry.moveRight(room.right());
        if (geometry.left() < room.left())
            geometry.moveLeft(room.left());
    }
    m_popup->setGeometry(geometry);
}

bool TargetCompleter::eventFilter(QObject *watched, QEvent *event)
{
    // Other programs' recent documents are read from the first showing on.
    if (watched == m_window && event->type() == QEvent::Show)
        m_documents->start();
    if (watched == m_window && event->type() == QEvent::WindowActivate && m_offerWhenActive) {
        m_offerWhenActive = false;
        // After the window's own handling of its activation.
        QTimer::singleShot(0, this, [this] {
            if (m_typed.isEmpty() || field()->text() != m_typed)
                return;
            update(m_typed);
            if (field()->hasFocus() && m_model->rowCount() > 0)
                complete();
        });
    }
    // QCompleter sizes the list to the field at each showing and each key.
    if (watched == m_popup && m_popup &&
        (event->type() == QEvent::Show || event->type() == QEvent::Resize))
        widenList();
    if (watched == m_popup && m_popup && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Down:
            // The first Down goes to the first row that can be chosen, past
            // the one that says what Enter will do.
            if (!m_popup->currentIndex().isValid()) {
                const QAbstractItemModel *rows = m_popup->model();
                for (int row = 0; row < rows->rowCount(); ++row) {
                    const QModelIndex index = rows->index(row, 0);
                    if (index.flags() & Qt::ItemIsSelectable) {
                        m_popup->setCurrentIndex(index);
                        return true;
                    }
                }
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // What the field holds is what runs: the key goes on to the field
            // (and from it to the window, which runs it) as if no list were
            // shown, once the list has closed and given the keyboard back.
            m_popup->hide();
            auto *again = new QKeyEvent(key->type(), key->key(), key->modifiers(), key->text(),
                                        key->isAutoRepeat(), ushort(key->count()));
            again->setTimestamp(key->timestamp());
            QCoreApplication::postEvent(field(), again);
            return true;
        }
        case Qt::Key_Escape:
            m_popup->hide();
            m_lister->cancel();
            m_files->cancel();
            if (field()->text() != m_typed)
                field()->setText(m_typed);
            m_chosen = {};
            if (!m_model->rows().isEmpty() &&
                m_model->rows().first().kind == Suggestion::Kind::Enter)
                m_model->setTitle(0, m_enter.answer);
            return true;
        default:
            break;
        }
    }
    return QCompleter::eventFilter(watched, event);
}

} // namespace quillfare
