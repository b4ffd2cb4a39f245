// The whole popup menu in frmMain: its order and names, the catalogue's flags,
// access keys on opening, and what choosing a catalogue item does (and leaves
// alone), with recording stand-ins for the desktop's opener.
#include "catalogue/cataloguemenu.h"
#include "common/modalseam.h"
#include "menucaptions.h"
#include "settings/settingslocation.h"
#include "standinhandlers.h"
#include "tfrmmain.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace quillfare;
using namespace common;

namespace {

// Opens each level on the way, as the user does, and returns the item at the end.
QAction *walk(QMenu *menu, const QString &path)
{
    QAction *found = nullptr;
    // The captions must be spelled as designed, '&' marks included, as in "Bibliote&ka".
    for (const QString &caption : path.split(QStringLiteral(" > "))) {
        // No menu at this point means that the last item found is a leaf although the path goes
        // on.
        if (!menu)
            return nullptr;
        // Submenus are filled when they are about to show; without this signal a catalogue level
        // would still have no actions to search.
        emit menu->aboutToShow();
        // Cleared for each level, so that a caption missing here cannot return the item found one
        // level up.
        found = nullptr;
        for (QAction *action : menu->actions()) {
            // The designed caption is compared because opening a level may move the access key in
            // the one displayed. Where captions repeat, the first match wins.
            if (!action->isSeparator() && CatalogueMenu::designCaption(action) == caption) {
                found = action;
                break;
            }
        }
        if (!found)
            return nullptr;
        menu = found->menu();
    }
    return found;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened distinct from an empty one when contents are
    // compared before and after a step.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestPopupMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void structure();
    void flags();
    void accessKeysOnOpening();
    void chooseEntry_data();
    void chooseEntry();
    void chooseInertEntry();
    void fileManager();

private:
    QTemporaryDir m_dir;
    // Made in init and deleted in cleanup, as is m_form; neither pointer has an owner besides this
    // class.
    ScriptedModals *m_modals = nullptr;
    TfrmMain *m_form = nullptr;
    QString m_settings;
};

void TestPopupMenu::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Set before the handlers and the first form exist, so that a configuration lookup through
    // this variable leads to the temporary folder and not to the user's own.
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    StandInHandlers::instance();
}

void TestPopupMenu::init()
{
    // The recorder outlives a single test, so calls left from an earlier one would spoil the
    // totals taken from allCalls().
    StandInHandlers::instance().recorder().clearCalls();
    // A settings file of each test's own, never one beside the test program:
    // another run of this program (the Wayland one) may run at the same time.
    m_settings = m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentTestFunction()));
    // The path has to be in place before the form is made below.
    setLauncherSettingsPathForTests(m_settings);
    QFile settings(m_settings);
    QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // This target does not reach the combo box when the form is constructed: chooseEntry adds two
    // items and still counts two.
    settings.write("[Recent]\r\nCount=1\r\n0=C:\\viejo.txt\r\n");
    settings.close();
    m_modals = new ScriptedModals;
    m_form = new TfrmMain;
}

void TestPopupMenu::cleanup()
{
    // The form goes before the scripted modals, the reverse of the order in init, so they are
    // there for as long as it lives.
    delete m_form;
    delete m_modals;
    QFile::remove(m_settings);
}

void TestPopupMenu::structure()
{
    TfrmMain &f = *m_form;
    QCOMPARE(designCaptions(f.PopupMenu1),
             (QStringList{"Farrowline &Club", "Tessavin", "-", "Re-Abrir", "-", "Información", "-",
                          "Descubre Internet", "Administrar Archivos", "-", "&Mostrar", "&Ocultar",
                          "-", "S&alir"}));
    const QList<QAction *> items = f.PopupMenu1->actions();
    // Positions count the separators too: "Re-Abrir" is at 3 because the separator after
    // "Tessavin" takes 2.
    const QList<std::pair<int, QString>> named{
        {3, "ReOpen1"},   {5, "Info1"},     {7, "WebNavegator2"}, {8, "Explorador1"},
        {10, "Mostrar1"}, {11, "Ocultar1"}, {13, "Salir1"}};
    for (const auto &[at, name] : named) {
        QCOMPARE(items.at(at)->objectName(), name);
        QCOMPARE(f.PopupMenu1->findChild<QAction *>(name), items.at(at));
    }
    QCOMPARE(items.at(5)->menu(), f.Info1);
    QCOMPARE(designCaptions(f.Info1), QStringList{"Acerca"});
    QCOMPARE(f.Info1->actions().first(), f.Acercade2);
    QCOMPARE(f.Acercade2->objectName(), QStringLiteral("Acercade2"));
    QCOMPARE(items.at(7), f.WebNavegator2);
    QCOMPARE(items.at(8), f.Explorador1);

    // Start-up builds only the first level of the catalogue; opening fills the rest.
    QMenu *club = items.at(0)->menu();
    // An empty submenu before the signal and a full one after it show that the filling is done by
    // aboutToShow, on which walk() relies.
    QVERIFY(club->actions().isEmpty());
    emit club->aboutToShow();
    QCOMPARE(club->actions().size(), 17);
}

