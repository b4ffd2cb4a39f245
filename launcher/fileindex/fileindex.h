#pragma once

// Files anywhere in the home folder, from the desktop's file index: plocate's
// database, where plocate is installed (its database is readable only through
// plocate itself). Asked on a thread of its own for the words of a typed text
// (locatequery.h), with a bound on what comes back and on how long it may
// take; names that no longer exist are dropped, folders end in "/". Rows come
// as plocate gives them; only the latest question counts, and a newer one
// ends the plocate still answering an older.

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace quillfare {

class FileIndex : public QObject
{
    Q_OBJECT
public:
    explicit FileIndex(QObject *parent = nullptr);
    ~FileIndex() override;

    // Whether `typed` is asked at all (locateWords).
    static bool asks(const QString &typed);

    // Asks for `typed`; found() follows, once or more, the last with `complete`.
    void request(const QString &typed);
    void cancel();

    // The databases asked (colon-separated) instead of plocate's own and
    // LOCATE_PATH's; the program plocate instead of the one on PATH.
    void setDatabases(const QString &databases);
    void setProgram(const QString &program);

signals:
    void found(const QString &typed, const QStringList &paths, bool complete);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

} // namespace quillfare
