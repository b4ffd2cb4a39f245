#include "recentdocuments.h"

#include "common/files/outsidefile.h"
#include "common/textfold.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileSystemWatcher>
#include <QMetaObject>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <thread>

namespace quillfare {
namespace {

qint64 secondsOf(QStringView stamp)
{
    const QDateTime when = QDateTime::fromString(stamp.toString(), Qt::ISODateWithMs);
    return when.isValid() ? when.toSecsSinceEpoch() : 0;
}

} // namespace

RecentDocumentList parseRecentDocuments(const QByteArray &xbel, int limit)
{
    RecentDocumentList found;
    QXmlStreamReader reader(xbel);
    while (!reader.atEnd() && !reader.hasError()) {
        if (reader.readNext() != QXmlStreamReader::StartElement ||
            reader.name() != QLatin1String("bookmark"))
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        const QUrl url(attributes.value(QLatin1String("href")).toString());
        if (!url.isValid() || !url.isLocalFile())
            continue;
        RecentDocument document;
        document.path = url.toLocalFile();
        // "file:notes.txt" is a local file too, but of no folder we know: it
        // would be opened from wherever the launcher happens to run.
        if (!document.path.startsWith(u'/') || document.path.size() > 4096)
            continue;
        document.when = std::max(secondsOf(attributes.value(QLatin1String("modified"))),
                                 secondsOf(attributes.value(QLatin1String("visited"))));
        found.push_back(std::move(document));
        // A file of millions of entries is not all kept while it is read.
        if (found.size() > size_t(limit) * 4) {
            std::sort(found.begin(), found.end(),
                      [](const auto &a, const auto &b) { return a.when > b.when; });
            found.resize(size_t(limit));
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto &a, const auto &b) { return a.when > b.when; });
    if (found.size() > size_t(limit))
        found.resize(size_t(limit));
    for (RecentDocument &document : found) {
        document.folded = common::foldText(document.path);
        document.foldedName = document.folded.mid(document.folded.lastIndexOf(u'/') + 1);
    }
    return found;
}

RecentDocuments::RecentDocuments(QObject *parent)
    : QObject(parent), m_documents(std::make_shared<const RecentDocumentList>())
{
}

RecentDocuments::~RecentDocuments() = default;

QString RecentDocuments::filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QLatin1String("/recently-used.xbel");
}

void RecentDocuments::start()
{
    if (m_watcher)
        return;
    m_watcher = new QFileSystemWatcher(this);
    m_soon = new QTimer(this);
    m_soon->setSingleShot(true);
    m_soon->setInterval(100); // a program saving writes, then renames
    connect(m_soon, &QTimer::timeout, this, &RecentDocuments::readSoon);
    const QString folder = QFileInfo(filePath()).path();
    m_watcher->addPath(folder);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_soon, qOverload<>(&QTimer::start));
    readSoon();
}

void RecentDocuments::readSoon()
{
    const QString path = filePath();
    QPointer<RecentDocuments> self(this);
    std::thread([path, self] {
        QByteArray bytes;
        RecentDocumentList documents;
        if (common::readOutsideFile(path, maxRecentDocumentsFileSize, bytes) ==
            common::FileReadError::None)
            documents = parseRecentDocuments(bytes);
        auto list = std::make_shared<const RecentDocumentList>(std::move(documents));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, list] {
                if (self)
                    self->received(list);
            },
            Qt::QueuedConnection);
    }).detach();
}

void RecentDocuments::received(std::shared_ptr<const RecentDocumentList> documents)
{
    m_documents = std::move(documents);
    emit changed();
}

} // namespace quillfare
