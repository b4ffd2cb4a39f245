// The open request against recording stand-ins: default handlers as desktop
// entries chosen by a mimeapps.list (found through GIO), programs on a
// temporary PATH. What starts, with which exact arguments, in which folder,
// and the result the caller gets.
#include "open/shellopen.h"
#include "open/workingfolder.h"
#include "standinhandlers.h"
#include "standins.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace quillfare;

// Each row makes files in a scratch folder, sends one request through ShellExecuteW and then
// compares what the recorders noted with what the row expects. Two recorders take part: one held
// by the shared StandInHandlers instance, for the default handlers, and one made anew for each
// row, for the programs. Since init() moves the process into the scratch folder and points HOME at
// it, relative and "~" targets resolve there; cleanup() undoes both. Tests wait for the expected
// call and check the sentinel before they count calls, so the order of those steps matters.
class TestShellOpen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void decisions_data();
    void decisions();
    void handlerThatStaysOpen();
    void fileManager_data();
    void fileManager();

private:
    void makeFile(const QString &path, const QByteArray &content, bool executable);

    // Owned here: made in init(), deleted and reset to null in cleanup(). It records only "prog"
    // and "onpath"; the default handlers have their own recorder.
    StandIns *m_standIns = nullptr;
    QString m_oldFolder;
    QByteArray m_oldHome;
};

void TestShellOpen::initTestCase()
{
    StandInHandlers::instance();
}

void TestShellOpen::init()
{
    m_standIns = new StandIns;
    // The handlers' recorder outlives a row, so calls from the row before would otherwise be
    // counted in this one.
    StandInHandlers::instance().recorder().clearCalls();
    m_oldFolder = QDir::currentPath();
    QDir::setCurrent(m_standIns->scratch());
    m_oldHome = qgetenv("HOME");
    // HOME is set from currentPath(), the same text decisions() puts in for "%S", so an expanded
    // "~" compares equal as a string.
    qputenv("HOME", QDir::currentPath().toUtf8());
}

void TestShellOpen::cleanup()
{
    qputenv("HOME", m_oldHome);
    // The process leaves the scratch folder before the object that supplied it is deleted.
    QDir::setCurrent(m_oldFolder);
    delete m_standIns;
    m_standIns = nullptr;
}

// Makes the parent folders too, which is how "docs" and "tools" come to exist. A file that cannot
// be opened marks the test as failed but returns only from this helper, not from its caller.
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
    // Replaces the whole permission set, so a file made without `executable` has no execute bit
    // for anyone.
    file.setPermissions(permissions);
}

