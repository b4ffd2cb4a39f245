#pragma once

// A test program that cannot run without outside programs (a CUPS server, a
// D-Bus daemon) checks for them before it runs anything. Outside CI a missing
// one makes it say so and end with skipStatus, which CTest counts as skipped
// (the test's SKIP_RETURN_CODE); under CI=true, where scripts/deps.sh has
// installed them all, a missing one is a failure.
//
//   if (const int status = missingTools({"dbus-daemon"}); status >= 0)
//       return status;

#include <QByteArray>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <initializer_list>

constexpr int skipStatus = 77;

// The status to end with when any of `tools` is missing from PATH (or from the
// system folders daemons live in), else -1.
inline int missingTools(std::initializer_list<const char *> tools)
{
    QStringList missing;
    for (const char *tool : tools) {
        const QString name = QString::fromLatin1(tool);
        if (QStandardPaths::findExecutable(name).isEmpty() &&
            QStandardPaths::findExecutable(name,
                                           {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                .isEmpty())
            missing.append(name);
    }
    if (missing.isEmpty())
        return -1;
    const QByteArray names = missing.join(QStringLiteral(", ")).toLocal8Bit();
    if (qgetenv("CI") == "true") {
        std::fprintf(stderr, "FAIL: %s missing (scripts/deps.sh installs it)\n", names.constData());
        return 1;
    }
    std::fprintf(stderr, "SKIP: %s missing (scripts/deps.sh installs it)\n", names.constData());
    return skipStatus;
}
