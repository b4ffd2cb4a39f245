#include "singleinstance.h"

#include "common/diagnostics.h"
#include "common/platform/systemerror.h"
#include "settings/launchererror.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <functional>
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
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// A folder of ours that nobody else can enter, made so when missing.
bool makePrivateFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return privateFolder(name);
}

constexpr QLatin1StringView namePrefix("/Quillfare-");
constexpr QLatin1StringView socketSuffix(".socket");
constexpr qsizetype keyLength = 16;

// The socket's full name must fit the address a socket is bound to.
bool socketNameFits(const QString &folder)
{
    const QByteArray name = QFile::encodeName(folder);
    return name.size() + namePrefix.size() + keyLength + socketSuffix.size() <
           qsizetype(sizeof(sockaddr_un::sun_path));
}

// Names the copy by its settings file, wherever the path to it goes through links.
QString keyFor(const QString &settingsPath)
{
    const QFileInfo info(settingsPath);
    QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        folder = info.absolutePath();
    const QByteArray id = (folder + u'/' + info.fileName()).toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(id, QCryptographicHash::Sha256).toHex().left(keyLength));
}

bool socketAddress(const QString &path, sockaddr_un &address)
{
    const QByteArray name = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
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
    Caller(int fd, SingleInstance *instance, std::function<void()> done)
        : QObject(instance), m_fd(fd), m_notifier(fd, QSocketNotifier::Read, this),
          m_done(std::move(done))
    {
        m_waiting.start();
        connect(&m_notifier, &QSocketNotifier::activated, this,
                [this, instance] { read(instance); });
        m_timeout.setSingleShot(true);
        connect(&m_timeout, &QTimer::timeout, this, &QObject::deleteLater);
        m_timeout.start(std::chrono::seconds(5));
        // A start sends its request as soon as it is connected: it is
        // usually here already.
        read(instance);
    }
    ~Caller() override
    {
        ::close(m_fd);
        m_done();
    }

    // Has said nothing whole for at least `grace`: its place may go to
    // another caller.
    bool silentFor(std::chrono::milliseconds grace) const
    {
        return !m_request.complete() && std::chrono::milliseconds(m_waiting.elapsed()) >= grace;
    }

private:
    void read(SingleInstance *instance)
    {
        if (m_request.complete())
            return;
        char chunk[256];
        const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (!m_request.take(QByteArrayView(chunk, std::max<ssize_t>(n, 0))))
            return; // more to come
        m_notifier.setEnabled(false);
        // Showing the window may run a modal box's loop; no timeout may
        // delete this caller under it.
        m_timeout.stop();
        if (const auto token = m_request.request()) {
            emit instance->showRequested(*token);
            static const char shown[] = "shown\n";
            (void)::send(m_fd, shown, sizeof shown - 1, MSG_NOSIGNAL);
        }
        deleteLater();
    }

    int m_fd;
    QSocketNotifier m_notifier;
    std::function<void()> m_done;
    QTimer m_timeout;
    QElapsedTimer m_waiting;
    ShowRequestReader m_request;
};

// Callers answered at once; more wait in the socket's queue until one is done.
constexpr int maxCallers = 32;
// While that many are there, one that has said nothing for this long gives
// its place to the next: however many callers hold their tongue, a real
// start, which speaks at once, always gets through.
constexpr std::chrono::milliseconds silenceGrace(200);
// How long the running copy waits before it takes callers again after it
// could not (no descriptor left, no memory).
constexpr std::chrono::milliseconds acceptPause(250);

} // namespace

bool ShowRequestReader::take(QByteArrayView bytes)
{
    if (m_complete)
        return true;
    constexpr qsizetype limit = 2048;
    m_bytes.append(bytes.first(std::min(bytes.size(), limit - m_bytes.size())));
    m_complete = bytes.isEmpty() || m_bytes.contains('\n') || m_bytes.size() >= limit;
    return m_complete;
}

std::optional<QByteArray> ShowRequestReader::request() const
{
    if (!m_complete)
        return std::nullopt;
    const qsizetype end = m_bytes.indexOf('\n');
    return parseShowRequest(QByteArrayView(m_bytes).first(end < 0 ? m_bytes.size() : end));
}

std::optional<QByteArray> parseShowRequest(QByteArrayView line)
{
    if (line == "show")
        return QByteArray();
    if (line.startsWith("show "))
        return usableToken(line.sliced(5).toByteArray());
    return std::nullopt;
}

RuntimePlaces runtimePlaces()
{
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!cache.startsWith(u'/'))
        cache = QDir::homePath() + QLatin1String("/.cache");
    return {qEnvironmentVariable("XDG_RUNTIME_DIR"), QStringLiteral("/tmp"), cache,
            QSysInfo::machineHostName()};
}

QString privateRuntimeFolder(const RuntimePlaces &places)
{
    const auto usable = [](const QString &folder) {
        if (!socketNameFits(folder)) {
            qCDebug(common::lcInstance) << "too long a path for the socket:" << folder;
            return false;
        }
        return true;
    };
    if (places.runtimeDir.startsWith(u'/') && privateFolder(QFile::encodeName(places.runtimeDir)) &&
        usable(places.runtimeDir))
        return places.runtimeDir;
    // Anyone may make this name in /tmp first: then it is not ours, and we go on.
    const QString tmp = places.tmp + QLatin1String("/quillfare-") + QString::number(::geteuid());
    if (usable(tmp) && makePrivateFolder(tmp))
        return tmp;
    qCDebug(common::lcInstance) << "not a private folder of ours:" << tmp;
    if (!places.cacheHome.startsWith(u'/'))
        return QString();
    QString machine = places.machineName;
    machine.replace(u'/', u'_');
    const QString cache = places.cacheHome + QLatin1String("/quillfare-") + machine;
    if (!usable(cache))
        return QString();
    QDir().mkpath(places.cacheHome);
    return makePrivateFolder(cache) ? cache : QString();
}