// `receiver` names the stand-in that must get the call ("" for none); `folder`
// is the folder it must run in, relative to the scratch folder ("." for ours).
// "%S" in a target or argument stands for the scratch folder, also our current
// and home folder.
void TestShellOpen::decisions_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("folder");

    const int ok = ShellResult::Accepted;
    const QStringList none;
    QTest::newRow("web address, unchanged")
        << ""
        << "https://example.org/a b?q=1&r=%20#x" << ok << "browser"
        << QStringList{"https://example.org/a b?q=1&r=%20#x"} << ".";
    QTest::newRow("scheme in capitals") << ""
                                        << "HTTPS://Example.ORG/X" << ok << "browser"
                                        << QStringList{"HTTPS://Example.ORG/X"} << ".";
    // A shell given this text would run the touch commands in the scratch folder, so decisions()
    // also checks that neither file appeared there.
    QTest::newRow("shell characters stay text")
        << "open"
        << "foo:$(touch pwned);`touch pwned2`|x" << ok << "browser"
        << QStringList{"foo:$(touch pwned);`touch pwned2`|x"} << ".";
    QTest::newRow("no handler for the scheme")
        << ""
        << "nohandler:x" << ShellResult::NoAssociation << "" << none << ".";
    // A handler is chosen here but cannot run, and the caller must be able to tell that from
    // having no handler at all, hence a different result from the row above.
    QTest::newRow("handler that cannot start")
        << ""
        << "broken:x" << ShellResult::PathNotFound << "" << none << ".";
    QTest::newRow("existing folder")
        << ""
        << "docs" << ok << "files" << QStringList{"--new", "%S/docs"} << ".";
    QTest::newRow("existing document")
        << ""
        << "docs/carta.txt" << ok << "editor" << QStringList{"--edit", "%S/docs/carta.txt"} << ".";
    // Read as an address, this name would lose everything from "#" on and have "%20" turned into a
    // blank. It must reach the editor character for character.
    QTest::newRow("document name like an address")
        << ""
        << "docs/a b%20#?.txt" << ok << "editor" << QStringList{"--edit", "%S/docs/a b%20#?.txt"}
        << ".";
    // The handler gets the absolute path, so "-n" arrives as "%S/-n" and cannot be taken for an
    // option.
    QTest::newRow("document beginning with '-'")
        << ""
        << "-n" << ok << "editor" << QStringList{"--edit", "%S/-n"} << ".";
    QTest::newRow("no handler for the type")
        << ""
        << "docs/pic.png" << ShellResult::NoAssociation << "" << none << ".";
    QTest::newRow("file: address") << ""
                                   << "file://%S/docs/carta.txt" << ok << "editor"
                                   << QStringList{"--edit", "%S/docs/carta.txt"} << ".";
    QTest::newRow("file: address, missing")
        << ""
        << "file://%S/docs/nada.txt" << ShellResult::FileNotFound << "" << none << ".";
    QTest::newRow("home folder") << ""
                                 << "~" << ok << "files" << QStringList{"--new", "%S"} << ".";
    QTest::newRow("in the home folder") << ""
                                        << "~/docs/carta.txt" << ok << "editor"
                                        << QStringList{"--edit", "%S/docs/carta.txt"} << ".";
    QTest::newRow("program in the home folder")
        << ""
        << "~/tools/prog" << ok << "prog" << none << "tools";
    // Home is the scratch folder, which does contain "docs", so dropping or expanding the tilde
    // would open that folder instead of failing.
    QTest::newRow("a tilde inside a name is text")
        << ""
        << "~docs" << ShellResult::FileNotFound << "" << none << ".";
    // A program named by path runs in the folder that holds it, here "tools", while one found on
    // PATH (next row) runs in our current folder.
    QTest::newRow("executable by path, in its folder")
        << ""
        << "tools/prog" << ok << "prog" << none << "tools";
    QTest::newRow("program on PATH") << ""
                                     << "onpath" << ok << "onpath" << none << ".";
    // The file has its execute bit set but holds plain text, so the bit alone must not make it a
    // program.
    QTest::newRow("executable that is no program goes to its handler")
        << ""
        << "docs/marked.txt" << ok << "editor" << QStringList{"--edit", "%S/docs/marked.txt"}
        << ".";
    // The script itself exists and is executable; what is missing is the interpreter named in its
    // first line.
    QTest::newRow("program whose interpreter is missing")
        << ""
        << "tools/stale" << ShellResult::FileNotFound << "" << none << ".";
    QTest::newRow("blanks are a target like any other")
        << ""
        << "   " << ShellResult::FileNotFound << "" << none << ".";
    QTest::newRow("missing file") << ""
                                  << "docs/nada.txt" << ShellResult::FileNotFound << "" << none
                                  << ".";
    // The result depends on where the path breaks: "docs" exists and only the last name is missing
    // in the row above, while here the folder itself is missing.
    QTest::newRow("missing folder on the way")
        << ""
        << "nowhere/nada.txt" << ShellResult::PathNotFound << "" << none << ".";
    QTest::newRow("a file used as a folder")
        << ""
        << "docs/carta.txt/x" << ShellResult::PathNotFound << "" << none << ".";
    QTest::newRow("bare name nowhere")
        << ""
        << "nosuchprogram" << ShellResult::FileNotFound << "" << none << ".";
    QTest::newRow("unknown verb") << "print"
                                  << "docs/carta.txt" << ShellResult::NoAssociation << "" << none
                                  << ".";
    // The same name with the verb "open" succeeds in fileManager(), so it is the verb that makes
    // the difference.
    QTest::newRow("Explorer.exe without the verb is just a name")
        << ""
        << "Explorer.exe" << ShellResult::FileNotFound << "" << none << ".";
}

