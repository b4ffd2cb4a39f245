#include "standins.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>

StandIns::StandIns(Path path) : m_path(path), m_oldPath(qgetenv("PATH"))
{
    static int instances = 0;
    m_roundVariable = "QF_STANDINS_ROUND_" + QByteArray::number(++instances);
    qputenv(m_roundVariable, QByteArray::number(m_round));
    QDir(m_dir.path()).mkpath(QStringLiteral("bin"));
    QDir(m_dir.path()).mkpath(QStringLiteral("calls"));
    QDir(m_dir.path()).mkpath(QStringLiteral("control"));
    QDir(m_dir.path()).mkpath(QStringLiteral("scratch"));
    // Only the stand-ins and the basic system tools are found on PATH.
    if (m_path == Path::PutFirst)
        qputenv("PATH", (pathFolder() + QLatin1String(":/usr/bin:/bin")).toLocal8Bit());
}

StandIns::~StandIns()
{
    if (m_path == Path::PutFirst)
        qputenv("PATH", m_oldPath);
    qunsetenv(m_roundVariable);
}

QString StandIns::callPattern(const QString &name) const
{
    return name + u'.' + QString::number(m_round) + QLatin1String(".??????");
}

QString StandIns::add(const QString &name, const QString &folder)
{
    const QString dir = folder.isEmpty() ? pathFolder() : folder;
    const QString path = dir + u'/' + name;
    const QString control = m_dir.path() + QLatin1String("/control/") + name;
    const QString calls = m_dir.path() + QLatin1String("/calls/") + name;
    // Each call goes to a file of its own, named with the round it was started
    // in: the working folder, argv[0], then every argument, each ended by a NUL
    // byte, so any text survives unchanged. A held call leaves a mark of its
    // own when it ends.
    const QString script = QStringLiteral("#!/bin/sh\n"
                                          "record=$(mktemp \"%1.${%3:-0}.XXXXXX\")\n"
                                          "printf '%s\\0' \"$PWD\" \"$0\" \"$@\" > \"$record.tmp\" "
                                          "&& mv \"$record.tmp\" \"$record\"\n"
                                          "[ -f '%2.out' ] && cat '%2.out'\n"
                                          "[ -f '%2.delay' ] && sleep \"$(cat '%2.delay')\"\n"
                                          "while [ -f '%2.hold' ]; do sleep 0.05; done\n"
                                          ": > \"$record.done\"\n"
                                          "[ -f '%2.exit' ] && exit \"$(cat '%2.exit')\"\n"
                                          "exit 0\n")
                               .arg(calls, control, QString::fromLatin1(m_roundVariable));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(script.toUtf8());
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                        QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    return path;
}

static void writeControl(const QString &path, const QByteArray &text)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
}

void StandIns::setExit(const QString &name, int status)
{
    writeControl(m_dir.path() + QLatin1String("/control/") + name + QLatin1String(".exit"),
                 QByteArray::number(status));
}

void StandIns::setDelay(const QString &name, double seconds)
{
    writeControl(m_dir.path() + QLatin1String("/control/") + name + QLatin1String(".delay"),
                 QByteArray::number(seconds));
}

void StandIns::setOutput(const QString &name, const QString &text)
{
    writeControl(m_dir.path() + QLatin1String("/control/") + name + QLatin1String(".out"),
                 text.toUtf8());
}

void StandIns::hold(const QString &name)
{
    writeControl(m_dir.path() + QLatin1String("/control/") + name + QLatin1String(".hold"), {});
}

void StandIns::release(const QString &name)
{
    QFile::remove(m_dir.path() + QLatin1String("/control/") + name + QLatin1String(".hold"));
}

int StandIns::finished(const QString &name) const
{
    const QDir dir(m_dir.path() + QLatin1String("/calls"));
    return int(dir.entryList({callPattern(name) + QLatin1String(".done")}, QDir::Files).size());
}

void StandIns::clearCalls()
{
    qputenv(m_roundVariable, QByteArray::number(++m_round));
    QDir dir(m_dir.path() + QLatin1String("/calls"));
    for (const QString &file : dir.entryList(QDir::Files))
        dir.remove(file);
}

QList<StandIns::Call> StandIns::calls(const QString &name, int timeoutMs) const
{
    const QDir dir(m_dir.path() + QLatin1String("/calls"));
    const QStringList pattern{callPattern(name)};
    QElapsedTimer clock;
    clock.start();
    // A call's file is empty until its record is complete.
    auto complete = [&] {
        QFileInfoList files = dir.entryInfoList(pattern, QDir::Files);
        files.removeIf([](const QFileInfo &info) { return info.size() == 0; });
        return files;
    };
    QFileInfoList files = complete();
    while (files.isEmpty() && clock.elapsed() < timeoutMs) {
        QThread::msleep(20);
        files = complete();
    }
    std::sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.lastModified() < b.lastModified();
    });
    QList<Call> result;
    for (const QFileInfo &info : std::as_const(files)) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QList<QByteArray> fields = file.readAll().split('\0');
        fields.removeLast(); // after the last NUL
        Call call;
        if (!fields.isEmpty())
            call.folder = QString::fromUtf8(fields.takeFirst());
        if (!fields.isEmpty())
            call.program = QString::fromUtf8(fields.takeFirst());
        for (const QByteArray &field : std::as_const(fields))
            call.arguments.append(QString::fromUtf8(field));
        result.append(call);
    }
    return result;
}
