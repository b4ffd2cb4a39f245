#pragma once

// The completion list of the combo box's text field, as launchers offer it:
// while the user types, the Finder's rows (recent targets, installed
// applications, the catalogue's sites, and the folders, files and programs
// read for the text), each with its icon and what it is. Folders are read on a
// thread of their own and applications by the ApplicationIndex, so typing
// never waits for them. Rows are only offered: the field changes when the user
// moves to one (arrow keys, mouse); Enter runs what the field holds, and
// Escape closes the list and puts back what was typed. An application row
// moved to is remembered, so Enter starts that very entry.
//
// Above the ranked rows, while the field holds text: what Enter will do
// (enterrow.h, the open request's own decision), a calculation's result
// ("= 84", calculator/) and a keyword's search ("Search Wikipedia for
// “Tierra”", keywords/). The first row says what Enter does with the row
// moved to, too. Files anywhere in the home folder come from the desktop's
// file index (fileindex/), asked on a thread of its own as the folders are.

#include "finder.h"

#include <QCompleter>
#include <QPointer>

class QAbstractItemView;
class QLineEdit;

namespace quillfare {

class BackgroundLister;
class EnterRow;
class FileIndex;
class RecentDocuments;
class SuggestionModel;

class TargetCompleter : public QCompleter
{
    Q_OBJECT
public:
    static constexpr int Limit = Finder::Limit;

    TargetCompleter(Finder::Recent recent, QLineEdit *field);

    // The desktop entry of the application row the user moved to, while the
    // field still holds that row's text; empty otherwise.
    QString chosenApplication(const QString &fieldText) const;
    // The same for an application's action row: its action id.
    QString chosenAction(const QString &fieldText) const;

    SuggestionModel *suggestions() const { return m_model; }
    Finder &finder() { return m_finder; }
    FileIndex &fileIndex() { return *m_files; }

signals:
    // What is offered changed; `complete` once the folder or PATH listing and
    // the file index's rows for the field's text are in (or none was needed).
    void offered(bool complete);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update(const QString &text);
    void listed(const QString &text, const QStringList &found);
    void indexed(const QString &text, const QStringList &found, bool complete);
    void applicationsChanged();
    void offer(const QStringList &listed);
    QList<Suggestion> pinnedRows() const;
    void reoffer();
    void described(const QString &text, const QString &description);
    void calculated(const QString &text, const QString &result);
    void describeRowMovedTo(const QModelIndex &row);
    void widenList();
    QLineEdit *field() const;

    Finder m_finder;
    SuggestionModel *m_model;
    BackgroundLister *m_lister;
    EnterRow *m_enterRow;
    RecentDocuments *m_documents;
    FileIndex *m_files;
    QAbstractItemView *m_popup = nullptr;
    QPointer<QWidget> m_window; // the field's window
    bool m_offerWhenActive = false;
    QString m_typed;
    QStringList m_listed;  // the folder or PATH part of what is offered
    QStringList m_indexed; // the file index's part
    bool m_listingDone = true;
    bool m_indexDone = true;
    struct Answer
    {
        QString text; // what it answers
        QString answer;
    };
    Answer m_enter;       // what Enter does with the text typed
    Answer m_calculation; // its result
    struct Chosen
    {
        QString fieldText;
        QString desktopFile;
        QString action;
    } m_chosen;
};

} // namespace quillfare
