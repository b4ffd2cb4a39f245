// The recent list in the window: start-up from the settings file, Execute and
// a restart, "Re-Abrir" (captions, exact targets, where it is shown), a save
// that fails, Shift+Delete, completions while typing.
#include "commandguard.h"
#include "common/files/pathownership.h"
#include "common/modalseam.h"
#include "errorboxes.h"
#include "launcherapp.h"
#include "recent/completionsource.h"
#include "recent/recentlist.h"
#include "recent/recentstore.h"
#include "recent/reopencaption.h"
#include "search/finder.h"
#include "search/suggestionmodel.h"
#include "search/targetcompleter.h"
#include "standinhandlers.h"
#include "testfiles.h"
#include "tfrmmain.h"
#include "typingfield.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using namespace quillfare;
using namespace common;

namespace {

// The target each handler was given (its last argument), once `expected`
// handlers have recorded their call (or after 5 s) and a sentinel has shown
// that no further start is on its way.
QStringList opened(int expected)
{
    QElapsedTimer clock;
    clock.start();
    auto calls = StandInHandlers::instance().allCalls();
    while (calls.size() < expected && clock.elapsed() < 5000) {
        QTest::qWait(20);
        calls = StandInHandlers::instance().allCalls();
    }
    if (!StandInHandlers::instance().sentinel())
        return {QStringLiteral("<the sentinel's call did not come>")};
    calls = StandInHandlers::instance().allCalls();
    QStringList targets;
    for (const auto &call : std::as_const(calls))
        targets += call.arguments.isEmpty() ? QString() : call.arguments.last();
    return targets;
}

// The rows offered past the one that says what Enter will do.
QStringList rankedRows(const QCompleter *completer)
{
    QStringList shown;
    const QAbstractItemModel *model = completer->completionModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(quillfare::SuggestionModel::KindRole).toInt() !=
            int(quillfare::Suggestion::Kind::Enter))
            shown.append(index.data().toString());
    }
    return shown;
}

} // namespace

class TestRecentList : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_ini;
    QString m_autostart;
    std::unique_ptr<ScriptedModals> m_modals;
    std::unique_ptr<TfrmMain> m_form;

    TfrmMain &newForm()
    {
        m_form = std::make_unique<TfrmMain>();
        return *m_form;
    }

    // The window at start: FormCreate as the program runs it.
    TfrmMain &started()
    {
        TfrmMain &f = newForm();
        runGuarded(nullptr, [&] { f.FormCreate(); });
        return f;
    }

    QStringList reopenTargets()
    {
        emit m_form->ReOpen1->aboutToShow();
        QStringList targets;
        for (const QAction *item : m_form->ReOpen1->actions())
            targets.append(item->data().toString());
        return targets;
    }

    void execute(const QString &target)
    {
        m_form->Mostrar1Click();
        m_form->ComboBox1->setEditText(target);
        m_form->btnEjecutar->click();
    }

