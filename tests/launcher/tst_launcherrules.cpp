// The launcher's pure rules: working folder, URL scheme, error-box text, the
// open dialog's filter string and the desktop-entry quoting (as GIO runs it).
#include "autostart/desktopentry.h"
#include "desktoplaunch.h"
#include "messageboxes.h"
#include "open/urlscheme.h"
#include "open/workingfolder.h"
#include "opendialog.h"
#include "standins.h"

#include <QtTest>

using namespace quillfare;

class TestLauncherRules : public QObject
{
    Q_OBJECT
private slots:
    void workingFolder_data();
    void workingFolder();
    void urlScheme_data();
    void urlScheme();
    void errorText_data();
    void errorText();
    void filterString();
    void execQuoting_data();
    void execQuoting();
};

void TestLauncherRules::workingFolder_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("folder");
    QTest::newRow("file in a folder") << "/home/ana/datos/carta.odt"
                                      << "/home/ana/datos";
    QTest::newRow("file in the root folder") << "/carta.odt"
                                             << "/";
    QTest::newRow("the root folder itself") << "/"
                                            << "/";
    QTest::newRow("trailing separator dropped") << "/home/ana/datos/"
                                                << "/home/ana/datos";
    QTest::newRow("relative path") << "datos/carta.odt"
                                   << "datos";
    QTest::newRow("bare name") << "carta.odt"
                               << "";
    QTest::newRow("bare program") << "firefox"
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks") << "   "
                            << "";
    QTest::newRow("colon inside a file name") << "/srv/a:b/notas:1.txt"
                                              << "/srv/a:b";
    QTest::newRow("drive-like prefix, no slash") << "C:carta.doc"
                                                 << "C";
    QTest::newRow("web address, scheme only") << "https://example.org"
                                              << "https";
    QTest::newRow("web address with port") << "http://example.org:8080/a/b"
                                           << "http://example.org";
    QTest::newRow("mail address") << "mailto:ana@example.org"
                                  << "mailto";
}

void TestLauncherRules::workingFolder()
{
    QFETCH(QString, target);
    QFETCH(QString, folder);
    QCOMPARE(workingFolderFor(target), folder);
}

void TestLauncherRules::urlScheme_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("scheme");
    QTest::newRow("https") << "https://example.org" << true;
    QTest::newRow("two letters") << "ab:cd" << true;
    QTest::newRow("scheme with +.-") << "svn+ssh://host/x" << true;
    QTest::newRow("drive letter") << "C:/Datos" << false;
    QTest::newRow("starts with a digit") << "1ab:x" << false;
    QTest::newRow("space before colon") << "my file:x" << false;
    QTest::newRow("absolute path with colon") << "/a:b" << false;
    QTest::newRow("no colon") << "example.org" << false;
}

void TestLauncherRules::urlScheme()
{
    QFETCH(QString, target);
    QFETCH(bool, scheme);
    QCOMPARE(hasUrlScheme(target), scheme);
}

void TestLauncherRules::errorText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter gets a stop") << "Unable to write to /x/Quillfare.ini"
                                        << "Unable to write to /x/Quillfare.ini.";
    QTest::newRow("quote gets a stop") << "''abc'' is not a valid integer value"
                                       << "''abc'' is not a valid integer value.";
    QTest::newRow("stop kept") << "Done."
                               << "Done.";
    QTest::newRow("'!' is below '.'") << "Stop!"
                                      << "Stop!";
    QTest::newRow("')' is below '.'") << "Failed (x)"
                                      << "Failed (x)";
    QTest::newRow("'-' is below '.'") << "a-"
                                      << "a-";
    QTest::newRow("'/' is above '.'") << "/tmp/"
                                      << "/tmp/.";
    QTest::newRow("blank is below '.'") << "x "
                                        << "x ";
    QTest::newRow("accented letter") << "Información"
                                     << "Información.";
    QTest::newRow("empty stays empty") << ""
                                       << "";
}

void TestLauncherRules::errorText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(errorBoxText(message), shown);
}

void TestLauncherRules::filterString()
{
    const auto entries = OpenDialog::parseFilter(QStringLiteral(
        "Executable files (*.exe; *.com; *.bat)|*.exe; *.com; *.bat|MS Word files (*.doc; "
        "*.docx)|*.doc; *.docx|MS Excel files (*.xls; *.xlsx)|*.xls; *.xlsx|Text files "
        "(*.txt)|*.txt|All files (*.*)|*.*"));
    QCOMPARE(entries.size(), 5);
    QCOMPARE(entries.at(0).text, QStringLiteral("Executable files (*.exe; *.com; *.bat)"));
    QCOMPARE(entries.at(0).patterns, (QStringList{"*.exe", "*.com", "*.bat"}));
    QCOMPARE(entries.at(3).patterns, QStringList{"*.txt"});
    // "*.*" means every file, names without a dot included.
    QCOMPARE(entries.at(4).text, QStringLiteral("All files (*.*)"));
    QCOMPARE(entries.at(4).patterns, QStringList{"*"});
}

void TestLauncherRules::execQuoting_data()
{
    QTest::addColumn<QString>("argument");
    QTest::newRow("plain") << "/opt/quillfare/Quillfare";
    QTest::newRow("spaces") << "/home/ana/Mis programas/Quillfare";
    QTest::newRow("double quotes") << "/home/ana/\"q\"/Quillfare";
    QTest::newRow("single quote") << "/home/ana/it's/Quillfare";
    QTest::newRow("dollar and backquote") << "/home/$USER/`id`/Quillfare";
    QTest::newRow("backslashes") << "/home/a\\b\\\\c/Quillfare";
    QTest::newRow("percent") << "/home/100%/%f %U/Quillfare";
    QTest::newRow("leading blank") << " x/Quillfare";
    QTest::newRow("shell words") << "/tmp/a;b|c&d>e<f*g?h#i(j)~k/Quillfare";
    QTest::newRow("non-ASCII") << "/home/ñandú/программы/Quillfare";
}

void TestLauncherRules::execQuoting()
{
    QFETCH(QString, argument);
    // Stored as a string value and run as the desktop runs it: the same single argument.
    StandIns recorder(StandIns::Path::LeaveAlone);
    const QString program = recorder.add(QStringLiteral("prog"), recorder.scratch());
    const QString stored =
        desktopentry::escapeString(desktopentry::quoteExecArgument(program) + u' ' +
                                   desktopentry::quoteExecArgument(argument));
    QVERIFY(!stored.contains(u'\n'));
    const QString entry = recorder.scratch() + QLatin1String("/prog.desktop");
    QFile file(entry);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nName=prog\nExec=" + stored.toUtf8() + '\n');
    file.close();

    QCOMPARE(launchDesktopEntry(entry), QString());
    const auto calls = recorder.calls(QStringLiteral("prog"), 5000);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().program, program);
    QCOMPARE(calls.first().arguments, QStringList{argument});
}

QTEST_GUILESS_MAIN(TestLauncherRules)
#include "tst_launcherrules.moc"
