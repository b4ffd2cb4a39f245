// The open request against recording stand-ins for xdg-open, xdg-mime and a
// program, first on a temporary PATH: what starts, with which exact arguments,
// in which folder, and the result the caller gets.
#include "platform/shellopen.h"
#include "platform/workingfolder.h"
#include "standins.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace quillfare;

class TestShellOpen : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void decisions_data();
    void decisions();
    void openerExitStatus_data();
    void openerExitStatus();
    void openerStillRunningIsAccepted();
    void openerMissing();
    void fileManager();
    void fileManagerMissing();

private:
    void makeFile(const QString &path, const QByteArray &content, bool executable);

    StandIns *m_standIns = nullptr;
    QString m_oldFolder;
};

void TestShellOpen::init()
{
    m_standIns = new StandIns;
    m_standIns->add(QStringLiteral("xdg-open"));
    m_oldFolder = QDir::currentPath();
    QDir::setCurrent(m_standIns->scratch());
}

void TestShellOpen::cleanup()
{
    QDir::setCurrent(m_oldFolder);
    delete m_standIns;
    m_standIns = nullptr;
}

void TestShellOpen::makeFile(const QString &path, const QByteArray &content, bool executable)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (executable)
        permissions |= QFileDevice::ExeOwner;
    file.setPermissions(permissions);
}

// A stand-in name in a column stands for the program that must receive the
// call ("" for none); `folder` is the working folder it must run in, relative
// to the scratch folder ("." for ours).
void TestShellOpen::decisions_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("folder");

    const int ok = ShellResult::Accepted;
    QTest::newRow("web address, unchanged")
        << ""
        << "https://example.org/a b?q=1&r=%20#x" << ok << "xdg-open"
        << QStringList{"https://example.org/a b?q=1&r=%20#x"} << ".";
    QTest::newRow("shell characters stay text")
        << "open"
        << "foo:$(touch pwned);`touch pwned2`|x" << ok << "xdg-open"
        << QStringList{"foo:$(touch pwned);`touch pwned2`|x"} << ".";
    QTest::newRow("existing folder") << ""
                                     << "docs" << ok << "xdg-open" << QStringList{"docs"} << ".";
    QTest::newRow("existing document")
        << ""
        << "docs/carta.txt" << ok << "xdg-open" << QStringList{"docs/carta.txt"} << ".";
    QTest::newRow("document beginning with '-'")
        << ""
        << "-n" << ok << "xdg-open" << QStringList{"./-n"} << ".";
    QTest::newRow("executable by path, in its folder")
        << ""
        << "tools/prog" << ok << "prog" << QStringList{} << "tools";
    QTest::newRow("program on PATH") << ""
                                     << "onpath" << ok << "onpath" << QStringList{} << ".";
    QTest::newRow("executable that is no program goes to the opener")
        << ""
        << "docs/marked.txt" << ok << "xdg-open" << QStringList{"docs/marked.txt"} << ".";
    QTest::newRow("blanks are a target like any other")
        << ""
        << "   " << ShellResult::FileNotFound << "" << QStringList{} << ".";
    QTest::newRow("missing file") << ""
                                  << "docs/nada.txt" << ShellResult::FileNotFound << ""
                                  << QStringList{} << ".";
    QTest::newRow("missing folder on the way")
        << ""
        << "nowhere/nada.txt" << ShellResult::PathNotFound << "" << QStringList{} << ".";
    QTest::newRow("a file used as a folder")
        << ""
        << "docs/carta.txt/x" << ShellResult::PathNotFound << "" << QStringList{} << ".";
    QTest::newRow("bare name nowhere")
        << ""
        << "nosuchprogram" << ShellResult::FileNotFound << "" << QStringList{} << ".";
    QTest::newRow("unknown verb") << "print"
                                  << "docs/carta.txt" << ShellResult::NoAssociation << ""
                                  << QStringList{} << ".";
    QTest::newRow("Explorer.exe without the verb is just a name")
        << ""
        << "Explorer.exe" << ShellResult::FileNotFound << "" << QStringList{} << ".";
}

