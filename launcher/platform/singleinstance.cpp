/*
 * Keeps one running copy per settings file. A lock file decides who runs, and a socket beside it
 * only carries the request to show the window. start() either takes the lock or asks its holder
 * through askToShow(), and listen() opens the socket once the lock is held. Each accepted
 * connection becomes a Caller, which reads one line, emits showRequested and answers. The socket
 * path belongs to whoever holds the lock, so the lock must be taken first and released last.
 */
#include "singleinstance.h"

#include "stderrnote.h"

#include "common/diagnostics.h"
#include "common/platform/systemerror.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace quillfare {
namespace {

using Clock = std::chrono::steady_clock;

// A folder of ours that nobody else can enter, and not a link to one.
bool privateFolder(const QByteArray &path)
{
    struct stat info
    {
    };
    // lstat() judges the name itself, so a link fails the folder test. Mode 0700 leaves nothing
    // under the 077 mask, while 0750 leaves 050 and is refused.
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// Names the copy by its settings file, wherever the path to it goes through links.
QString keyFor(const QString &settingsPath)
{
    const QFileInfo info(settingsPath);
    // Only the folder is resolved, so the key is the same whether or not the settings file exists
    // yet. The canonical path is empty for a missing folder, and the plain absolute path then
    // serves.
    QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        folder = info.absolutePath();
    const QByteArray id = (folder + u'/' + info.fileName()).toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(id, QCryptographicHash::Sha256).toHex().left(16));
}

bool socketAddress(const QString &path, sockaddr_un &address)
{
    const QByteArray name = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    // Equal length is refused too, because the terminating zero needs a byte: where sun_path holds
    // 108 bytes, a name may have 107.
    if (name.isEmpty() || name.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    std::memcpy(address.sun_path, name.constData(), name.size());
    return true;
}

// Tokens are short printable words; anything else is not handed on.
QByteArray usableToken(const QByteArray &token)
{
    if (token.isEmpty() || token.size() > 1024)
        return QByteArray();
    for (const char c : token) {
        // Spaces and newlines fail here, so a token cannot break the one-line request. Bytes above
        // 127 fail whether char is signed (below the space) or unsigned (above '~').
        if (c <= ' ' || c > '~')
            return QByteArray();
    }
    return token;
}

// One later start talking to the running copy: it says "show [token]" and is
// answered "shown" once the window is up. One that says nothing is dropped.
class Caller : public QObject
{
public:
    // Takes ownership of fd. Being a child of the instance, a caller still waiting is deleted by
    // stopAnswering().
    Caller(int fd, SingleInstance *instance)
        : QObject(instance), m_fd(fd), m_notifier(fd, QSocketNotifier::Read, this)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this, instance] {
            char chunk[256];
            const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                return;
            if (n > 0)
                m_request.append(chunk, n);
            const qsizetype end = m_request.indexOf('\n');
            // Reading goes on until a newline, the peer's close, an error or 2048 bytes. A request
            // with the longest token, 1024 bytes, fits well within that.
            if (end < 0 && n > 0 && m_request.size() < 2048)
                return; // more to come
            // Input arriving while the window is being shown must not enter this handler a second
            // time.
            m_notifier.setEnabled(false);
            // Showing the window may run a modal box's loop; no timeout may
            // delete this caller under it.
            m_timeout.stop();
            if (const auto token = parseShowRequest(
                    QByteArrayView(m_request).first(end < 0 ? m_request.size() : end))) {
                // The answer follows the emit, so directly connected slots have finished before
                // the other start is told "shown".
                emit instance->showRequested(*token);
                static const char shown[] = "shown\n";
                (void)::send(m_fd, shown, sizeof shown - 1, MSG_NOSIGNAL);
            }
            // Deferred, because this code runs inside a signal of the caller's own notifier.
            deleteLater();
        });
        m_timeout.setSingleShot(true);
        connect(&m_timeout, &QTimer::timeout, this, &QObject::deleteLater);
        // Started once and not renewed by partial input, so the limit covers the whole request.
        m_timeout.start(std::chrono::seconds(5));
    }
    ~Caller() override { ::close(m_fd); }

