// The text field finds installed applications and starts them: Enter on an
// application row starts that very entry, a typed application name does too
// (the open request's last rule), the recent list keeps the name and
// "Re-Abrir" starts it again; Ctrl+Enter runs the text in a terminal and
// Shift+Enter shows a file in its folder. The applications are stand-in
// desktop entries whose program records its arguments and environment; the
// terminal is a stand-in on PATH, the file manager a stand-in service on a
// private session bus.
#include "applications/applicationindex.h"
#include "commandguard.h"
#include "common/modalseam.h"
#include "errorboxes.h"
#include "launcherapp.h"
#include "privatebus.h"
#include "recent/recentlist.h"
#include "requiredtools.h"
#include "search/suggestionmodel.h"
#include "search/targetcompleter.h"
#include "standinhandlers.h"
#include "testfiles.h"
#include "tfrmmain.h"
#include "typingfield.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using namespace quillfare;
using namespace common;

namespace {

// What a stand-in application was started with.
struct Launch
{
    QStringList arguments;
    QMap<QString, QString> environment;
};

// The org.freedesktop.FileManager1 a file manager offers, recording what it
// was asked to show.
class StandInFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QList<QStringList> shown;

public slots:
    void ShowItems(const QStringList &uris, const QString &) { shown.append(uris); }
    void ShowFolders(const QStringList &, const QString &) {}
    void ShowItemProperties(const QStringList &, const QString &) {}
};

} // namespace

class TestFindField : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_calls;
    QString m_ini;
    PrivateBus m_bus;
    StandInFileManager m_fileManager;
    std::unique_ptr<ScriptedModals> m_modals;
    std::unique_ptr<TfrmMain> m_form;

    // A stand-in application: its desktop entry, and a program that records
    // each start in a file of its own.
    QString addApplication(const QString &id, const QByteArray &keys)
    {
        const QString program = m_dir.filePath(QStringLiteral("bin/") + id);
        writeBytes(program, "#!/bin/sh\nr=$(mktemp '" + m_calls.toUtf8() + "/" + id.toUtf8() +
                                ".XXXXXX')\n{ printf 'ARG=%s\\n' \"$@\"; env; } > \"$r.tmp\" && "
                                "mv \"$r.tmp\" \"$r\"\n");
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
        const QString entry = StandInHandlers::instance().applicationsFolder() + u'/' + id +
                              QLatin1String(".desktop");
        writeBytes(entry, "[Desktop Entry]\nType=Application\nExec=\"" + program.toUtf8() +
                              "\" --from-entry\n" + keys);
        return entry;
    }

    QList<Launch> launches(const QString &id, int atLeast = 1)
    {
        QList<Launch> found;
        (void)QTest::qWaitFor(
            [&] {
                found.clear();
                const QDir dir(m_calls);
                for (const QFileInfo &file :
                     dir.entryInfoList({id + QLatin1String(".??????")}, QDir::Files,
                                       QDir::Time | QDir::Reversed)) {
                    const QByteArray record = readBytes(file.filePath());
                    if (record.isEmpty())
                        continue; // made, not yet written
                    Launch launch;
                    for (const QString &line : QString::fromUtf8(record).split(u'\n')) {
                        if (line.startsWith(QLatin1String("ARG=")))
                            launch.arguments.append(line.mid(4));
                        else if (const qsizetype eq = line.indexOf(u'='); eq > 0)
                            launch.environment.insert(line.left(eq), line.mid(eq + 1));
                    }
                    found.append(launch);
                }
                return found.size() >= atLeast;
            },
            5000);
        return found;
    }

    TfrmMain &started()
    {
        m_form = std::make_unique<TfrmMain>();
        runGuarded(nullptr, [&] { m_form->FormCreate(); });
        return *m_form;
    }

    static TargetCompleter *completerOf(QLineEdit *field)
    {
        return qobject_cast<TargetCompleter *>(field->completer());
    }

    // Types `text` and waits until the list offers a row titled `title`.
    // The first ranked row: past the one that says what Enter will do.
    static int rankedFrom(const SuggestionModel &model)
    {
        int row = 0;
        while (row < model.rowCount() && model.rows().at(row).kind == Suggestion::Kind::Enter)
            ++row;
        return row;
    }

    static bool offers(QLineEdit *field, const QString &text, const QString &title)
    {
        QTest::keyClicks(field, text);
        TargetCompleter *completer = completerOf(field);
        return QTest::qWaitFor([&] {
            const auto *model = completer->completionModel();
            for (int row = 0; row < model->rowCount(); ++row) {
                if (model->index(row, 0).data().toString() == title)
                    return completer->popup()->isVisible();
            }
            return false;
        });
    }