void TestPopupMenu::flags()
{
    TfrmMain &f = *m_form;
    QAction *club = f.PopupMenu1->actions().at(0);
    QAction *tessavin = f.PopupMenu1->actions().at(1);
    QVERIFY(club->isCheckable() && club->isChecked());
    QCOMPARE(f.PopupMenu1->defaultAction(), tessavin);
    QVERIFY(tessavin->font().bold());

    // Choosing the checked submenu's caption only opens it: the mark stays.
    ModalSeam::answerNextMenu([club](QMenu &) { return club; });
    // Triggering a checkable action normally toggles it, so a choice passed on as a plain trigger
    // would clear the mark checked next.
    f.TrayMessage(QSystemTrayIcon::Context);
    QVERIFY(club->isChecked());
    QVERIFY(StandInHandlers::instance().sentinel());
    QVERIFY(StandInHandlers::instance().allCalls().isEmpty());
}

void TestPopupMenu::accessKeysOnOpening()
{
    TfrmMain &f = *m_form;
    f.ComboBox1->addItems({QStringLiteral("Mail&Co"), QStringLiteral("mapa.txt")});
    f.SaveRecentList();
    emit f.PopupMenu1->aboutToShow();
    // Designed marks stay where no earlier item has them; the rest get free letters.
    QCOMPARE(currentCaptions(f.PopupMenu1),
             (QStringList{"Farrowline &Club", "&Tessavin", "-", "&Re-Abrir", "-", "&Información",
                          "-", "&Descubre Internet", "Admi&nistrar Archivos", "-", "&Mostrar",
                          "&Ocultar", "-", "S&alir"}));
    // Recent targets keep a literal "&" and show it; each still opens its own target.
    emit f.ReOpen1->aboutToShow();
    // Keys are given out per level, so m is free again here although "&Mostrar" has it above.
    // "mapa.txt" then finds m taken and moves on to a.
    QCOMPARE(currentCaptions(f.ReOpen1), (QStringList{"&Mail&&Co", "m&apa.txt"}));
    // The target is read from the action's data, since the caption has a doubled '&' and an added
    // mark.
    QCOMPARE(f.ReOpen1->actions().at(0)->data().toString(), QStringLiteral("Mail&Co"));

    // Reopening a level gives the same keys.
    const QStringList once = currentCaptions(f.PopupMenu1);
    // The second opening starts from captions that already carry marks; these must not count as
    // taken and push the keys along.
    emit f.PopupMenu1->aboutToShow();
    QCOMPARE(currentCaptions(f.PopupMenu1), once);
}

void TestPopupMenu::chooseEntry_data()
{
    // path is a list of designed captions for walk(); handled tells whether the https handler set
    // for the row can start.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("windowShown");
    QTest::addColumn<bool>("handled");

    // This address is http, so the https default that chooseEntry sets does not apply to it.
    QTest::newRow("catalogue entry, window hidden")
        << "Farrowline &Club > Asunto > Penal > AJP"
        << "http://www.ajp.com.mx/derecho-penal" << false << true;
    QTest::newRow("seventh level, window shown")
        << "Farrowline &Club > Me&dio > Mi PC > Archivos > &Documentos > Bibliotecas > "
           "Bibliote&ka"
        << "https://www.cervantesvirtual.com/" << true << true;
    QTest::newRow("shared target under Tessavin")
        << "Tessavin > Social Media > FaceBook"
        << "https://www.facebook.com/Tessavin" << false << true;
    // The escapes must reach the handler as they stand, neither decoded nor escaped a second time
    // to "%25C3".
    QTest::newRow("address with percent signs")
        << "Farrowline &Club > &Multiversidad > Sport Play > Mitología"
        << "https://es.wikipedia.org/wiki/Mitolog%C3%ADa_griega" << true << true;
    QTest::newRow("Acerca") << "Información > Acerca"
                            << "https://about.me/tessavin" << false << true;
    QTest::newRow("Descubre Internet") << "Descubre Internet"
                                       << "https://www.msn.com/es-mx" << true << true;
    QTest::newRow("handler fails: no message") << "Farrowline &Club > Corresponsable > CNN~"
                                               << "https://cnnespanol.cnn.com/" << true << false;
}

