/*
 * Runs plocate for the newest typed text on a queue's thread and reports the rows through found().
 * A request is posted to the queue, which calls Asking::answer with a ticket; that starts the
 * process, parses its output piece by piece and sends growing lists, then a last one marked
 * complete. Settings from the caller cross to that thread under a mutex. An answer whose ticket
 * has gone stale stops early and sends no final list.
 */
#include "fileindex.h"

#include "common/diagnostics.h"
#include "common/platform/latestrequest.h"
#include "locatequery.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMetaObject>
#include <QProcess>
#include <QStandardPaths>

#include <mutex>
#include <optional>

namespace quillfare {
namespace {

// Rows that came in are handed on at most this often while plocate goes on.
constexpr qint64 partialEveryMs = 50;

using Queue = common::LatestRequest<QString>;

// What the thread asks plocate with, and for whom. Held by the thread's
// answering function, so it lives as long as the thread does.
struct Asking
{
    std::mutex mutex;                 // for what the caller sets
    std::optional<QString> databases; // set by the caller
    QString program;                  // set by the caller, else found once
    FileIndex *receiver = nullptr;    // reached only through a current ticket

    // The call is queued, so found() is emitted in the receiver's thread, and the text and list
    // are captured by value because they must outlast this function. Qt drops the queued call if
    // the receiver is destroyed first.
    void deliver(const QString &typed, const Queue::Ticket &ticket, const QStringList &paths,
                 bool complete)
    {
        ticket.deliver([&] {
            FileIndex *to = receiver;
            QMetaObject::invokeMethod(
                to, [to, typed, paths, complete] { emit to->found(typed, paths, complete); },
                Qt::QueuedConnection);
        });
    }

    void answer(const QString &typed, const Queue::Ticket &ticket)
    {
        const auto stale = [&ticket] { return ticket.stale(); };
        std::optional<QString> asked;
        QString locate;
        {
            std::lock_guard lock(mutex);
            // A failed lookup leaves this empty, so the next question looks again.
            if (program.isEmpty())
                program = QStandardPaths::findExecutable(QStringLiteral("plocate"));
            locate = program;
            asked = databases;
        }
        // Unset means look for databases now; an empty string counts as set and leaves the choice
        // to plocate.
        if (!asked)
            asked = locateDatabases();
        const QStringList words = locateWords(typed);
        if (locate.isEmpty() || !asked || words.isEmpty()) {
            // With nothing to ask, a complete but empty answer still goes out, so the receiver is
            // not left waiting.
            deliver(typed, ticket, {}, true);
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
            deliver(typed, ticket, {}, true);
            return;
        }
        QByteArray unread;
        qsizetype total = 0;
        QStringList paths;
        qint64 handedOn = 0;
        bool ended = false;
        while (!ended && !stale()) {
            // False means either 20 ms without data or the end of the process, so the state
            // decides. After the end the body still runs once, to take the bytes left in the
            // buffer.
            if (!process.waitForReadyRead(20))
                ended = process.state() == QProcess::NotRunning;
            const QByteArray bytes = process.read(maxLocateOutput - total);
            total += bytes.size();
            unread += bytes;
            qsizetype used = 0;
            const QStringList named = locatedPaths(unread, home, &used);
            // A path cut off by the read stays for the next pass: with home /home/u, "/home/u/a",
            // a NUL and "/home/u/b" use up 10 bytes, and "/home/u/b" waits for its own NUL.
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
            // Partial lists repeat all rows so far. After one sent at 60 ms, rows found at 90 ms
            // wait for a pass that adds more at 110 ms or later, or for the final list.
            if (!ended && paths.size() > before && time.elapsed() - handedOn >= partialEveryMs) {
                handedOn = time.elapsed();
                deliver(typed, ticket, paths, false);
            }
        }
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(1000);
        }
        // Complete means that no more rows follow, not that every match is listed: an answer cut
        // short by a bound ends here too.
        if (!stale())
            deliver(typed, ticket, paths, true);
    }
};

} // namespace

struct FileIndex::Shared
{
    std::shared_ptr<Asking> asking = std::make_shared<Asking>();
    std::shared_ptr<Queue> queue;
};

FileIndex::FileIndex(QObject *parent) : QObject(parent), m_shared(std::make_shared<Shared>())
{
    // Set before the queue exists, so its thread cannot meet a null receiver.
    m_shared->asking->receiver = this;
    // Never joined: one still waiting on plocate is left behind at the end.
    m_shared->queue =
        Queue::make([asking = m_shared->asking](const QString &typed, const Queue::Ticket &ticket) {
            asking->answer(typed, ticket);
        });
}

FileIndex::~FileIndex()
{
    m_shared->queue->close();
}

bool FileIndex::asks(const QString &typed)
{
    return !locateWords(typed).isEmpty();
}

void FileIndex::request(const QString &typed)
{
    m_shared->queue->post(typed);
}

void FileIndex::cancel()
{
    m_shared->queue->cancel();
}

void FileIndex::setDatabases(const QString &databases)
{
    // An answer that has already copied its settings is not affected.
    std::lock_guard lock(m_shared->asking->mutex);
    m_shared->asking->databases = databases;
}

void FileIndex::setProgram(const QString &program)
{
    std::lock_guard lock(m_shared->asking->mutex);
    m_shared->asking->program = program;
}

} // namespace quillfare
