#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A temporary folder of recording stand-ins for outside programs, put first on
// PATH while alive (unless told to leave PATH alone). Each call of a stand-in is
// recorded with its working folder, the path it was run by and its exact
// arguments; a stand-in can be told its exit status, a delay before exiting,
// what to print, or to stay running until released.
class StandIns
{
public:
    struct Call
    {
        QString folder;
        QString program;       // argv[0]
        QStringList arguments; // argv[1..]
    };

    enum class Path
    {
        PutFirst,
        LeaveAlone
    };

    explicit StandIns(Path path = Path::PutFirst);
    ~StandIns();
    StandIns(const StandIns &) = delete;
    StandIns &operator=(const StandIns &) = delete;

    // Creates (or replaces) an executable stand-in named `name` in `folder`
    // (the PATH folder when empty) and returns its path.
    QString add(const QString &name, const QString &folder = {});
    void setExit(const QString &name, int status);
    void setDelay(const QString &name, double seconds);
    void setOutput(const QString &name, const QString &text);
    // Calls of `name` made from now on stay running (after being recorded)
    // until release().
    void hold(const QString &name);
    void release(const QString &name);
    // How many calls of `name` have ended.
    int finished(const QString &name) const;
    // Forgets the calls recorded so far, and those of stand-ins started before
    // now that record later: a handler started by one test and slow to start
    // under load is never taken for a call of the next.
    void clearCalls();

    // Calls recorded so far for that stand-in, oldest first; waits up to
    // `timeoutMs` for at least one to appear.
    QList<Call> calls(const QString &name, int timeoutMs = 0) const;

    QString pathFolder() const { return m_dir.path() + QLatin1String("/bin"); }
    QString scratch() const { return m_dir.path() + QLatin1String("/scratch"); }

private:
    QString callPattern(const QString &name) const;

    QTemporaryDir m_dir;
    Path m_path;
    QByteArray m_oldPath;
    // Each call records the round it was started in, which it is told by this
    // environment variable (of this object's own); clearCalls() begins a new one.
    QByteArray m_roundVariable;
    int m_round = 0;
};
