#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A temporary folder of recording stand-ins for outside programs (xdg-open, a
// program, xdg-mime...), put first on PATH while alive. Each call of a stand-in
// is recorded with its working folder and exact arguments; a stand-in can be
// told its exit status, a delay before exiting and what to print.
class StandIns
{
public:
    struct Call
    {
        QString folder;
        QStringList arguments; // argv[1..]
    };

    StandIns();
    ~StandIns();
    StandIns(const StandIns &) = delete;
    StandIns &operator=(const StandIns &) = delete;

    // Creates (or replaces) an executable stand-in named `name` in `folder`
    // (the PATH folder when empty) and returns its path.
    QString add(const QString &name, const QString &folder = {});
    // Makes the stand-in `name` the desktop's default application for folders:
    // its desktop entry (Exec: the stand-in's quoted path, then `execArguments`)
    // in a data folder of its own, and an xdg-mime stand-in that names it.
    // Returns that data folder, for XDG_DATA_HOME.
    QString addFolderHandler(const QString &name, const QString &execArguments);
    void setExit(const QString &name, int status);
    void setDelay(const QString &name, double seconds);
    void setOutput(const QString &name, const QString &text);

    // Calls recorded so far for that stand-in, oldest first; waits up to
    // `timeoutMs` for at least one to appear.
    QList<Call> calls(const QString &name, int timeoutMs = 0) const;

    QString pathFolder() const { return m_dir.path() + QLatin1String("/bin"); }
    QString scratch() const { return m_dir.path() + QLatin1String("/scratch"); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};
