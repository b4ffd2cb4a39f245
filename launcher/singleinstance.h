#pragma once

// One running copy per settings file and user. The copy that runs holds a lock
// in the user's private runtime folder and answers on a local socket beside
// it; a later start of the same copy asks it to show its window and ends.
// The lock goes with the process that holds it, however that process ends, so
// a killed copy never stops the next start; what it leaves behind (its socket)
// is cleared by the next copy to take the lock.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

class QSocketNotifier;
class QTimer;

namespace quillfare {

// The places the lock and socket may go, in the order they are tried.
struct RuntimePlaces
{
    QString runtimeDir;  // $XDG_RUNTIME_DIR
    QString tmp;         // /tmp
    QString cacheHome;   // $XDG_CACHE_HOME, or ~/.cache
    QString machineName; // tells apart machines that share a home folder
};
// The places of this process's environment.
RuntimePlaces runtimePlaces();

// The first folder of this user's that nobody else can enter, and not a link,
// where the socket's name fits: $XDG_RUNTIME_DIR; else <tmp>/quillfare-<uid>;
// else <cache>/quillfare-<machine> (another user may have taken the name in
// /tmp first). The latter two are made when missing. Empty when none can be had.
QString privateRuntimeFolder(const RuntimePlaces &places);
QString privateRuntimeFolder();

// The activation token the desktop gave this start (XDG_ACTIVATION_TOKEN, else
// DESKTOP_STARTUP_ID), when it is one that can be handed on.
QByteArray startActivationToken();

// A line a later start sent on the socket: "show", or "show <token>". The
// token it hands on (empty when it gave none or one unfit to hand on), or
// nullopt for a line that asks nothing.
std::optional<QByteArray> parseShowRequest(QByteArrayView line);

// A later start's request as it arrives on the socket, in pieces of any size:
// one line, or what came before the caller hung up, at most 2048 bytes.
class ShowRequestReader
{
public:
    // Takes what arrived (empty: the caller hung up). True once there is no
    // more to wait for.
    bool take(QByteArrayView bytes);
    bool complete() const { return m_complete; }
    // Once complete: what parseShowRequest makes of the line.
    std::optional<QByteArray> request() const;

private:
    QByteArray m_bytes;
    bool m_complete = false;
};

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Outcome
    {
        Running,    // this process is the copy that runs
        HandedOver, // the running copy showed its window: this start ends
        NoAnswer    // a copy holds the place but did not answer in time
    };

    // `settingsPath` names the copy; `folder` holds the lock and the socket
    // (privateRuntimeFolder() when empty).
    explicit SingleInstance(const QString &settingsPath, const QString &folder = QString(),
                            QObject *parent = nullptr);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // Takes the running copy's place, or asks the copy that has it to show its
    // window, handing on `token`. A copy that holds the place but is still
    // starting is waited for, at most `patience`. Needs no application object.
    // Where no lock can be had at all, says why on standard error and runs
    // unguarded (unguardedReason()).
    Outcome start(const QByteArray &token = startActivationToken(),
                  std::chrono::milliseconds patience = std::chrono::seconds(10));
    // Why this copy runs without the lock, so that another start would run a
    // second copy on the same file; empty when it holds the lock.
    QString unguardedReason() const { return m_unguarded; }

    // The running copy starts answering: each later start emits showRequested.
    // False (with one line on standard error) when the socket cannot be made.
    bool listen();
    // Stops answering (the lock stays until this object goes); call before the
    // application object goes.
    void stopAnswering();

    QString lockPath() const { return m_lockPath; }
    QString socketPath() const { return m_socketPath; }

signals:
    void showRequested(const QByteArray &activationToken);

private:
    enum class Asked
    {
        Shown,
        NotListening,
        NoReply
    };
    Asked askToShow(const QByteArray &token, std::chrono::steady_clock::time_point deadline);
    void acceptConnections();
    bool dropSilentCaller();
    void pauseAccepting();
    void callerDone();

    QString m_lockPath;
    QString m_socketPath;
    QString m_unguarded;
    int m_lock = -1;
    int m_server = -1;
    QSocketNotifier *m_accept = nullptr;
    QTimer *m_resume = nullptr;
    int m_callers = 0;
};

} // namespace quillfare
