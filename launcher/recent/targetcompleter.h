#pragma once

// Completions for the combo box's text field while the user types, as run
// dialogs offer them: recent targets that begin with the text, then the folders
// and files under a typed path ("~" for the home folder) or the programs on
// PATH for a bare word. Folders are read on a thread of their own, so typing
// never waits for them. They are only offered: the field changes when the user
// moves to one (arrow keys, mouse); Enter runs what the field holds, and Escape
// closes the list and puts back what was typed.

#include <QCompleter>
#include <QStringList>

#include <functional>

class QAbstractItemView;
class QLineEdit;
class QStringListModel;

namespace quillfare {

class BackgroundLister;

class TargetCompleter : public QCompleter
{
    Q_OBJECT
public:
    using Entries = std::function<QStringList()>;
    static constexpr int Limit = 100;

    TargetCompleter(Entries recent, QLineEdit *field);

    // Everything offered for `text`, read at once: recentCompletions(), then
    // listedCompletions() (completionsource.h). At most `limit`, none twice.
    static QStringList completionsFor(const QString &text, const QStringList &recent,
                                      int limit = Limit);

signals:
    // What is offered changed; `complete` once the folder or PATH listing for
    // the field's text is in (or none was needed).
    void offered(bool complete);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update(const QString &text);
    void listed(const QString &text, const QStringList &found);
    void offer(const QStringList &completions);
    QLineEdit *field() const;

    Entries m_recent;
    QStringListModel *m_model;
    BackgroundLister *m_lister;
    QAbstractItemView *m_popup = nullptr;
    QString m_typed;
    QStringList m_fromRecent; // for m_typed
    QStringList m_listed;     // the folder or PATH part of what is offered
};

} // namespace quillfare