private slots:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
        StandInHandlers::instance();
        m_autostart = m_dir.filePath(QStringLiteral("config/autostart/Quillfare.desktop"));
        setUpApplication(); // as the program runs
    }

    void init()
    {
        static int n = 0;
        m_ini = m_dir.filePath(QStringLiteral("Quillfare-%1.ini").arg(++n));
        setLauncherSettingsPathForTests(m_ini);
        QFile::remove(m_autostart);
        StandInHandlers::instance().recorder().clearCalls();
        m_modals = std::make_unique<ScriptedModals>();
    }

    void cleanup()
    {
        m_form.reset();
        ModalSeam::takeRecords();
        m_modals.reset();
    }

    void startUp_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("error"); // the error box's text, %1 the settings file
        QTest::addColumn<QByteArray>("after");

        // A load that writes the file writes the start's other defaults with it.
        QTest::newRow("first start")
            << QByteArray("<no file>") << QStringList() << QString()
            << QByteArray("[Recent]\nCount=0\n\n[Options]\nHotkey=Meta+R\n");
        QTest::newRow("count 3 with keys 0 and 1")
            << QByteArray("[Recent]\nCount=3\n0=a\n1=b\n") << QStringList{"a", "b", ""} << QString()
            << QByteArray("[Recent]\nCount=3\n0=a\n1=b\n2=\n\n[Options]\nHotkey=Meta+R\n");
        QTest::newRow("nothing to write")
            << QByteArray("[Recent]\nCount=1\n0=a\n") << QStringList{"a"} << QString()
            << QByteArray("[Recent]\nCount=1\n0=a\n");
        QTest::newRow("bad count")
            << QByteArray("[Recent]\nCount=abc\n0=a\n") << QStringList()
            << "''abc'' is not a valid integer value." << QByteArray("[Recent]\nCount=abc\n0=a\n");
        QTest::newRow("empty count")
            << QByteArray("[Recent]\nCount=\n") << QStringList()
            << "'''' is not a valid integer value." << QByteArray("[Recent]\nCount=\n");
        QTest::newRow("folder where the file should be")
            << QByteArray("<folder>") << QStringList() << "Unable to write to %1."
            << QByteArray("<no file>");
    }

    // The list at start, and the error box and skipped autostart entry after a bad load.
    void startUp()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, list);
        QFETCH(QString, error);
        QFETCH(QByteArray, after);
        if (file == "<folder>")
            QVERIFY(QDir().mkpath(m_ini));
        else if (file != "<no file>")
            writeBytes(m_ini, file);

        started();
        QCOMPARE(itemsOf(m_form->ComboBox1), list);
        QCOMPARE(reopenTargets(), list);
        QCOMPARE(errorBoxes(),
                 error.isEmpty() ? QStringList() : QStringList{"Quillfare|" + error.arg(m_ini)});
        QCOMPARE(readBytes(m_ini), after);
        // (Only for a test program where no other user could put another.)
        const bool entryFor = common::whyOthersCouldReplace(QCoreApplication::applicationDirPath() +
                                                            QStringLiteral("/Quillfare"))
                                  .isEmpty();
        QCOMPARE(QFile::exists(m_autostart), error.isEmpty() && entryFor);
    }

    // Accepted targets come back most recent first after a restart; refused ones never.
    void executeThenRestart()
    {
        started();
        execute(QStringLiteral("https://uno.example/?a=1&b=2"));
        execute(QStringLiteral("https://dos.example/x_y"));
        execute(QStringLiteral("nohandler://refused.example"));
        execute(QStringLiteral("HTTPS://UNO.example/?a=1&b=2"));
        const QStringList expected{"HTTPS://UNO.example/?a=1&b=2", "https://dos.example/x_y"};
        QCOMPARE(itemsOf(m_form->ComboBox1), expected);

        started(); // a new start of the program
        QCOMPARE(itemsOf(m_form->ComboBox1), expected);
        QCOMPARE(reopenTargets(), expected);
        QVERIFY(m_form->ComboBox1->currentText().isEmpty());
    }

    // A save that fails: the error box, the window stays up, nothing in memory
    // lost, "Re-Abrir" mirrors the whole list.
    void saveFails()
    {
        writeBytes(m_ini, "[Recent]\nCount=1\n0=old\n");
        started();
        QVERIFY(QFile::remove(m_ini));
        QVERIFY(QDir().mkpath(m_ini));
        execute(QStringLiteral("https://new.example"));
        QCOMPARE(errorBoxes(), QStringList{"Quillfare|Unable to write to " + m_ini + "."});
        QVERIFY(m_form->isVisible());
        const QStringList expected{"https://new.example", "old"};
        QCOMPARE(itemsOf(m_form->ComboBox1), expected);
        QCOMPARE(reopenTargets(), expected);
        QCOMPARE(m_form->ComboBox1->currentText(), QStringLiteral("https://new.example"));

        // Once the file can be written again, the next save holds everything.
        QVERIFY(QDir(m_ini).removeRecursively());
        m_form->Clearrecentlist1->trigger(); // runs once the menu's turn is over
        QTRY_COMPARE(readBytes(m_ini), QByteArray("[Recent]\nCount=0\n"));
    }

    void captions_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("ownPopup");
        QTest::addColumn<QString>("dbusHost");
        QTest::newRow("plain") << "/home/ana/x.txt"
                               << "/home/ana/x.txt"
                               << "/home/ana/x.txt";
        QTest::newRow("ampersand") << "C:\\A&B\\x.txt"
                                   << "C:\\A&&B\\x.txt"
                                   << "C:\\A&&B\\x.txt";
        QTest::newRow("two ampersands") << "?a=1&b=2&c"
                                        << "?a=1&&b=2&&c"
                                        << "?a=1&&b=2&c";
        QTest::newRow("underscore") << "a_b"
                                    << "a_b"
                                    << "a__b";
        QTest::newRow("both") << "x_y&z_"
                              << "x_y&&z_"
                              << "x__y&&z__";
        QTest::newRow("ampersand last") << "A&"
                                        << "A&&"
                                        << "A&&";
        QTest::newRow("only an ampersand") << "&"
                                           << "&&"
                                           << "&&";
        QTest::newRow("dash") << "-"
                              << "-"
                              << "-";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }

    void captions()
    {
        QFETCH(QString, entry);
        QFETCH(QString, ownPopup);
        QFETCH(QString, dbusHost);
        QCOMPARE(reopenCaption(entry, MenuShownBy::OwnPopup), ownPopup);
        QCOMPARE(reopenCaption(entry, MenuShownBy::DBusHost), dbusHost);
        // Our own menu shows the entry itself: Qt's reading of a caption's marks gives it back.
        const QAction shown(reopenCaption(entry, MenuShownBy::OwnPopup));
        QCOMPARE(shown.iconText(), entry);
    }

    // Each "Re-Abrir" item opens exactly its entry's text, and nothing else changes.
    void reopenOpensExactText()
    {
        QTemporaryDir folders;
        const QString folder = folders.filePath(QStringLiteral("A&B_c"));
        QVERIFY(QDir().mkpath(folder));
        const QStringList entries{"https://example.org/?q=a&b_c=1", folder, "-", "ÁRBOL & ñandú"};
        {
            SettingsFile file(m_ini);
            saveRecentTargets(file, entries);
        }
        const QByteArray saved = readBytes(m_ini);
        TfrmMain &f = started();
        f.hide();
        emit f.ReOpen1->aboutToShow();
        const QList<QAction *> items = f.ReOpen1->actions();
        QCOMPARE(items.size(), entries.size());
        for (int i = 0; i < items.size(); ++i) {
            QVERIFY(!items.at(i)->isSeparator());
            QVERIFY(items.at(i)->isEnabled());
            // Shown as the entry, whatever access key the menu gave it.
            QCOMPARE(items.at(i)->iconText(), entries.at(i));
        }
        items.at(0)->trigger();
        items.at(1)->trigger();
        QCOMPARE(opened(2), (QStringList{entries.at(0), folder}));
        QVERIFY(f.isHidden());
        QCOMPARE(itemsOf(f.ComboBox1), entries);
        QCOMPARE(readBytes(m_ini), saved);
        QVERIFY(errorBoxes().isEmpty());
    }

    // An empty list makes "Re-Abrir" a plain item that does nothing; it opens
    // as a submenu once the list has an entry, and is plain again after a clear.
    void emptyReAbrirIsPlainItem()
    {
        TfrmMain &f = started();
        QAction *reAbrir = f.ReOpen1->menuAction();
        QVERIFY(f.PopupMenu1->actions().contains(reAbrir));
        QCOMPARE(reAbrir->menu(), nullptr);
        reAbrir->trigger();
        QVERIFY(opened(0).isEmpty());

        execute(QStringLiteral("https://uno.example"));
        QCOMPARE(reAbrir->menu(), f.ReOpen1);
        QCOMPARE(reopenTargets(), QStringList{"https://uno.example"});
        QCOMPARE(opened(1), QStringList{"https://uno.example"});

        f.Clearrecentlist1->trigger();
        QTRY_COMPARE(reAbrir->menu(), nullptr);
        QVERIFY(f.PopupMenu1->actions().contains(reAbrir));
        QVERIFY(errorBoxes().isEmpty());
    }

    // Where a host shows the menu from a D-Bus copy, "Re-Abrir" is complete at
    // once and in the host's form; popping it ourselves shows our own form.
    void menuShownByHost()
    {
        writeBytes(m_ini, "[Recent]\nCount=2\n0=a_b\n1=c&d\n");
        TfrmMain &f = started();
        f.recentList().setMenuShownBy(MenuShownBy::DBusHost);
        const auto captions = [&f] {
            QStringList texts;
            for (const QAction *item : f.ReOpen1->actions())
                texts.append(item->text());
            return texts;
        };
        QCOMPARE(captions(), (QStringList{"a__b", "c&&d"})); // no aboutToShow needed
        QStringList duringPopup;
        ModalSeam::answerNextMenu([&](QMenu &) {
            duringPopup = captions();
            return nullptr;
        });
        emit f.customContextMenuRequested(QPoint(10, 10));
        QCOMPARE(duringPopup, (QStringList{"a_b", "c&&d"}));
        QCOMPARE(captions(), (QStringList{"a__b", "c&&d"}));

        // A change reaches the host's copy without the menu being shown.
        execute(QStringLiteral("https://x.example/new_one"));
        QCOMPARE(captions(), (QStringList{"https://x.example/new__one", "a__b", "c&&d"}));
    }

    // Shift+Delete on the highlighted entry of the drop-down list removes it and saves.
    void shiftDeleteRemovesEntry()
    {
        writeBytes(m_ini, "[Recent]\nCount=3\n0=a\n1=b\n2=c\n");
        TfrmMain &f = started();
        f.Mostrar1Click();
        f.ComboBox1->setEditText(QStringLiteral("typed"));
        f.ComboBox1->showPopup();
        QTRY_VERIFY(f.ComboBox1->view()->isVisible());
        QAbstractItemView *view = f.ComboBox1->view();
        view->setCurrentIndex(view->model()->index(1, 0));
        QTest::keyClick(view, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(itemsOf(f.ComboBox1), (QStringList{"a", "c"}));
        QCOMPARE(readBytes(m_ini), QByteArray("[Recent]\nCount=2\n0=a\n1=c\n2=c\n"));
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("typed"));
        QVERIFY(view->isVisible());
        QCOMPARE(reopenTargets(), (QStringList{"a", "c"}));
        // A plain Delete does nothing to the list.
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(itemsOf(f.ComboBox1), (QStringList{"a", "c"}));
    }

    void completions_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("offered");
        // The folder holds: Alpha/, alpine.txt, beta, .hidden
        QTest::newRow("recent entries ignoring case")
            << "HTTP" << QStringList{"http://uno.example", "https://dos.example"};
        QTest::newRow("folder entries under a path, case as the file system has it")
            << "<dir>/al" << QStringList{"<dir>/alpha-recent", "<dir>/alpine.txt"};
        QTest::newRow("folders end in a slash")
            << "<dir>/Al" << QStringList{"<dir>/alpha-recent", "<dir>/Alpha/"};
        QTest::newRow("whole folder")
            << "<dir>/"
            << QStringList{"<dir>/alpha-recent", "<dir>/Alpha/", "<dir>/alpine.txt", "<dir>/beta"};
        QTest::newRow("hidden once a dot is typed") << "<dir>/." << QStringList{"<dir>/.hidden"};
        QTest::newRow("nothing for nothing") << "" << QStringList();
        QTest::newRow("a missing folder") << "/no/such/folder/x" << QStringList();
        // The home folder is the folder above, and the text keeps its "~".
        QTest::newRow("home folder") << "~" << QStringList{"~/"};
        QTest::newRow("in the home folder") << "~/al" << QStringList{"~/alpine.txt"};
        QTest::newRow("home folder as a whole")
            << "~/" << QStringList{"~/Alpha/", "~/alpine.txt", "~/beta"};
        // PATH holds the programs zq-uno and zq-dos, zq-datos that cannot run
        // and the folder zq-dir. ("qf-" would match a word of the temporary
        // folders the recent entries are in.)
        QTest::newRow("programs on PATH for a bare word")
            << "zq-" << QStringList{"zq-dos", "zq-uno"};
        QTest::newRow("the word itself is not offered") << "zq-uno" << QStringList();
        QTest::newRow("blanks list nothing") << " " << QStringList();
    }

    void completions()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, offered);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Alpha")));
        for (const char *name : {"alpine.txt", "beta", ".hidden"})
            writeBytes(dir.filePath(QString::fromLatin1(name)), "x");
        QTemporaryDir bin;
        QVERIFY(QDir(bin.path()).mkpath(QStringLiteral("zq-dir")));
        for (const char *name : {"zq-uno", "zq-dos", "zq-datos"}) {
            const QString program = bin.filePath(QString::fromLatin1(name));
            writeBytes(program, "#!/bin/sh\n");
            if (qstrcmp(name, "zq-datos") != 0)
                QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
        }
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("HOME", dir.path().toUtf8());
        qputenv("PATH", bin.path().toUtf8());
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            qputenv("PATH", oldPath);
        });
        const QStringList recent{"http://uno.example", "<dir>/alpha-recent", "https://dos.example",
                                 "ftp://tres.example"};
        const auto at = [&](QStringList list) {
            return list.replaceInStrings("<dir>", dir.path());
        };
        typed.replace("<dir>", dir.path());
        Finder finder([&] { return at(recent); });
        QStringList shown;
        for (const Suggestion &row : finder.suggest(typed, listedCompletions(typed, Finder::Limit)))
            shown.append(row.fieldText);
        QCOMPARE(shown, at(offered));
    }

    // Enter with the completion list shown runs exactly what the field holds:
    // the text as typed unless the user moved to a suggestion. Escape puts the
    // typed text back.
    void enterWithCompletionsShown_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("keys"); // on the list, before Enter
        QTest::addColumn<QString>("offeredFirst");
        QTest::addColumn<QString>("opened");
        const QString typed = QStringLiteral("https://example.org/lo");
        const QString longer = QStringLiteral("https://example.org/longer-page");
        QTest::newRow("prefix of a recent entry") << typed << QStringList{} << longer << typed;
        QTest::newRow("existing file beside a longer name")
            << "<dir>/a.txt" << QStringList{} << "<dir>/a.txt.bak"
            << "<dir>/a.txt";
        QTest::newRow("down, then Enter: the suggestion")
            << typed << QStringList{"Down"} << longer << longer;
        QTest::newRow("down, up past the first: the typed text")
            << typed << QStringList{"Down", "Up"} << longer << typed;
        QTest::newRow("down, Escape: the typed text")
            << typed << QStringList{"Down", "Escape"} << longer << typed;
    }

    void enterWithCompletionsShown()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, keys);
        QFETCH(QString, offeredFirst);
        QFETCH(QString, opened);
        QTemporaryDir dir;
        writeBytes(dir.filePath(QStringLiteral("a.txt")), "hola\n");
        writeBytes(dir.filePath(QStringLiteral("a.txt.bak")), "hola\n");
        typed.replace(QLatin1String("<dir>"), dir.path());
        offeredFirst.replace(QLatin1String("<dir>"), dir.path());
        opened.replace(QLatin1String("<dir>"), dir.path());
        writeBytes(m_ini, "[Recent]\nCount=2\n0=https://example.org/longer-page\n1=uno\n");

        TfrmMain &f = started();
        QLineEdit *field = typingField(f);
        QVERIFY(field);
        auto *completer = qobject_cast<TargetCompleter *>(field->completer());
        QVERIFY(completer);
        QSignalSpy offered(completer, &TargetCompleter::offered);
        QTest::keyClicks(field, typed);
        QTRY_VERIFY(!offered.isEmpty() && offered.last().first().toBool());
        QTRY_VERIFY(completer->popup()->isVisible());
        QCOMPARE(rankedRows(completer).value(0), offeredFirst);
        QCOMPARE(field->text(), typed);

        for (const QString &name : keys) {
            const int code = name == QLatin1String("Down") ? Qt::Key_Down
                             : name == QLatin1String("Up") ? Qt::Key_Up
                                                           : Qt::Key_Escape;
            QTest::keyClick(completer->popup(), Qt::Key(code));
        }
        if (completer->popup()->isVisible())
            QTest::keyClick(completer->popup(), Qt::Key_Return);
        else
            QTest::keyClick(field, Qt::Key_Return);

        QCOMPARE(::opened(1), QStringList{opened});
        QVERIFY(f.isHidden());
        QCOMPARE(f.ComboBox1->currentText(), opened);
        QCOMPARE(itemsOf(f.ComboBox1).first(), opened);
        QVERIFY(errorBoxes().isEmpty());
    }

    // While a folder is read for the text as it now stands, the list keeps
    // showing what it offered that still fits, instead of emptying and showing
    // again at every key.
    void listKeptWhileFolderIsRead()
    {
        QTemporaryDir dir;
        for (const char *name : {"alpha.txt", "alpine.txt", "beta.txt"})
            writeBytes(dir.filePath(QString::fromLatin1(name)), "x");
        TfrmMain &f = started();
        QLineEdit *field = typingField(f);
        QVERIFY(field);
        auto *completer = qobject_cast<TargetCompleter *>(field->completer());
        QVERIFY(completer);
        const auto rows = [completer] { return rankedRows(completer); };
        QSignalSpy offered(completer, &TargetCompleter::offered);
        QTest::keyClicks(field, dir.path() + QLatin1String("/a"));
        QTRY_VERIFY(!offered.isEmpty() && offered.last().first().toBool());
        const QString alpha = dir.filePath(QStringLiteral("alpha.txt"));
        const QString alpine = dir.filePath(QStringLiteral("alpine.txt"));
        QCOMPARE(rows(), (QStringList{alpha, alpine}));
        QVERIFY(completer->popup()->isVisible());

        // The listing for each key comes in later, on the window's thread.
        QTest::keyClick(field, 'l');
        QCOMPARE(offered.last().first().toBool(), false);
        QCOMPARE(rows(), (QStringList{alpha, alpine}));
        QVERIFY(completer->popup()->isVisible());
        QTest::keyClicks(field, QStringLiteral("ph"));
        QCOMPARE(offered.last().first().toBool(), false);
        QCOMPARE(rows(), QStringList{alpha});
        QVERIFY(completer->popup()->isVisible());
        QTRY_VERIFY(offered.last().first().toBool());
        QCOMPARE(rows(), QStringList{alpha});
        QCOMPARE(field->text(), dir.filePath(QStringLiteral("alph")));
    }

    // The programs on PATH are read once and kept current: one installed or
    // removed since the last word is offered, or not, at the next.
    void programsKeptCurrent()
    {
        QTemporaryDir bin;
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8());
        const auto back = qScopeGuard([&oldPath] { qputenv("PATH", oldPath); });
        const auto add = [&bin](const char *name) {
            QFile program(bin.filePath(QString::fromLatin1(name)));
            QVERIFY(program.open(QIODevice::WriteOnly));
            program.setPermissions(program.permissions() | QFile::ExeOwner);
        };
        add("qfprog-one");
        QCOMPARE(listedCompletions(QStringLiteral("qfprog"), 10), QStringList{"qfprog-one"});
        add("qfprog-two");
        QCOMPARE(listedCompletions(QStringLiteral("qfprog"), 10),
                 (QStringList{"qfprog-one", "qfprog-two"}));
        QVERIFY(QFile::remove(bin.filePath(QStringLiteral("qfprog-one"))));
        QCOMPARE(listedCompletions(QStringLiteral("qfprog"), 10), QStringList{"qfprog-two"});
    }

    // Typing offers completions; Execute still sends exactly the typed text.
    void completionsWhileTyping()
    {
        writeBytes(m_ini, "[Recent]\nCount=2\n0=https://uno.example/long\n1=https://dos.example\n");
        TfrmMain &f = started();
        QLineEdit *field = typingField(f);
        QVERIFY(field);
        QTest::keyClicks(field, QStringLiteral("https://uno"));
        QCompleter *completer = field->completer();
        QVERIFY(completer);
        QTRY_VERIFY(completer->popup()->isVisible());
        QCOMPARE(rankedRows(completer), QStringList{"https://uno.example/long"});
        QCOMPARE(field->text(), QStringLiteral("https://uno"));
        QTest::keyClick(completer->popup(), Qt::Key_Escape);
        f.btnEjecutar->click();
        QCOMPARE(opened(1), QStringList{"https://uno"});
    }
};

QTEST_MAIN(TestRecentList)
#include "tst_recentlist.moc"
