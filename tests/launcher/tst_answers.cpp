// What the field answers besides opening: sums and conversions (the real
// libqalculate, loaded as the window loads it), search keywords (the
// defaults, a user's own from [Keywords], the words encoded), and the one
// decision behind both Enter and the row that says what Enter will do,
// checked against what Enter then does with recording stand-in handlers.
#include "calculator/calculationtext.h"
#include "calculator/calculator.h"
#include "childprocess.h"
#include "keywords/searchkeywords.h"
#include "open/enterdescription.h"
#include "open/executeplan.h"
#include "open/shellopen.h"
#include "open/workingfolder.h"
#include "settings/inidocument.h"
#include "standinhandlers.h"
#include "standins.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

using namespace quillfare;

namespace {

// As a user with no passwd entry: drops the variables named before "--", sets
// the XDG folders under the folder after it (if any), and prints the answer
// to a sum. Changed before the calculator's thread exists.
int calculateAsChild(const QStringList &args)
{
    // The arguments are the names to drop, then "--", then perhaps a folder: "HOME -- /tmp/x"
    // drops HOME and puts the three XDG folders under /tmp/x. The caller has to pass the "--" even
    // with no folder after it, since the split decides both what is unset and where the folder is
    // looked for.
    const qsizetype split = args.indexOf(QStringLiteral("--"));
    for (const QString &name : args.mid(0, split))
        qunsetenv(name.toLatin1().constData());
    // value() gives an empty string when nothing follows "--", so the rows without folders leave
    // the variables unset. This comes after the loop above because the same XDG names may have
    // just been dropped: the row that gives folders drops them all and then sets them anew.
    if (const QString folder = args.value(split + 1); !folder.isEmpty()) {
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qputenv(name, QFile::encodeName(folder + u'/' + QLatin1String(name)));
    }
    // The calculator is not loaded first here, as initTestCase does for the tests: the child asks
    // straight away and allows 30 seconds for loading and answering together.
    const std::optional<QString> answer =
        Calculator::instance().answerNow(QStringLiteral("12*(3+4)"), std::chrono::seconds(30));
    // The word "none" tells a calculator that gave no answer from a child that printed nothing at
    // all. Qt::endl also flushes, so the line is out before the child ends.
    QTextStream(stdout) << answer.value_or(QStringLiteral("none")) << Qt::endl;
    // No answer is still a success. Any other exit code therefore means that the child itself went
    // wrong, which the parent checks before it looks at the answer.
    return 0;
}

} // namespace