QString privateRuntimeFolder()
{
    return privateRuntimeFolder(runtimePlaces());
}

QByteArray startActivationToken()
{
    const QByteArray wayland = usableToken(qgetenv("XDG_ACTIVATION_TOKEN"));
    return wayland.isEmpty() ? usableToken(qgetenv("DESKTOP_STARTUP_ID")) : wayland;
}

SingleInstance::SingleInstance(const QString &settingsPath, const QString &folder, QObject *parent)
    : QObject(parent)
{
    const QString dir = folder.isEmpty() ? privateRuntimeFolder() : folder;
    if (!dir.isEmpty()) {
        const QString base = dir + namePrefix + keyFor(settingsPath);
        m_lockPath = base + QLatin1String(".lock");
        m_socketPath = base + QLatin1String(".socket");
    }
}

SingleInstance::~SingleInstance()
{
    stopAnswering();
    if (m_lock >= 0)
        ::close(m_lock);
}

void SingleInstance::stopAnswering()
{
    delete m_accept;
    m_accept = nullptr;
    delete m_resume;
    m_resume = nullptr;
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
    const auto unguarded = [this](const QString &why) {
        m_unguarded = why;
        noteOnStandardError(QStringLiteral("%1; another start will run a second copy").arg(why));
        return Outcome::Running;
    };
    sockaddr_un address;
    if (m_lockPath.isEmpty())
        return unguarded(QStringLiteral("no private folder for the lock of the running copy"));
    if (!socketAddress(m_socketPath, address))
        return unguarded(QStringLiteral("the runtime folder's path is too long"));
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
            const QString why = QStringLiteral("cannot lock %1: %2")
                                    .arg(m_lockPath, common::systemErrorText(errno));
            ::close(m_lock);
            m_lock = -1;
            return unguarded(why);
        }
        const Asked asked = askToShow(usableToken(token), deadline);
        qCDebug(common::lcInstance)
            << "another copy holds" << m_lockPath << "; asked:" << int(asked);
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
    // Not blocking: a copy whose queue is full (callers by the hundred) is
    // asked again, within our patience, rather than waited on without end.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Asked::NotListening;
    const auto closeSocket = qScopeGuard([fd] { ::close(fd); });
    while (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        // A full queue makes room as the copy takes its callers: try again
        // at once, not after the wait for a copy that is starting.
        if ((errno != EAGAIN && errno != EINTR) || Clock::now() >= deadline)
            return Asked::NotListening;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const QByteArray request = token.isEmpty() ? QByteArray("show\n") : "show " + token + '\n';
    if (::send(fd, request.constData(), request.size(), MSG_NOSIGNAL) != request.size())
        return Asked::NotListening;

    QByteArray reply;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd wait{fd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, int(std::max<qint64>(left.count(), 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return Asked::NoReply;
        char chunk[64];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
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
    if (m_lock < 0 || m_server >= 0)
        return m_server >= 0;
    sockaddr_un address;
    socketAddress(m_socketPath, address);
    // We hold the lock: a socket already there was left by a copy that is gone.
    ::unlink(address.sun_path);
    m_server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_server < 0 ||
        ::bind(m_server, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(m_server, 16) != 0) {
        noteOnStandardError(QStringLiteral("cannot answer on %1: %2")
                                .arg(m_socketPath, common::systemErrorText(errno)));
        if (m_server >= 0)
            ::close(m_server);
        m_server = -1;
        return false;
    }
    m_accept = new QSocketNotifier(m_server, QSocketNotifier::Read, this);
    connect(m_accept, &QSocketNotifier::activated, this, &SingleInstance::acceptConnections);
    m_resume = new QTimer(this);
    m_resume->setSingleShot(true);
    connect(m_resume, &QTimer::timeout, this, [this] {
        if (m_accept)
            m_accept->setEnabled(true);
    });
    return true;
}

void SingleInstance::acceptConnections()
{
    // At most a full set per turn, so that the callers taken get read.
    for (int taken = 0; taken < maxCallers; ++taken) {
        if (m_callers >= maxCallers && !dropSilentCaller()) {
            // Every place is taken by a caller being answered or only just
            // come: look again once the newest has had its grace.
            m_accept->setEnabled(false);
            m_resume->start(silenceGrace);
            return;
        }
        const int fd = ::accept4(m_server, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return; // no more waiting
            // No descriptor (or memory) for a caller now. It waits in the
            // queue, which keeps the socket readable: asking again at once
            // would only spin.
            qCDebug(common::lcInstance).noquote()
                << "cannot take a caller now:" << common::systemErrorText(errno);
            pauseAccepting();
            return;
        }
        ucred peer{};
        socklen_t size = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
            peer.uid != ::geteuid()) {
            ::close(fd);
            continue;
        }
        ++m_callers;
        new Caller(fd, this, [this] { callerDone(); });
    }
}

bool SingleInstance::dropSilentCaller()
{
    // Children come in the order they were made: the first silent one has
    // waited longest.
    for (QObject *child : children()) {
        auto *caller = dynamic_cast<Caller *>(child);
        if (caller && caller->silentFor(silenceGrace)) {
            qCDebug(common::lcInstance) << "a caller that says nothing gives its place up";
            delete caller;
            return true;
        }
    }
    return false;
}

void SingleInstance::pauseAccepting()
{
    m_accept->setEnabled(false);
    m_resume->start(acceptPause);
}

void SingleInstance::callerDone()
{
    --m_callers;
    if (m_accept && !m_accept->isEnabled() && m_resume && !m_resume->isActive())
        m_accept->setEnabled(true);
}

} // namespace quillfare