void TestShellOpen::decisions()
{
    QFETCH(QString, verb);
    QFETCH(QString, target);
    QFETCH(int, result);
    QFETCH(QString, receiver);
    QFETCH(QStringList, arguments);
    QFETCH(QString, folder);

    const QString scratch = m_standIns->scratch();
    makeFile(scratch + QLatin1String("/docs/carta.txt"), "hola\n", false);
    makeFile(scratch + QLatin1String("/-n"), "hola\n", false);
    makeFile(scratch + QLatin1String("/docs/marked.txt"), "not a program\n", true);
    QDir(scratch).mkpath(QStringLiteral("tools"));
    m_standIns->add(QStringLiteral("prog"), scratch + QLatin1String("/tools"));
    m_standIns->add(QStringLiteral("onpath"));

    QCOMPARE(
        ShellExecuteW(nullptr, verb, target, QString(), workingFolderFor(target), SW_SHOWNORMAL),
        result);

    for (const QString &name :
         {QStringLiteral("xdg-open"), QStringLiteral("prog"), QStringLiteral("onpath")}) {
        const auto calls = m_standIns->calls(name, name == receiver ? 3000 : 0);
        if (name != receiver) {
            QVERIFY2(calls.isEmpty(), qPrintable(name + QLatin1String(" was started")));
            continue;
        }
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().arguments, arguments);
        QCOMPARE(QFileInfo(calls.first().folder).canonicalFilePath(),
                 QFileInfo(scratch + u'/' + folder).canonicalFilePath());
    }
    QVERIFY(!QFile::exists(scratch + QLatin1String("/pwned")));
    QVERIFY(!QFile::exists(scratch + QLatin1String("/pwned2")));
}

void TestShellOpen::openerExitStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("result");
    QTest::newRow("done") << 0 << ShellResult::Accepted;
    QTest::newRow("bad use") << 1 << ShellResult::NoAssociation;
    QTest::newRow("file missing") << 2 << ShellResult::FileNotFound;
    QTest::newRow("no tool") << 3 << ShellResult::NoAssociation;
    QTest::newRow("action failed") << 4 << ShellResult::NoAssociation;
}

void TestShellOpen::openerExitStatus()
{
    QFETCH(int, status);
    QFETCH(int, result);
    m_standIns->setExit(QStringLiteral("xdg-open"), status);
    QCOMPARE(ShellExecuteW(nullptr, QString(), QStringLiteral("https://example.org"), QString(),
                           QString(), SW_SHOWNORMAL),
             result);
}

void TestShellOpen::openerStillRunningIsAccepted()
{
    // Still running after the grace period: accepted, and not waited for.
    m_standIns->setDelay(QStringLiteral("xdg-open"), 5);
    m_standIns->setExit(QStringLiteral("xdg-open"), 4);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(ShellExecuteW(nullptr, QStringLiteral("open"), QStringLiteral("https://example.org"),
                           QString(), QString(), SW_SHOW),
             ShellResult::Accepted);
    QVERIFY(clock.elapsed() < 5000); // had it waited, 5 s at least
}

void TestShellOpen::openerMissing()
{
    QFile::remove(m_standIns->pathFolder() + QLatin1String("/xdg-open"));
    QCOMPARE(ShellExecuteW(nullptr, QString(), QStringLiteral("https://example.org"), QString(),
                           QString(), SW_SHOWNORMAL),
             ShellResult::NoAssociation);
}

void TestShellOpen::fileManager()
{
    // The default application for folders, through its desktop entry.
    const QString data =
        m_standIns->addFolderHandler(QStringLiteral("fm"), QStringLiteral("--new %U"));
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.toUtf8());

    const int result = ShellExecuteW(nullptr, QStringLiteral("open"),
                                     QStringLiteral("Explorer.exe"), QString(), QString(), SW_SHOW);
    qputenv("XDG_DATA_HOME", oldData);
    QCOMPARE(result, ShellResult::Accepted);
    const auto query = m_standIns->calls(QStringLiteral("xdg-mime"));
    QCOMPARE(query.size(), 1);
    QCOMPARE(query.first().arguments, (QStringList{"query", "default", "inode/directory"}));
    const auto calls = m_standIns->calls(QStringLiteral("fm"), 3000);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().arguments, QStringList{"--new"});
    QVERIFY(m_standIns->calls(QStringLiteral("xdg-open")).isEmpty());
}

void TestShellOpen::fileManagerMissing()
{
    m_standIns->add(QStringLiteral("xdg-mime"));
    m_standIns->setOutput(QStringLiteral("xdg-mime"), QStringLiteral("nosuch.desktop\n"));
    QCOMPARE(ShellExecuteW(nullptr, QStringLiteral("open"), QStringLiteral("explorer.exe"),
                           QString(), QString(), SW_SHOW),
             ShellResult::NoAssociation);
}

QTEST_MAIN(TestShellOpen)
#include "tst_shellopen.moc"
