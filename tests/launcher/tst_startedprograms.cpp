// What a started program takes from the launcher, started directly or as a
// default handler through GIO: not the activation token a desktop gave the
// launcher (it belongs to one launch), and not the signals the launcher was
// told to ignore. A recording program writes down its environment and its
// ignored and blocked signals.
#include "open/defaulthandler.h"
#include "open/detachedprocess.h"
#include "open/openplan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace quillfare;

class TestStartedPrograms : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_recorder;

    QString recordOf(const QString &tag) const
    {
        return m_dir.filePath(QStringLiteral("records/") + tag);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("records"))));
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("data/applications"))));
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("system"))));
        QVERIFY(QFile::link(QStringLiteral("/usr/share/mime"),
                            m_dir.filePath(QStringLiteral("system/mime"))));
        m_recorder = m_dir.filePath(QStringLiteral("recorder"));
        {
            QFile script(m_recorder);
            QVERIFY(script.open(QIODevice::WriteOnly));
            // The record is named by the last part of the first argument.
            // The shell reads its own signal state before it forks anything: a
            // shell blocks every signal around each fork, and a command it ran
            // could read that passing mask.
            script.write("#!/bin/sh\n"
                         "out=\"$QF_RECORDS/${1##*[:/]}\"\n"
                         "sig=\n"
                         "while IFS= read -r line; do\n"
                         "  case \"$line\" in Sig[IB][gl][nk]:*) sig=\"$sig$line\n\";; esac\n"
                         "done < /proc/$$/status\n"
                         "{ env; printf '%s' \"$sig\"; } > \"$out.tmp\"\n"
                         "mv \"$out.tmp\" \"$out\"\n");
        }
        QVERIFY(QFile::setPermissions(m_recorder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        {
            QFile entry(m_dir.filePath(QStringLiteral("data/applications/recorder.desktop")));
            QVERIFY(entry.open(QIODevice::WriteOnly));
            entry.write("[Desktop Entry]\nType=Application\nName=Recorder\nExec=" +
                        QFile::encodeName(m_recorder) +
                        " %u\nMimeType=x-scheme-handler/qfrecord;\n");
        }
        {
            QFile list(m_dir.filePath(QStringLiteral("data/applications/mimeapps.list")));
            QVERIFY(list.open(QIODevice::WriteOnly));
            list.write("[Default Applications]\nx-scheme-handler/qfrecord=recorder.desktop\n");
        }
        // GLib reads these once, at its first look-up.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("data"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_dir.filePath(QStringLiteral("system"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
        qputenv("QF_RECORDS", QFile::encodeName(m_dir.filePath(QStringLiteral("records"))));
        qputenv("QF_PASSED_ON", "kept");
    }

    void tokensAndSignals_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("program started directly") << "direct";
        QTest::newRow("default handler through GIO") << "gio";
    }

    void tokensAndSignals()
    {
        QFETCH(QString, way);
        // What a desktop and a shell may have handed the launcher.
        qputenv("XDG_ACTIVATION_TOKEN", "token-for-the-launcher");
        qputenv("DESKTOP_STARTUP_ID", "id-for-the-launcher_TIME1");
        const auto restore = qScopeGuard([] {
            qunsetenv("XDG_ACTIVATION_TOKEN");
            qunsetenv("DESKTOP_STARTUP_ID");
            ::signal(SIGINT, SIG_DFL);
            ::signal(SIGQUIT, SIG_DFL);
            ::signal(SIGHUP, SIG_DFL);
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, SIGUSR2);
            pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        });
        ::signal(SIGINT, SIG_IGN);
        ::signal(SIGQUIT, SIG_IGN);
        ::signal(SIGHUP, SIG_IGN);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGUSR2);
        pthread_sigmask(SIG_BLOCK, &set, nullptr);

        const QString tag = QStringLiteral("record-") + way;
        if (way == u"direct") {
            const SpawnOutcome outcome = startDetached(m_recorder, {m_recorder, tag}, QString());
            QCOMPARE(outcome.state, SpawnOutcome::Started);
        } else {
            QCOMPARE(openAddress(QStringLiteral("qfrecord:") + tag), ShellResult::Accepted);
        }
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recordOf(tag)), 20000);
        QFile file(recordOf(tag));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        QVERIFY2(lines.contains(QStringLiteral("QF_PASSED_ON=kept")), "the environment is ours");
        const QStringList tokens = lines.filter(
            QRegularExpression(QStringLiteral("^(XDG_ACTIVATION_TOKEN|DESKTOP_STARTUP_ID)=")));
        QCOMPARE(tokens, QStringList());
        QVERIFY(lines.contains(QStringLiteral("SigIgn:\t0000000000000000")));
        QVERIFY(lines.contains(QStringLiteral("SigBlk:\t0000000000000000")));
    }
};

QTEST_GUILESS_MAIN(TestStartedPrograms)
#include "tst_startedprograms.moc"
