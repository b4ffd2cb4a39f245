#pragma once

// Documents other programs opened lately, from the desktop's
// $XDG_DATA_HOME/recently-used.xbel as GTK programs (and others) write it.
// Read on a thread of its own and again whenever it changes (the folder is
// watched: GTK replaces the file rather than writing into it). The file is
// anyone's program's: it is read by the outside-file rules within a size,
// at most maxRecentDocuments of its newest local files are kept, and a
// truncated or broken file gives what stands before the break.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QFileSystemWatcher;
class QTimer;

namespace quillfare {

inline constexpr qint64 maxRecentDocumentsFileSize = qint64(16) << 20;
inline constexpr int maxRecentDocuments = 1000;

struct RecentDocument
{
    QString path;
    QString folded;     // the path folded (common/textfold.h), for matching
    QString foldedName; // its last part folded
    qint64 when = 0;    // last modified or visited, seconds since 1970
};

using RecentDocumentList = std::vector<RecentDocument>;

// The local files of an xbel document, newest first, at most `limit`.
RecentDocumentList parseRecentDocuments(const QByteArray &xbel, int limit = maxRecentDocuments);

class RecentDocuments : public QObject
{
    Q_OBJECT
public:
    explicit RecentDocuments(QObject *parent = nullptr);
    ~RecentDocuments() override;

    // Reads the file and watches its folder from now on; once.
    void start();
    std::shared_ptr<const RecentDocumentList> documents() const { return m_documents; }
    static QString filePath();

signals:
    void changed();

private:
    void readSoon();
    void received(std::shared_ptr<const RecentDocumentList> documents);

    std::shared_ptr<const RecentDocumentList> m_documents;
    QFileSystemWatcher *m_watcher = nullptr;
    QTimer *m_soon = nullptr;
};

} // namespace quillfare
