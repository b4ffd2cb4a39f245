#pragma once

// Completions for the combo box's text field while the user types, as the
// Windows Run dialog offers them: recent targets that begin with the text, then
// the folders and files under a typed path. They are only offered: the field
// changes when the user picks one, and Execute sends exactly what it holds.

#include <QCompleter>
#include <QStringList>

#include <functional>

class QLineEdit;
class QStringListModel;

namespace quillfare {

class TargetCompleter : public QCompleter
{
    Q_OBJECT
public:
    using Entries = std::function<QStringList()>;

    TargetCompleter(Entries recent, QLineEdit *field);

    // What is offered for `text`: recent entries that begin with it when case
    // is ignored, in list order; then, for an absolute path, the entries of the
    // folder it names that begin with its last part (folders end in "/"; hidden
    // ones only once a "." is typed). At most `limit`, none twice.
    static QStringList completionsFor(const QString &text, const QStringList &recent,
                                      int limit = 100);

private:
    void update(const QString &text);

    Entries m_recent;
    QStringListModel *m_model;
};

} // namespace quillfare
