#pragma once

// Tests whose faults must hit only a child process run this program again as
// that child: limits (file size), privileges (as root, the child drops to
// nobody so that permissions hold) and kills reach the child alone.
//
//   int main(int argc, char *argv[]) { return testOrChild<TestX>(argc, argv, childMain); }
//
// runs the tests, or, given --child (or --child-as-nobody, --child-as <uid>),
// childMain with the arguments after it.

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/types.h>

constexpr uid_t nobody = 65534;

// A second ordinary user for tests that need two (one acting against the
// other): a user id with no account on this machine, as root only.
uid_t secondUser();

struct ChildLimits
{
    bool unprivileged = false; // as root, run as nobody so that permissions hold
    rlim_t maxFileSize = RLIM_INFINITY;
    uid_t user = 0;                  // as root, run as this user (and group) instead
    rlim_t maxFiles = RLIM_INFINITY; // descriptors the child may hold
};

// Starts this program as a child with `args`; the caller owns the process.
// `program`: a copy of this program to start instead, one the child's user
// can reach where this one lies in a folder it cannot.
QProcess *startChild(const QStringList &args, ChildLimits limits = {}, QObject *parent = nullptr,
                     const QString &program = {});

struct ChildResult
{
    int exitCode = -1;
    QString output; // standard output
    QString errors; // standard error
};

// Runs a child to its end (a minute at most).
ChildResult runChild(const QStringList &args, ChildLimits limits = {}, const QString &program = {});

// Hands a file or folder to nobody (or `user`) when running as root, so a
// child that dropped to that user owns it.
void handToChild(const QString &path, uid_t user = nobody);

// A temporary folder that a child dropped to nobody can reach, handing out a
// fresh folder per case that the child owns. A safe one is in the home
// folder, or, as root (whose home nobody may enter), in /var/lib; invalid
// where there is no such place.
class ChildFolders
{
public:
    enum class Place
    {
        Temporary, // with the machine's temporary files (under a sticky /tmp)
        Safe,      // on a path no user but the child's could change
    };
    explicit ChildFolders(Place place = Place::Temporary);
    bool isValid() const { return m_dir.isValid(); }
    // <root>/<n>, for the next n.
    QString next();
    int count() const { return m_case; }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    int m_case = 0;
};

// The child's side of main(): childMain's status, or -1 when this is no child.
int runAsChild(int (*childMain)(const QStringList &));

template <typename Test>
int testOrChild(int argc, char *argv[], int (*childMain)(const QStringList &))
{
    QCoreApplication app(argc, argv);
    const int child = runAsChild(childMain);
    if (child >= 0)
        return child;
    Test test;
    return QTest::qExec(&test, argc, argv);
}