void TestPopupMenu::chooseEntry()
{
    QFETCH(QString, path);
    QFETCH(QString, target);
    QFETCH(bool, windowShown);
    QFETCH(bool, handled);
    TfrmMain &f = *m_form;
    // A web address whose handler cannot start.
    StandInHandlers &handlers = StandInHandlers::instance();
    const QString https = QStringLiteral("x-scheme-handler/https");
    QVERIFY(handlers.setDefault(https, handled ? "browser" : "broken"));
    // The default is shared with later rows and tests, and a failed check returns early, so a
    // guard puts it back on every way out.
    const auto restore = qScopeGuard([&] { handlers.setDefault(https, "browser"); });
    f.ComboBox1->addItems({QStringLiteral("uno"), QStringLiteral("dos")});
    f.SaveRecentList();
    // Half-typed text that a menu choice must leave alone; it is compared again at the end.
    f.ComboBox1->setEditText(QStringLiteral("a medio escribir"));
    if (windowShown)
        f.Mostrar1Click();
    // Taken after the list is saved, so a later difference can only come from the menu choice.
    const QStringList reOpenBefore = designCaptions(f.ReOpen1);
    const QByteArray settingsBefore = readAll(m_settings);

    QAction *chosen = nullptr;
    // The assignment keeps the action for the check below while returning it as the answer; null
    // means that the path was not found.
    ModalSeam::answerNextMenu([&](QMenu &menu) { return chosen = walk(&menu, path); });
    f.TrayMessage(QSystemTrayIcon::Context);
    QVERIFY2(chosen, qPrintable(path));

    // The wait is only for rows that expect a call; with the broken handler the browser would
    // never record one.
    if (handled)
        handlers.calls(QStringLiteral("browser"), 3000);
    QVERIFY(handlers.sentinel());
    const auto calls = handlers.calls(QStringLiteral("browser"));
    QCOMPARE(calls.size(), handled ? 1 : 0);
    QCOMPARE(handlers.allCalls().size(), calls.size());
    if (handled) {
        QCOMPARE(calls.first().arguments, QStringList{target});
        QCOMPARE(calls.first().folder, QDir::currentPath()); // no working folder of its own
    }

    QCOMPARE(f.isVisible(), windowShown);
    QCOMPARE(f.ComboBox1->count(), 2);
    QCOMPARE(f.ComboBox1->itemText(0), QStringLiteral("uno"));
    QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("a medio escribir"));
    QCOMPARE(designCaptions(f.ReOpen1), reOpenBefore);
    QCOMPARE(readAll(m_settings), settingsBefore);
    // A message box would add a second record, so in the failing row this count is what shows that
    // the error stays silent.
    const auto records = ModalSeam::takeRecords();
    QCOMPARE(records.size(), 1); // the menu itself, no box
    QCOMPARE(records.first().kind, QStringLiteral("QMenu"));
}

void TestPopupMenu::chooseInertEntry()
{
    QAction *chosen = nullptr;
    ModalSeam::answerNextMenu([&](QMenu &menu) {
        return chosen = walk(&menu, "Farrowline &Club > Me&dio > Transporte > Aereo > Aeromar");
    });
    m_form->TrayMessage(QSystemTrayIcon::Context);
    // Without this check a misspelt path would pass, since choosing nothing starts nothing either.
    QVERIFY(chosen);
    QVERIFY(StandInHandlers::instance().sentinel());
    QVERIFY(StandInHandlers::instance().allCalls().isEmpty());
    QVERIFY(!m_form->isVisible());
    QCOMPARE(ModalSeam::takeRecords().size(), 1);
}

void TestPopupMenu::fileManager()
{
    // "Administrar Archivos" starts the default handler for folders with no folder.
    ModalSeam::answerNextMenu([this](QMenu &) { return m_form->Explorador1; });
    m_form->TrayMessage(QSystemTrayIcon::Context);

    const auto calls = StandInHandlers::instance().calls(QStringLiteral("files"), 3000);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().arguments, QStringList{"--new"}); // its field code stands for nothing
    QVERIFY(StandInHandlers::instance().sentinel());
    // The total is compared as well, so that a second handler started beside the file manager
    // would be noticed.
    QCOMPARE(StandInHandlers::instance().allCalls().size(), 1);
    QVERIFY(!m_form->isVisible());
}

// The form and its menus are widgets, so this program needs the full application object that
// QTEST_MAIN makes.
QTEST_MAIN(TestPopupMenu)
#include "tst_popupmenu.moc"