class TestAnswers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The expected texts are written for US English: a decimal point in "1.4142136", and
        // en.wikipedia.org as the Wikipedia of the user's language. Without a fixed locale they
        // would depend on the machine that runs the tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        StandInHandlers::instance();
        Calculator::instance().load();
    }

    // Results are rounded to eight significant digits. 5 GiB is 5 × 1,073,741,824 = 5,368,709,120
    // bytes, or 5368.70912 MB, and is expected as 5368.7091; the square root of 2, 1.41421356...,
    // is expected as 1.4142136.
    void calculations_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result"); // empty: no answer
        QTest::newRow("a sum") << "12*(3+4)"
                               << "84";
        QTest::newRow("a power") << "2^10"
                                 << "1024";
        QTest::newRow("a function") << "sqrt(2)"
                                    << "1.4142136";
        QTest::newRow("a distance") << "10 km to mi"
                                    << "6.2137119 mi";
        // 30 × 9 / 5 + 32 = 86. The bare C and F have to be taken as degrees here, though both
        // letters are also the symbols of other units, the coulomb and the farad.
        QTest::newRow("a temperature, as people write it") << "30 C to F"
                                                           << "86 °F";
        QTest::newRow("\"in\" is no inch") << "5 GiB in MB"
                                           << "5368.7091 MB";
        // Two quantities side by side are added before the conversion: 3 × 3600 + 20 × 60 = 12000.
        QTest::newRow("a time of two units") << "3 h 20 min to s"
                                             << "12000 s";
        // From here on the rows are texts that must get no answer, because the field is also where
        // names, paths and searches are typed and a stray result would get in their way.
        QTest::newRow("a word is no sum") << "firefox"
                                          << "";
        QTest::newRow("a number alone says nothing new") << "84"
                                                         << "";
        QTest::newRow("half a sum") << "5+"
                                    << "";
        QTest::newRow("a keyword's search") << "wiki Tierra"
                                            << "";
        // Taken as a sum, the slashes would be divisions of unknown names.
        QTest::newRow("a path") << "/usr/bin/x86_64"
                                << "";
        // Taken as a sum this would be 2024 - 1 - 5 = 2018, which is no use to someone typing a
        // date.
        QTest::newRow("a date") << "2024-01-05"
                                << "";
    }

    void calculations()
    {
        QFETCH(QString, typed);
        QFETCH(QString, result);
        const std::optional<QString> answer =
            Calculator::instance().answerNow(typed, std::chrono::seconds(20));
        // No answer and an empty answer compare alike here, which is what lets an empty result
        // column stand for "no answer".
        QCOMPARE(answer.value_or(QString()), result);
    }

    // A calculation that would take long is given up, and the next is answered.
    void longCalculationTimedOut()
    {
        // The answer itself is not looked at, only the time. The call may wait 20 seconds, so
        // coming back within 2 shows that the calculator gave the sum up by its own limit and not
        // by the caller's.
        QElapsedTimer timer;
        timer.start();
        Calculator::instance().answerNow(QStringLiteral("factorial(10^7)+1"),
                                         std::chrono::seconds(20));
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        // The calculator has to be usable again after giving up: a thread still busy with the
        // factorial would leave this sum without its answer.
        QCOMPARE(Calculator::instance()
                     .answerNow(QStringLiteral("1+1"), std::chrono::seconds(20))
                     .value_or(QString()),
                 QStringLiteral("2"));
    }

    // A session whose user has no passwd entry (a container, a bare user id)
    // gets no calculator where libqalculate would look the entry up, and
    // never a crash; given its folders, it calculates as anywhere.
    void calculatorWithoutAccount_data()
    {
        // "unset" holds the variables the child drops, "folders" says whether it is given XDG
        // folders of its own, and "answer" is the line that calculateAsChild prints, with "none"
        // for no answer.
        QTest::addColumn<QStringList>("unset");
        QTest::addColumn<bool>("folders");
        QTest::addColumn<QString>("answer");
        const QStringList xdg{QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("XDG_DATA_HOME"),
                              QStringLiteral("XDG_CACHE_HOME"),
                              QStringLiteral("QALCULATE_USER_DIR")};
        QTest::newRow("a home but no XDG folders") << xdg << false << "none";
        QTest::newRow("no home, no folders")
            << xdg + QStringList{QStringLiteral("HOME")} << false << "none";
        // One missing folder is enough to go without the calculator, even with HOME and the other
        // two XDG variables left as they were.
        QTest::newRow("only the data folder unset")
            << QStringList{QStringLiteral("XDG_DATA_HOME"), QStringLiteral("QALCULATE_USER_DIR")}
            << false << "none";
        // The three XDG variables are dropped and then set under the scratch folder, while
        // QALCULATE_USER_DIR stays unset. The answer shows that the missing passwd entry alone
        // does not rule the calculator out.
        QTest::newRow("its XDG folders given") << xdg << true << "84";
    }

    void calculatorWithoutAccount()
    {
        QFETCH(QStringList, unset);
        QFETCH(bool, folders);
        QFETCH(QString, answer);
        if (::geteuid() != 0)
            QSKIP("a user with no passwd entry needs root to become");
        // If this user id did have a passwd entry, the lookup would succeed and the rows would
        // prove nothing, so the test stops here instead of passing for the wrong reason.
        QVERIFY(!::getpwuid(secondUser()));
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        // QTemporaryDir makes a folder that only its owner may enter, and the owner here is root.
        // The child runs as the second user and needs the folder both for its program and for its
        // XDG folders.
        handToChild(scratch.path(), secondUser());
        // The build may lie where that user cannot reach (a private temporary
        // folder): the child runs a copy of this test with the module beside it.
        const QString program = scratch.filePath(QStringLiteral("answers"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
        QVERIFY(QFile::copy(
            QStringLiteral(QF_CALCULATOR_MODULE),
            scratch.filePath(QFileInfo(QStringLiteral(QF_CALCULATOR_MODULE)).fileName())));
        // The list is built as calculateAsChild takes it apart: the names to drop, "--", and the
        // scratch folder only when the row gives folders.
        QStringList args = unset;
        args << QStringLiteral("--");
        if (folders)
            args << scratch.path();
        ChildLimits limits;
        limits.user = secondUser();
        const ChildResult child = runChild(args, limits, program);
        // The exit code is checked before the answer, so that a crash fails with the child's own
        // error output and not merely as a wrong answer.
        QVERIFY2(child.exitCode == 0, qPrintable(child.errors));
        QCOMPARE(child.output.trimmed(), answer);
    }

    // "settings" is the text of the user's settings file and "typed" is what stands in the field.
    // "name" is what the search is called and "address" the page it opens; both are empty when the
    // text is no search.
    void keywords_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name"); // empty: no search
        QTest::addColumn<QString>("address");
        const QByteArray none;
        QTest::newRow("Wikipedia in the user's language")
            << none << "wiki Tierra"
            << "Wikipedia"
            << "https://en.wikipedia.org/w/index.php?search=Tierra";
        // Blanks become %20 and not a plus sign: "qt signals" is sent as qt%20signals.
        QTest::newRow("spaces encoded, the catalogue's address")
            << none << "g qt signals"
            << "Google"
            << "https://www.google.com/search?q=qt%20signals";
        // Left as it is, the ampersand would end the search_query value and start another
        // parameter, so only "lluvia " would be searched for.
        QTest::newRow("an ampersand encoded") << none << "yt lluvia & sol"
                                              << "YouTube"
                                              << "https://www.youtube.com/"
                                                 "results?search_query=lluvia%20%26%20sol";
        // The keyword matches in any case, while the words keep theirs. The ñ is encoded as its
        // two UTF-8 bytes, C3 and B1.
        QTest::newRow("the keyword in capitals") << none << "DDG año"
                                                 << "DuckDuckGo"
                                                 << "https://duckduckgo.com/?q=a%C3%B1o";
        // The blank after the keyword does not count as words to search for.
        QTest::newRow("a keyword alone searches nothing") << none << "maps "
                                                          << ""
                                                          << "";
        // The first word has to be the whole keyword: "gg" is not taken for "g" with something
        // after it.
        QTest::newRow("not a keyword") << none << "gg qt"
                                       << ""
                                       << "";
        const QByteArray own = "[Keywords]\ngh=https://github.com/search?q=%s&type=code\n"
                               "g=https://search.example/?q=%s\nhome=https://example.org/\n"
                               "two words=https://example.org/?q=%s\nrun=file:///bin/sh?%s\n";
        // The name is the host of the user's address. Only the typed words are encoded: the & of
        // "a&b" becomes %26, while the one before type=code belongs to the address and stays.
        QTest::newRow("a user's own") << own << "gh a&b"
                                      << "github.com"
                                      << "https://github.com/search?q=a%26b&type=code";
        QTest::newRow("a user's own replaces a default") << own << "g qt"
                                                         << "search.example"
                                                         << "https://search.example/?q=qt";
        QTest::newRow("a line without %s is left out") << own << "home x"
                                                       << ""
                                                       << "";
        QTest::newRow("an address that is no web address is left out") << own << "run x"
                                                                       << ""
                                                                       << "";
        // None of the user's lines defines "w", so the built-in keyword answers, although the same
        // settings replace the built-in "g".
        QTest::newRow("the defaults stay beside a user's own") << own << "w Luna"
                                                               << "Wikipedia"
                                                               << "https://en.wikipedia.org/w/"
                                                                  "index.php?search=Luna";
    }

    void keywords()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QString, address);
        // A new object for each row, so that the keywords read from one row's settings cannot
        // answer in the next.
        SearchKeywords keywords;
        keywords.readUserKeywords(IniDocument::fromBytes(settings));
        const std::optional<KeywordSearch> search = keywords.searchFor(typed);
        QCOMPARE(search ? search->keyword.name : QString(), name);
        QCOMPARE(search ? search->address : QString(), address);
    }

    // The row that says what Enter will do and what Enter then does come
    // from one decision: each kind of target, both ways.
    void enterRow_data()
    {
        // "%S" in the last three columns stands for the scratch folder, whose path is known only
        // when the row runs; enterRow puts it in.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("receiver"); // "" none; "clipboard" for a copy
        QTest::addColumn<QString>("argument");
        QTest::newRow("a document") << "docs/carta.txt"
                                    << "Enter: open with editor"
                                    << "editor"
                                    << "%S/docs/carta.txt";
        QTest::newRow("a folder") << "docs"
                                  << "Enter: open with files"
                                  << "files"
                                  << "%S/docs";
        // A program gets no arguments, so the empty last column means that there is none to
        // compare, not that an empty one is expected.
        QTest::newRow("a program") << "tools/prog"
                                   << "Enter: run %S/tools/prog"
                                   << "prog"
                                   << "";
        QTest::newRow("an address") << "https://example.org/x"
                                    << "Enter: open in browser"
                                    << "browser"
                                    << "https://example.org/x";
        QTest::newRow("a keyword") << "wiki Tierra"
                                   << "Enter: search Wikipedia"
                                   << "browser"
                                   << "https://en.wikipedia.org/w/index.php?search=Tierra";
        QTest::newRow("a calculation") << "12*(3+4)"
                                       << "Enter: copy 84"
                                       << "clipboard"
                                       << "84";
        QTest::newRow("a file no application takes")
            << "docs/report.xyz"
            << "Nothing can open \u201cdocs/report.xyz\u201d: no application for XYZ files"
            << ""
            << "";
        QTest::newRow("an address no application takes")
            << "nohandler:x"
            << "Nothing can open \u201cnohandler:x\u201d: no application for nohandler: addresses"
            << ""
            << "";
        QTest::newRow("nothing there") << "nada-de-nada"
                                       << "Nothing can open \u201cnada-de-nada\u201d: no such "
                                          "file, folder, program or address"
                                       << ""
                                       << "";
        // The open request's own rules come first: a file of that name wins.
        QTest::newRow("a file named like a search") << "g qt"
                                                    << "Enter: open with editor"
                                                    << "editor"
                                                    << "%S/g qt";
    }

    void enterRow()
    {
        QFETCH(QString, typed);
        QFETCH(QString, description);
        QFETCH(QString, receiver);
        QFETCH(QString, argument);
        StandIns standIns;
        // The handlers outlive the row, so calls recorded for an earlier row would be counted in
        // this one.
        StandInHandlers::instance().recorder().clearCalls();
        const QString old = QDir::currentPath();
        QDir::setCurrent(standIns.scratch());
        // The guard also runs when a failed check leaves the function early. It is declared after
        // standIns and so runs before that is destroyed, which puts the old folder back while the
        // scratch folder is still in place.
        const auto back = qScopeGuard([&old] { QDir::setCurrent(old); });
        const QString scratch = QDir::currentPath();
        // Typed names such as docs/carta.txt are relative, so the files are made in the current
        // folder. The length 4 is given for the .xyz bytes because they begin with a NUL, at which
        // a plain string would end and leave the file empty.
        for (const char *name : {"docs/carta.txt", "docs/report.xyz", "g qt"}) {
            QDir().mkpath(QFileInfo(QLatin1String(name)).path());
            QFile file(QString::fromLatin1(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A type of its own, no text: nothing takes it.
            file.write(QByteArray(name).endsWith(".xyz") ? QByteArray("\x00\x01\x02\xff", 4)
                                                         : QByteArray("hola\n"));
        }
        QDir().mkpath(QStringLiteral("tools"));
        standIns.add(QStringLiteral("prog"), scratch + QLatin1String("/tools"));
        description.replace(QLatin1String("%S"), scratch);
        argument.replace(QLatin1String("%S"), scratch);
        // An answer left by an earlier copy must not make this row pass.
        QGuiApplication::clipboard()->clear();

        // The description is taken before anything is opened, as the row under the field shows it
        // before Enter is pressed. The files have to be there already, since what is on disk
        // decides the plan.
        QCOMPARE(describeEnter(planExecute(QString(), typed), typed), description);

        const int result = ShellExecuteW(nullptr, QString(), typed, QString(),
                                         workingFolderFor(typed), SW_SHOWNORMAL);
        // ShellExecuteW reports success with a value above 32, so a row without a receiver has to
        // give 32 or less.
        QCOMPARE(result > 32, !receiver.isEmpty());
        if (receiver == u"clipboard") {
            QCOMPARE(QGuiApplication::clipboard()->text(), argument);
            return;
        }
        QVERIFY(StandInHandlers::instance().sentinel());
        // The program is recorded by this row's own standIns, which waits up to 3 seconds for the
        // call; the applications are recorded by the shared handlers.
        const QList<StandIns::Call> calls = receiver == u"prog"
                                                ? standIns.calls(receiver, 3000)
                                                : StandInHandlers::instance().allCalls();
        // A refusal has to leave no trace: no handler may have been called, besides the failure
        // code checked above.
        if (receiver.isEmpty()) {
            QVERIFY(calls.isEmpty());
            return;
        }
        // Exactly one call, so a target opened twice fails as well.
        QCOMPARE(calls.size(), 1);
        // The check is skipped for the program row, whose list of arguments may be empty, and
        // last() must not be called on an empty list.
        if (!argument.isEmpty())
            QCOMPARE(calls.first().arguments.last(), argument);
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // The same program serves as its own child. The result is below zero when this is an ordinary
    // test run; otherwise it is the child's exit code, and the tests must not run again inside the
    // child.
    if (const int child = runAsChild(calculateAsChild); child >= 0)
        return child;
    TestAnswers test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_answers.moc"