private:
    int m_fd;
    QSocketNotifier m_notifier;
    QTimer m_timeout;
    QByteArray m_request;
};

} // namespace

// "show" and "show abc" both ask for the window, the first with an empty token. An unusable token,
// as in "show a b", is dropped but the request still counts; any other line gives no value.
std::optional<QByteArray> parseShowRequest(QByteArrayView line)
{
    if (line == "show")
        return QByteArray();
    if (line.startsWith("show "))
        return usableToken(line.sliced(5).toByteArray());
    return std::nullopt;
}

QString privateRuntimeFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && privateFolder(runtime))
        return QFile::decodeName(runtime);
    const QByteArray fallback = "/tmp/quillfare-" + QByteArray::number(::geteuid());
    // An existing name is accepted here only for the check below, which refuses it if it is a
    // link, another user's or open to others.
    if (::mkdir(fallback.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    return privateFolder(fallback) ? QFile::decodeName(fallback) : QString();
}

QByteArray startActivationToken()
{
    const QByteArray wayland = usableToken(qgetenv("XDG_ACTIVATION_TOKEN"));
    return wayland.isEmpty() ? usableToken(qgetenv("DESKTOP_STARTUP_ID")) : wayland;
}

SingleInstance::SingleInstance(const QString &settingsPath, const QString &folder, QObject *parent)
    : QObject(parent)
{
    // With no folder both paths stay empty, which start() reports as running unguarded.
    const QString dir = folder.isEmpty() ? privateRuntimeFolder() : folder;
    if (!dir.isEmpty()) {
        const QString base = dir + QLatin1String("/Quillfare-") + keyFor(settingsPath);
        m_lockPath = base + QLatin1String(".lock");
        m_socketPath = base + QLatin1String(".socket");
    }
}

SingleInstance::~SingleInstance()
{
    stopAnswering();
    // Closing gives up the lock. The lock file stays on disk: if it were removed, two copies could
    // each lock a different file under the same name.
    if (m_lock >= 0)
        ::close(m_lock);
}

void SingleInstance::stopAnswering()
{
    // The notifier goes before the descriptor it watches is closed.
    delete m_accept;
    m_accept = nullptr;
    qDeleteAll(findChildren<QObject *>(Qt::FindDirectChildrenOnly)); // callers half-way
    if (m_server >= 0) {
        ::close(m_server);
        m_server = -1;
        // Still ours: the lock, released after this, keeps any other copy out until then.
        ::unlink(QFile::encodeName(m_socketPath).constData());
    }
}

SingleInstance::Outcome SingleInstance::start(const QByteArray &token,
                                              std::chrono::milliseconds patience)
{
    // Failing to set up the lock does not stop the launcher: it runs anyway, but without the lock
    // listen() opens no socket.
    const auto unguarded = [](const QString &why) {
        noteOnStandardError(QStringLiteral("%1; another start will run a second copy").arg(why));
        return Outcome::Running;
    };
    sockaddr_un address;
    if (m_lockPath.isEmpty())
        return unguarded(QStringLiteral("no private runtime folder"));
    // Checked once here; askToShow() and listen() build the same address again without testing the
    // result.
    if (!socketAddress(m_socketPath, address))
        return unguarded(QStringLiteral("the runtime folder's path is too long"));
    // Close-on-exec matters for the lock itself: a started program that inherited the descriptor
    // would keep the lock held after we end.
    m_lock = ::open(QFile::encodeName(m_lockPath).constData(),
                    O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_lock < 0)
        return unguarded(
            QStringLiteral("cannot open %1: %2").arg(m_lockPath, common::systemErrorText(errno)));

    const auto deadline = Clock::now() + patience;
    for (;;) {
        if (::flock(m_lock, LOCK_EX | LOCK_NB) == 0) {
            qCDebug(common::lcInstance) << "the running copy: lock" << m_lockPath;
            return Outcome::Running;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // The text is made before close(), which may change errno.
            const QString why = QStringLiteral("cannot lock %1: %2")
                                    .arg(m_lockPath, common::systemErrorText(errno));
            ::close(m_lock);
            m_lock = -1;
            return unguarded(why);
        }
        // Each round tries the lock again before asking, so if the other copy ends meanwhile, this
        // one takes its place. With zero patience there is one try and one question.
        const Asked asked = askToShow(usableToken(token), deadline);
        qCDebug(common::lcInstance) << "another copy holds" << m_lockPath << "; asked:" << int(asked);
        // Only a copy that is not listening is worth asking again; one that took the request but
        // gave no proper answer ends the wait.
        if (asked != Asked::NotListening || Clock::now() >= deadline) {
            ::close(m_lock);
            m_lock = -1;
            return asked == Asked::Shown ? Outcome::HandedOver : Outcome::NoAnswer;
        }
        // The copy that has the place is starting, or ending: ask again shortly.
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
}

SingleInstance::Asked SingleInstance::askToShow(const QByteArray &token, Clock::time_point deadline)
{
    sockaddr_un address;
    socketAddress(m_socketPath, address);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Asked::NotListening;
    const auto closeSocket = qScopeGuard([fd] { ::close(fd); });
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return Asked::NotListening;
    const QByteArray request = token.isEmpty() ? QByteArray("show\n") : "show " + token + '\n';
    // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE that would end
    // this process.
    if (::send(fd, request.constData(), request.size(), MSG_NOSIGNAL) != request.size())
        return Asked::NotListening;

    QByteArray reply;
    for (;;) {
        // Worked out anew each round, so interruptions and partial replies cannot stretch the wait
        // past the deadline.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd wait{fd, POLLIN, 0};
        // A negative timeout would make poll() wait without limit, so a passed deadline becomes 0,
        // a single look.
        const int ready = ::poll(&wait, 1, int(std::max<qint64>(left.count(), 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return Asked::NoReply;
        char chunk[64];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Asked::NotListening; // went away before answering: it is ending
        reply.append(chunk, n);
        if (reply.contains('\n'))
            return reply.startsWith("shown\n") ? Asked::Shown : Asked::NoReply;
    }
}

bool SingleInstance::listen()
{
    // Refuses without the lock, and a repeated call changes nothing while the socket is open.
    if (m_lock < 0 || m_server >= 0)
        return m_server >= 0;
    sockaddr_un address;
    socketAddress(m_socketPath, address);
    // We hold the lock: a socket already there was left by a copy that is gone.
    ::unlink(address.sun_path);
    // Non-blocking, so the accept loop ends when the queue is empty instead of freezing the event
    // loop.
    m_server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_server < 0 ||
        ::bind(m_server, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(m_server, 16) != 0) {
        // Written before the close below can overwrite errno.
        noteOnStandardError(QStringLiteral("cannot answer on %1: %2")
                                .arg(m_socketPath, common::systemErrorText(errno)));
        if (m_server >= 0)
            ::close(m_server);
        m_server = -1;
        return false;
    }
    m_accept = new QSocketNotifier(m_server, QSocketNotifier::Read, this);
    connect(m_accept, &QSocketNotifier::activated, this, &SingleInstance::acceptConnections);
    return true;
}

void SingleInstance::acceptConnections()
{
    for (;;) {
        const int fd = ::accept4(m_server, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return; // EAGAIN: no more waiting
        }
        ucred peer{};
        socklen_t size = sizeof peer;
        // The kernel supplies the peer's user id, so a connection from another user, or one whose
        // id cannot be read, is closed unread.
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
            peer.uid != ::geteuid()) {
            ::close(fd);
            continue;
        }
        new Caller(fd, this);
    }
}

} // namespace quillfare