void TestShellOpen::decisions()
{
    QFETCH(QString, verb);
    QFETCH(QString, target);
    QFETCH(int, result);
    QFETCH(QString, receiver);
    QFETCH(QStringList, arguments);
    QFETCH(QString, folder);

    const QString scratch = QDir::currentPath();
    target.replace(QLatin1String("%S"), scratch);
    arguments.replaceInStrings(QLatin1String("%S"), scratch);
    // All the files are made for each row, whichever target it uses, so a wrong choice has
    // something real to open.
    makeFile(scratch + QLatin1String("/docs/carta.txt"), "hola\n", false);
    makeFile(scratch + QLatin1String("/docs/a b%20#?.txt"), "hola\n", false);
    makeFile(scratch + QLatin1String("/-n"), "hola\n", false);
    makeFile(scratch + QLatin1String("/docs/marked.txt"), "not a program\n", true);
    makeFile(scratch + QLatin1String("/docs/pic.png"), QByteArray("\x89PNG\r\n\x1a\n", 8), false);
    makeFile(scratch + QLatin1String("/tools/stale"), "#!/nonexistent/interpreter\n", true);
    m_standIns->add(QStringLiteral("prog"), scratch + QLatin1String("/tools"));
    m_standIns->add(QStringLiteral("onpath"));

    QCOMPARE(
        ShellExecuteW(nullptr, verb, target, QString(), workingFolderFor(target), SW_SHOWNORMAL),
        result);

    if (!receiver.isEmpty()) {
        const StandIns &recorder = receiver == u"prog" || receiver == u"onpath"
                                       ? *m_standIns
                                       : StandInHandlers::instance().recorder();
        recorder.calls(receiver, 3000);
    }
    QVERIFY(StandInHandlers::instance().sentinel());
    const StandIns *handlers = &StandInHandlers::instance().recorder();
    // "decoy" and "broken" are not the receiver of any row, so they must stay without calls
    // throughout. With an empty receiver the same holds for all seven names.
    const QList<std::pair<QString, const StandIns *>> receivers{
        {"browser", handlers}, {"editor", handlers}, {"decoy", handlers},   {"files", handlers},
        {"broken", handlers},  {"prog", m_standIns}, {"onpath", m_standIns}};
    for (const auto &[name, recorder] : receivers) {
        const auto calls = recorder->calls(name);
        if (name != receiver) {
            QVERIFY2(calls.isEmpty(), qPrintable(name + QLatin1String(" was started")));
            continue;
        }
        // Exactly one call, so a target started twice fails as surely as one not started.
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().arguments, arguments);
        // Both sides are made canonical because the recorded folder may be spelled differently,
        // and "." has to reduce to the scratch folder.
        QCOMPARE(QFileInfo(calls.first().folder).canonicalFilePath(),
                 QFileInfo(scratch + u'/' + folder).canonicalFilePath());
    }
    QVERIFY(!QFile::exists(scratch + QLatin1String("/pwned")));
    QVERIFY(!QFile::exists(scratch + QLatin1String("/pwned2")));
}

void TestShellOpen::handlerThatStaysOpen()
{
    // Accepted as soon as the handler runs; it goes on running after we return.
    StandIns &recorder = StandInHandlers::instance().recorder();
    recorder.hold(QStringLiteral("browser"));
    const int result =
        ShellExecuteW(nullptr, QStringLiteral("open"), QStringLiteral("https://example.org"),
                      QString(), QString(), SW_SHOW);
    const auto calls = recorder.calls(QStringLiteral("browser"), 3000);
    // Read before release(), as the proof that the request returned while the handler was still
    // running. The comparisons wait until after the release, because a failing QCOMPARE leaves the
    // function at once and would leave the handler held.
    const int finishedBeforeRelease = recorder.finished(QStringLiteral("browser"));
    recorder.release(QStringLiteral("browser"));
    QCOMPARE(result, ShellResult::Accepted);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(finishedBeforeRelease, 0);
    // Once released, the handler needs a moment to end, so its finish is polled for up to five
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finished(QStringLiteral("browser")), 1, 5000);
}

void TestShellOpen::fileManager_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("as designed") << "Explorer.exe";
    QTest::newRow("any capitals") << "explorer.EXE";
}

void TestShellOpen::fileManager()
{
    // The default handler for folders, given no folder: its field code stands for nothing.
    QFETCH(QString, target);
    QCOMPARE(ShellExecuteW(nullptr, QStringLiteral("open"), target, QString(), QString(), SW_SHOW),
             ShellResult::Accepted);
    StandInHandlers::instance().calls(QStringLiteral("files"), 3000);
    QVERIFY(StandInHandlers::instance().sentinel());
    // Read again after the sentinel, so that a second start arriving late is counted too.
    const auto calls = StandInHandlers::instance().calls(QStringLiteral("files"));
    QCOMPARE(calls.size(), 1);
    // The folder row in decisions_data() expects "--new" and a path; here there must be no second
    // argument, not even an empty one.
    QCOMPARE(calls.first().arguments, QStringList{"--new"});
    QCOMPARE(QFileInfo(calls.first().folder).canonicalFilePath(),
             QFileInfo(QDir::currentPath()).canonicalFilePath());
}

QTEST_MAIN(TestShellOpen)
#include "tst_shellopen.moc"