private slots:
    void initTestCase()
    {
        m_calls = m_dir.filePath(QStringLiteral("calls"));
        QVERIFY(QDir().mkpath(m_calls) && QDir().mkpath(m_dir.filePath(QStringLiteral("bin"))));
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
        StandInHandlers::instance();
        addApplication(QStringLiteral("notas"), "Name=Notas Rápidas\nGenericName=Notes\n"
                                                "Keywords=apuntes;\n");
        addApplication(QStringLiteral("gemelo-1"), "Name=Gemelo\n");
        addApplication(QStringLiteral("gemelo-2"), "Name=Gemelo\nComment=the other one\n");
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(m_dir.filePath(QStringLiteral("visor.png"))));
        addApplication(QStringLiteral("visor"),
                       "Name=Visor\nIcon=" + m_dir.filePath(QStringLiteral("visor.png")).toUtf8() +
                           "\n");

        // A private session bus, for the file manager's service.
        QVERIFY2(m_bus.start(m_dir.path()), "the private session bus did not start");
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        setUpApplication();
    }

    void cleanupTestCase() { m_bus.stop(); }

    void init()
    {
        static int n = 0;
        m_ini = m_dir.filePath(QStringLiteral("Quillfare-%1.ini").arg(++n));
        setLauncherSettingsPathForTests(m_ini);
        StandInHandlers::instance().recorder().clearCalls();
        for (const QString &file : QDir(m_calls).entryList(QDir::Files))
            QFile::remove(m_calls + u'/' + file);
        m_modals = std::make_unique<ScriptedModals>();
        // Ours, for our own window: it must not reach what we start.
        qputenv("XDG_ACTIVATION_TOKEN", "token-of-our-own");
        // The entries written above are read by now.
        QVERIFY(ApplicationIndex::instance().fileOfOnlyOneNamed(QStringLiteral("Visor")) !=
                QString());
    }

    void cleanup()
    {
        m_form.reset();
        ModalSeam::takeRecords();
        m_modals.reset();
        qunsetenv("XDG_ACTIVATION_TOKEN");
    }

    // Rows say what they are and carry the application's own icon.
    void applicationRows()
    {
        TfrmMain &f = started();
        QLineEdit *field = typingField(f);
        QVERIFY(field);
        QVERIFY(offers(field, QStringLiteral("apuntes"), QStringLiteral("Notas Rápidas")));
        const SuggestionModel *model = completerOf(field)->suggestions();
        const QModelIndex first = model->index(rankedFrom(*model), 0);
        QCOMPARE(first.data().toString(), QStringLiteral("Notas Rápidas"));
        QCOMPARE(first.data(SuggestionModel::DetailRole).toString(),
                 QStringLiteral("Application \u00b7 Notes"));
        QCOMPARE(field->text(), QStringLiteral("apuntes")); // only offered

        QTest::keyClick(completerOf(field)->popup(), Qt::Key_Escape);
        field->clear();
        QVERIFY(offers(field, QStringLiteral("vis"), QStringLiteral("Visor")));
        // Its own icon file is read off the window's thread: in a moment.
        const auto centre = [model] {
            const QIcon icon =
                model->index(rankedFrom(*model), 0).data(Qt::DecorationRole).value<QIcon>();
            return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32).pixel(8, 8);
        };
        QTRY_COMPARE(centre(), QColor(Qt::darkCyan).rgba());
    }

    // Enter on an application row starts its entry, the field's text (its
    // name) goes into the recent list, and "Re-Abrir" starts it again.
    void enterOnApplicationRow()
    {
        TfrmMain &f = started();
        QLineEdit *field = typingField(f);
        QVERIFY(field);
        QVERIFY(offers(field, QStringLiteral("notas"), QStringLiteral("Notas Rápidas")));
        QTest::keyClick(completerOf(field)->popup(), Qt::Key_Down);
        QCOMPARE(field->text(), QStringLiteral("Notas Rápidas"));
        QTest::keyClick(completerOf(field)->popup(), Qt::Key_Return);

        const QList<Launch> started = launches(QStringLiteral("notas"));
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.first().arguments, QStringList{"--from-entry"});
        QCOMPARE(started.first().environment.value(QStringLiteral("GIO_LAUNCHED_DESKTOP_FILE")),
                 StandInHandlers::instance().applicationsFolder() +
                     QLatin1String("/notas.desktop"));
        QVERIFY(!started.first().environment.contains(QStringLiteral("XDG_ACTIVATION_TOKEN")));
        QTRY_VERIFY(f.isHidden());
        QVERIFY(errorBoxes().isEmpty());
        QCOMPARE(f.recentList().entries(), QStringList{"Notas Rápidas"});
        QVERIFY(readBytes(m_ini).contains("0=Notas Rápidas\n"));

        emit f.ReOpen1->aboutToShow();
        QCOMPARE(f.ReOpen1->actions().size(), 1);
        f.MenuItem1Click(f.ReOpen1->actions().first());
        QCOMPARE(launches(QStringLiteral("notas"), 2).size(), 2);
    }

    // A typed text that is nothing else but the name of exactly one
    // application starts it; otherwise the open request fails as before.
    void typedName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("started"); // the stand-in, or "" for the warning
        QTest::newRow("the name as shown") << "Notas Rápidas"
                                           << "notas";
        QTest::newRow("case ignored") << "notas rápidas"
                                      << "notas";
        QTest::newRow("a part of it") << "Notas"
                                      << "";
        QTest::newRow("two of that name") << "Gemelo"
                                          << "";
        QTest::newRow("a program on PATH of that name comes first") << "visor"
                                                                    << "visor-on-path";
    }

    void typedName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, started);
        StandIns path;
        path.add(QStringLiteral("visor"));
        TfrmMain &f = this->started();
        f.Mostrar1Click();
        f.ComboBox1->setEditText(typed);
        f.btnEjecutar->click();
        QVERIFY(f.isHidden());
        if (started.isEmpty()) {
            QCOMPARE(errorBoxes(), QStringList{"Warning|Quillfare can't open the file"});
            QVERIFY(f.recentList().entries().isEmpty());
        } else if (started == QLatin1String("visor-on-path")) {
            QCOMPARE(path.calls(QStringLiteral("visor"), 5000).size(), 1);
            QVERIFY(StandInHandlers::instance().sentinel());
            QVERIFY(launches(QStringLiteral("visor"), 0).isEmpty());
        } else {
            QCOMPARE(launches(started).size(), 1);
            QVERIFY(errorBoxes().isEmpty());
            QCOMPARE(f.recentList().entries(), QStringList{typed});
        }
    }

    // Of two applications of one name, the row moved to is the one started.
    void rowOfTwins()
    {
        TfrmMain &f = started();
        QLineEdit *field = typingField(f);
        QVERIFY(field);
        QVERIFY(offers(field, QStringLiteral("gemelo"), QStringLiteral("Gemelo")));
        TargetCompleter *completer = completerOf(field);
        QCOMPARE(completer->completionModel()->index(1, 0).data().toString(),
                 QStringLiteral("Gemelo"));
        const QString second = completer->completionModel()
                                   ->index(1, 0)
                                   .data(SuggestionModel::DesktopFileRole)
                                   .toString();
        QTest::keyClick(completer->popup(), Qt::Key_Down);
        QTest::keyClick(completer->popup(), Qt::Key_Down);
        QTest::keyClick(completer->popup(), Qt::Key_Return);
        const QString id = QFileInfo(second).completeBaseName();
        QCOMPARE(launches(id).size(), 1);
        QVERIFY(errorBoxes().isEmpty());
    }

    // Ctrl+Enter: the text, word for word, in the user's terminal, which stays
    // open with a shell; the recent list is Execute's alone.
    void ctrlEnterRunsInTerminal()
    {
        StandIns terminal;
        terminal.add(QStringLiteral("x-terminal-emulator"));
        TfrmMain &f = started();
        QLineEdit *field = typingField(f);
        QVERIFY(field);
        field->setText(QStringLiteral("htop -d \"5 x\" $HOME"));
        QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
        const auto calls = terminal.calls(QStringLiteral("x-terminal-emulator"), 5000);
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().arguments,
                 (QStringList{"-e", "/bin/sh", "-c", "\"$@\"; exec \"${SHELL:-/bin/sh}\"", "sh",
                              "htop", "-d", "5 x", "$HOME"}));
        QCOMPARE(calls.first().folder, QDir::homePath());
        QVERIFY(f.isHidden());
        QVERIFY(errorBoxes().isEmpty());
        QVERIFY(f.recentList().entries().isEmpty());
    }

    void ctrlEnterWithoutTerminal()
    {
        StandIns nothing;
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", nothing.pathFolder().toUtf8());
        const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
        TfrmMain &f = started();
        QLineEdit *field = typingField(f);
        QVERIFY(field);
        field->setText(QStringLiteral("htop"));
        QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(errorBoxes(), QStringList{"Warning|Quillfare can't open the file"});
        QVERIFY(f.isHidden());
    }

    // Shift+Enter: the file selected in its folder, by the file manager's
    // service where it is on the bus, else the folder by its default handler.
    void shiftEnterShowsInFolder_data()
    {
        QTest::addColumn<bool>("service");
        QTest::newRow("the file manager's service") << true;
        QTest::newRow("no service: the folder") << false;
    }

    void shiftEnterShowsInFolder()
    {
        QFETCH(bool, service);
        QDBusConnection fileManager = QDBusConnection::connectToBus(
            qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("file-manager"));
        const auto disconnect =
            qScopeGuard([] { QDBusConnection::disconnectFromBus(QStringLiteral("file-manager")); });
        m_fileManager.shown.clear();
        if (service) {
            QVERIFY(fileManager.registerObject(QStringLiteral("/org/freedesktop/FileManager1"),
                                               &m_fileManager, QDBusConnection::ExportAllSlots));
            QVERIFY(fileManager.registerService(QStringLiteral("org.freedesktop.FileManager1")));
        }
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("informe final.txt"));
        writeBytes(file, "hola\n");

        TfrmMain &f = started();
        QLineEdit *field = typingField(f);
        QVERIFY(field);
        field->setText(file);
        QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
        QVERIFY(f.isHidden());
        QVERIFY(errorBoxes().isEmpty());
        if (service) {
            QTRY_COMPARE(m_fileManager.shown.size(), 1);
            QCOMPARE(m_fileManager.shown.first(),
                     QStringList{QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)});
            QVERIFY(StandInHandlers::instance().sentinel());
            QVERIFY(StandInHandlers::instance().calls(QStringLiteral("files")).isEmpty());
        } else {
            const auto calls = StandInHandlers::instance().calls(QStringLiteral("files"), 5000);
            QCOMPARE(calls.size(), 1);
            QCOMPARE(calls.first().arguments, (QStringList{"--new", folder.path()}));
        }
        QVERIFY(f.recentList().entries().isEmpty());
    }

    void shiftEnterOnNothing()
    {
        TfrmMain &f = started();
        QLineEdit *field = typingField(f);
        QVERIFY(field);
        field->setText(QStringLiteral("/no/such/file.txt"));
        QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(errorBoxes(), QStringList{"Warning|Quillfare can't open the file"});
    }

    // The shortcut's showing: the field's text selected, so the first key
    // typed replaces the last target instead of adding to it.
    void showForTypingSelectsText()
    {
        TfrmMain &f = started();
        QLineEdit *field = typingField(f);
        QVERIFY(field);
        field->setText(QStringLiteral("/tmp/old-target"));
        f.Ocultar1Click();
        QApplication::setActiveWindow(&f); // where the platform's late activation ends
        f.showForTyping();
        QTRY_VERIFY(QApplication::activeWindow() == &f);
        QVERIFY(field->hasFocus());
        QCOMPARE(field->selectedText(), QStringLiteral("/tmp/old-target"));
        QTest::keyClicks(field, QStringLiteral("abc"));
        QCOMPARE(field->text(), QStringLiteral("abc"));
    }

    // Keys the shortcut hands to the window before it is shown (on X11 it
    // keeps the keyboard from the press on) go into the field, in order, once
    // it is shown, replacing the last target.
    void keysBeforeShowing()
    {
        TfrmMain &f = started();
        QLineEdit *field = typingField(f);
        QVERIFY(field);
        field->setText(QStringLiteral("/tmp/old-target"));
        f.Ocultar1Click();
        QApplication::setActiveWindow(&f);
        f.prepareForTyping();
        for (const char c : QByteArray("/tmp/new"))
            QTest::keyClick(f.windowHandle(), c);
        QCOMPARE(field->text(), QStringLiteral("/tmp/old-target")); // kept, not lost
        f.showForTyping();
        QCOMPARE(field->text(), QStringLiteral("/tmp/new"));
        QTest::keyClick(field, 'x');
        QCOMPARE(field->text(), QStringLiteral("/tmp/newx"));
    }
};

int main(int argc, char *argv[])
{
    if (const int status = missingTools({"dbus-daemon"}); status >= 0)
        return status;
    QApplication app(argc, argv);
    TestFindField test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_findfield.moc"
