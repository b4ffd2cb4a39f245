#include "fileindex.h"

#include "common/diagnostics.h"
#include "common/platform/backgroundthread.h"
#include "locatequery.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMetaObject>
#include <QProcess>
#include <QStandardPaths>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace quillfare {
namespace {

// Rows that came in are handed on at most this often while plocate goes on.
constexpr qint64 partialEveryMs = 50;

} // namespace

struct FileIndex::Shared
{
    struct Request
    {
        QString typed;
        quint64 generation;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::optional<Request> pending;
    std::atomic<quint64> generation{0};
    FileIndex *receiver = nullptr; // null once the index is gone
    bool running = false;
    std::optional<QString> databases; // set by the caller
    QString program;                  // set by the caller, else found once

    void deliver(const Request &request, const QStringList &paths, bool complete)
    {
        std::lock_guard lock(mutex);
        if (!receiver || generation.load() != request.generation)
            return;
        FileIndex *to = receiver;
        QMetaObject::invokeMethod(
            to,
            [to, typed = request.typed, paths, complete] {
                emit to->found(typed, paths, complete);
            },
            Qt::QueuedConnection);
    }

    void answer(const Request &request)
    {
        const auto stale = [&] { return generation.load() != request.generation; };
        std::optional<QString> asked;
        QString locate;
        {
            std::lock_guard lock(mutex);
            if (program.isEmpty())
                program = QStandardPaths::findExecutable(QStringLiteral("plocate"));
            locate = program;
            asked = databases;
        }
        if (!asked)
            asked = locateDatabases();
        const QStringList words = locateWords(request.typed);
        if (locate.isEmpty() || !asked || words.isEmpty()) {
            deliver(request, {}, true);
            return;
        }
        const QString home = QDir::homePath();
        QProcess process;
        process.setProgram(locate);
        process.setArguments(locateArguments(words, home, *asked));
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer time;
        time.start();
        process.start(QIODevice::ReadOnly);
        if (!process.waitForStarted(locateTimeLimitMs)) {
            qCDebug(common::lcSearch)
                << "the file index could not be asked:" << process.errorString();
            deliver(request, {}, true);
            return;
        }
        QByteArray unread;
        qsizetype total = 0;
        QStringList paths;
        qint64 handedOn = 0;
        bool ended = false;
        while (!ended && !stale()) {
            if (!process.waitForReadyRead(20))
                ended = process.state() == QProcess::NotRunning;
            const QByteArray bytes = process.read(maxLocateOutput - total);
            total += bytes.size();
            unread += bytes;
            qsizetype used = 0;
            const QStringList named = locatedPaths(unread, home, &used);
            unread.remove(0, used);
            const qsizetype before = paths.size();
            for (const QString &path : named) {
                if (stale() || paths.size() >= maxIndexedFiles)
                    break;
                // The database is as old as its last update: only what is there now.
                const QFileInfo info(path);
                if (info.exists())
                    paths.append(info.isDir() ? path + u'/' : path);
            }
            const bool bounded = total >= maxLocateOutput || paths.size() >= maxIndexedFiles ||
                                 time.elapsed() >= locateTimeLimitMs;
            if (bounded)
                break;
            if (!ended && paths.size() > before && time.elapsed() - handedOn >= partialEveryMs) {
                handedOn = time.elapsed();
                deliver(request, paths, false);
            }
        }
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(1000);
        }
        if (!stale())
            deliver(request, paths, true);
    }

    static void work(const std::shared_ptr<Shared> &shared)
    {
        common::giveWayToWindowThread();
        for (;;) {
            Request request;
            {
                std::unique_lock lock(shared->mutex);
                shared->wake.wait(lock, [&] { return shared->pending || !shared->receiver; });
                if (!shared->receiver)
                    return;
                request = std::move(*shared->pending);
                shared->pending.reset();
            }
            shared->answer(request);
        }
    }
};

FileIndex::FileIndex(QObject *parent) : QObject(parent), m_shared(std::make_shared<Shared>())
{
    m_shared->receiver = this;
}

FileIndex::~FileIndex()
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->receiver = nullptr;
    ++m_shared->generation;
    m_shared->wake.notify_all();
}

bool FileIndex::asks(const QString &typed)
{
    return !locateWords(typed).isEmpty();
}

void FileIndex::request(const QString &typed)
{
    std::lock_guard lock(m_shared->mutex);
    const quint64 generation = ++m_shared->generation;
    m_shared->pending = Shared::Request{typed, generation};
    if (!m_shared->running) {
        m_shared->running = true;
        // Never joined: one still waiting on plocate is left behind at the end.
        std::thread(&Shared::work, m_shared).detach();
    }
    m_shared->wake.notify_all();
}

void FileIndex::cancel()
{
    std::lock_guard lock(m_shared->mutex);
    ++m_shared->generation;
    m_shared->pending.reset();
}

void FileIndex::setDatabases(const QString &databases)
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->databases = databases;
}

void FileIndex::setProgram(const QString &program)
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->program = program;
}

} // namespace quillfare
