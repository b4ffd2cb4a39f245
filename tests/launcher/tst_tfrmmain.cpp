// frmMain on the offscreen platform: layout, Enter, the commands, the boxes
// (through the modal seam), position, tray gestures and start-up.
#include "commandguard.h"
#include "common/designfonts.h"
#include "common/files/pathownership.h"
#include "common/modalseam.h"
#include "common/screencentring.h"
#include "launcherapp.h"
#include "menucaptions.h"
#include "recent/recentlist.h"
#include "standinhandlers.h"
#include "testfiles.h"
#include "tfrmmain.h"
#include "tray/trayicon.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace quillfare;
using namespace common;

namespace {

// Reduces the recorded dialogs to strings of the form title|text|icon number, in the order they
// were recorded. Records of another kind are dropped, so an empty result means no message box, not
// that nothing at all was shown.
QStringList messageBoxes(const QList<ModalSeam::Record> &records)
{
    QStringList boxes;
    for (const auto &r : records) {
        // Title and text go in with one arg() call, so a place marker inside the title is not
        // filled by the text. The icon number then takes the lowest marker left, which is %3 as
        // long as neither string brings a lower one of its own.
        if (r.kind == QLatin1String("QMessageBox"))
            boxes.append(QStringLiteral("%1|%2|%3").arg(r.title, r.text).arg(r.icon));
    }
    return boxes;
}

} // namespace

class TestFrmMain : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void layout();
    void enterKey_data();
    void enterKey();
    void execute_data();
    void execute();
    void promote_data();
    void promote();
    void clearKeepsText();
    void browse();
    void browseDefaultExtension_data();
    void browseDefaultExtension();
    void showAndHide();
    void keyboardKeptWhileHidden_data();
    void keyboardKeptWhileHidden();
    void centredThenKept();
    void errorBox_data();
    void errorBox();
    void trayShowSelectsText_data();
    void trayShowSelectsText();
    void menuShowSelectsText_data();
    void menuShowSelectsText();
    void trayMenuAtOnce_data();
    void trayMenuAtOnce();
    void trayGestures_data();
    void trayGestures();
    void exitEndsProgram();
    void trayMenuAfterWindowHid();
    void windowContextMenu();
    void startWithoutNotificationArea();
    void startUpError();

private:
    // Serves as XDG_CONFIG_HOME for the run and also holds the settings files that init() names.
    // It goes away with the test object.
    QTemporaryDir m_config;
    QByteArray m_oldConfig;
    // Made before the form and deleted after it, so the scripted answers are in place for the
    // form's whole life.
    ScriptedModals *m_modals = nullptr;
    TfrmMain *m_form = nullptr;
};

void TestFrmMain::initTestCase()
{
    // The old value is kept and the variable replaced before setUpApplication() is called, so
    // anything that looks up the configuration folder from then on finds the temporary one and not
    // the user's.
    m_oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    StandInHandlers::instance();
    setUpApplication(); // as the program runs
}

void TestFrmMain::cleanupTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_oldConfig);
}

// Prepares one test or one data row. The settings path has to be set before the form is built. It
// is named by the test function alone, without the row's tag, so the rows of one function share a
// file.
void TestFrmMain::init()
{
    // A settings file of each test's own, not one beside the test program.
    setLauncherSettingsPathForTests(
        m_config.filePath(QStringLiteral("%1.ini").arg(QTest::currentTestFunction())));
    // The handlers outlive the single test. Calls left from the one before would show up in
    // allArguments() and allCalls() here.
    StandInHandlers::instance().recorder().clearCalls();
    m_modals = new ScriptedModals;
    m_form = new TfrmMain;
}

// Takes down in the reverse order of init().
void TestFrmMain::cleanup()
{
    delete m_form;
    delete m_modals;
}

// Checks the form as built first, and only then shows it. Sizes, captions and the empty text can
// be read from a hidden window, while the tab order needs a window that is shown and active.
void TestFrmMain::layout()
{
    TfrmMain &f = *m_form;
    QCOMPARE(f.objectName(), QStringLiteral("frmMain"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Quillfare 2013"));
    QCOMPARE(f.centralWidget()->size(), QSize(433, 59));
    QCOMPARE(f.ComboBox1->geometry(), QRect(15, 10, 266, 21));
    QCOMPARE(f.btnExaminar->geometry(), QRect(295, 10, 26, 25));
    QCOMPARE(f.btnEjecutar->geometry(), QRect(335, 10, 85, 25));
    QCOMPARE(f.btnEjecutar->text(), QStringLiteral("&Executar"));
    QVERIFY(f.btnExaminar->text().isEmpty());
    QVERIFY(!f.btnExaminar->icon().isNull());
    QVERIFY(!f.btnEjecutar->icon().pixmap(16, QIcon::Disabled).isNull());
    QVERIFY(f.btnEjecutar->isDefault());
    QVERIFY(f.ComboBox1->isEditable());
    QCOMPARE(f.ComboBox1->insertPolicy(), QComboBox::NoInsert);
    QVERIFY(f.ComboBox1->currentText().isEmpty());
    // A line edit stops at 32767 characters unless told otherwise, so this holds only if the form
    // raised the limit.
    QVERIFY(f.ComboBox1->lineEdit()->maxLength() > 1000000);
    for (const QWidget *control :
         {static_cast<QWidget *>(f.ComboBox1), static_cast<QWidget *>(f.btnEjecutar)}) {
        // QFontInfo gives the family the font system really matched, not the one asked for. That
        // is why it is compared with the substitute for the family and not with the family's own
        // name.
        QCOMPARE(QFontInfo(control->font()).family(),
                 substituteFamily(QStringLiteral("MS Sans Serif")));
        QCOMPARE(control->font().pixelSize(), 11);
    }

    // Fixed size, minimise box only.
    f.show();
    QCOMPARE(f.minimumSize(), f.maximumSize());
    // The menu bar's height depends on style and font, so it is measured. Only the 59 pixels of
    // the central widget are fixed.
    QCOMPARE(f.height(), f.menuBar()->height() + 59);
    const Qt::WindowFlags flags = f.windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));

    // Tab order: combo box first, then Browse, Execute, and round again.
    f.activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == &f); // on Wayland a moment after it is shown
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.ComboBox1));
    const QList<QWidget *> order{f.btnExaminar, f.btnEjecutar, f.ComboBox1};
    for (QWidget *next : order) {
        // The key goes to whatever has the keyboard now, so each press starts where the last one
        // ended: from the combo box to Browse, to Execute, and back to the combo box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }

    QCOMPARE(f.MainMenu1->actions().size(), 1);
    QCOMPARE(f.File1->title(), QStringLiteral("&Url Path"));
    // A separator counts as an entry and is given as "-", so these lists fix the grouping as well
    // as the order.
    QCOMPARE(currentCaptions(f.File1),
             (QStringList{"&Abrir", "&Explorar", "-", "&Limpiar la lista", "-", "En &Bandeja"}));
    for (const QAction *a : f.File1->actions())
        QVERIFY(a->shortcut().isEmpty());
    QCOMPARE(currentCaptions(f.PopupMenu1),
             (QStringList{"Farrowline &Club", "Tessavin", "-", "Re-Abrir", "-", "Información", "-",
                          "Descubre Internet", "Administrar Archivos", "-", "&Mostrar", "&Ocultar",
                          "-", "S&alir"}));
    // Separators count in the index too: the two entries above are 0 and 1, the line below them is
    // 2, and "Re-Abrir" is 3. Its own entries are still missing here because they are made when
    // the submenu is about to show.
    QCOMPARE(f.PopupMenu1->actions().at(3), f.ReOpen1->menuAction());
    QVERIFY(f.ReOpen1->actions().isEmpty());
    QCOMPARE(f.OpenDialog1.DefaultExt, QStringLiteral(".exe"));
}

// The last column names the command that Enter must set off: "execute", "browse" or "none".
void TestFrmMain::enterKey_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("listDropped");
    QTest::addColumn<QString>("pressed");
    QTest::newRow("in the combo box") << "combo" << false << "execute";
    QTest::newRow("list dropped down") << "combo" << true << "none";
    QTest::newRow("on Browse") << "examinar" << false << "browse";
    QTest::newRow("on Execute") << "ejecutar" << false << "execute";
}

// Tells the commands apart by their traces. Browse leaves a record of OpenDialog1, Execute hides
// the window, and with the list dropped down neither may happen. The text is emptied first so that
// Execute has nothing to open and no box to raise.
void TestFrmMain::enterKey()
{
    QFETCH(QString, focus);
    QFETCH(bool, listDropped);
    QFETCH(QString, pressed);
    TfrmMain &f = *m_form;
    f.ComboBox1->addItems({QStringLiteral("uno"), QStringLiteral("dos")});
    f.ComboBox1->setEditText(QString());
    f.show();
    f.activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == &f);
    // The cast on the first branch gives the whole expression the type QWidget *, to which the two
    // buttons then convert.
    QWidget *target = focus == QLatin1String("combo")      ? static_cast<QWidget *>(f.ComboBox1)
                      : focus == QLatin1String("examinar") ? f.btnExaminar
                                                           : f.btnEjecutar;
    target->setFocus();
    if (listDropped) {
        f.ComboBox1->showPopup();
        // The popup has to be up before the key is sent, or the row would test a closed list.
        QTRY_VERIFY(f.ComboBox1->view()->isVisible());
        // The key reaches the window while the list is open.
        QTest::keyClick(&f, Qt::Key_Return);
    } else {
        QTest::keyClick(target, Qt::Key_Return);
    }
    bool browsed = false;
    for (const auto &r : ModalSeam::takeRecords())
        browsed = browsed || r.objectName == QLatin1String("OpenDialog1");
    QCOMPARE(browsed, pressed == QLatin1String("browse"));
    // Execute with an empty text only hides the window.
    QCOMPARE(f.isHidden(), pressed == QLatin1String("execute"));
}

void TestFrmMain::execute_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<QStringList>("list");

    const QStringList before{"https://uno.example", "HTTPS://Dos.Example"};
    QTest::newRow("empty") << "button"
                           << "" << QStringList{} << false << before;
    QTest::newRow("blanks go to the shell and are refused")
        << "button"
        << "   " << QStringList{} << true << before;
    QTest::newRow("missing file refused")
        << "button"
        << "/nonexistent/x.txt" << QStringList{} << true << before;
    QTest::newRow("no handler for the scheme")
        << "button"
        << "nohandler:tres" << QStringList{} << true << before;
    QTest::newRow("handler cannot start") << "button"
                                          << "broken:tres" << QStringList{} << true << before;
    QTest::newRow("accepted goes to the top")
        << "button"
        << "https://tres.example" << QStringList{"https://tres.example"} << false
        << QStringList{"https://tres.example", "https://uno.example", "HTTPS://Dos.Example"};
    // The typed address differs from the second entry only in capitals. That entry goes, the
    // spelling just typed takes the top, and the list stays at two entries instead of growing to
    // three.
    QTest::newRow("accepted, same entry in other capitals")
        << "button"
        << "https://dos.example" << QStringList{"https://dos.example"} << false
        << QStringList{"https://dos.example", "https://uno.example"};
    QTest::newRow("menu item Abrir")
        << "menu"
        << "https://tres.example" << QStringList{"https://tres.example"} << false
        << QStringList{"https://tres.example", "https://uno.example", "HTTPS://Dos.Example"};
    QTest::newRow("Enter, refused") << "enter"
                                    << "/nonexistent/x.txt" << QStringList{} << true << before;
    QTest::newRow("Enter, accepted")
        << "enter"
        << "http://cuatro.example" << QStringList{"http://cuatro.example"} << false
        << QStringList{"http://cuatro.example", "https://uno.example", "HTTPS://Dos.Example"};
}

// Runs one target through the button, the menu item or the Enter key and checks that the three
// ways end alike: the window hides, the typed text stays, and the list changes only for an
// accepted target.
void TestFrmMain::execute()
{
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QStringList, opened);
    QFETCH(bool, warned);
    QFETCH(QStringList, list);
    TfrmMain &f = *m_form;
    f.ComboBox1->addItems(
        {QStringLiteral("https://uno.example"), QStringLiteral("HTTPS://Dos.Example")});
    f.ComboBox1->setEditText(text);
    // The window is shown first because its hiding is what tells the test that the command has
    // run.
    f.Mostrar1Click();
    QVERIFY(f.isVisible());

    if (how == QLatin1String("menu"))
        f.Open1->trigger(); // runs once the menu's turn is over
    else if (how == QLatin1String("enter"))
        QTest::keyClick(f.ComboBox1, Qt::Key_Enter, Qt::KeypadModifier);
    else
        f.btnEjecutar->click();

    QTRY_VERIFY(f.isHidden()); // on every path
    QCOMPARE(itemsOf(f.ComboBox1), list);
    // The text must survive the reordering of the entries under it, since inserting into or
    // removing from a combo box can disturb what its edit field shows.
    QCOMPARE(f.ComboBox1->currentText(), text);
    emit f.ReOpen1->aboutToShow(); // "Re-Abrir" is built when shown
    QStringList reopen;
    // The target is read from the action's data. The visible text is no substitute, because an
    // ampersand in a menu text marks a shortcut letter.
    for (const QAction *a : f.ReOpen1->actions())
        reopen.append(a->data().toString());
    // The submenu is compared only after an accepted target, when it must hold the same entries in
    // the same order as the combo box.
    if (!warned && !opened.isEmpty())
        QCOMPARE(reopen, list);
    const QStringList boxes = messageBoxes(ModalSeam::takeRecords());
    if (warned)
        QCOMPARE(boxes, QStringList{QStringLiteral("Warning|Quillfare can't open the file|%1")
                                        .arg(int(QMessageBox::Warning))});
    else
        QVERIFY(boxes.isEmpty());
    if (!opened.isEmpty())
        StandInHandlers::instance().calls(QStringLiteral("browser"), 3000);
    QVERIFY(StandInHandlers::instance().sentinel());
    // For refused and empty rows "opened" is empty, so this also checks that no handler was given
    // a target, besides the box having been shown.
    QCOMPARE(StandInHandlers::instance().allArguments(), opened);
}

// The rule behind the rows: the first entry equal to the target, whatever its capitals, is
// removed, the target goes in at the front, and the others keep their order.
void TestFrmMain::promote_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("match at 3, other capitals")
        << QStringList{"a", "b", "c", "/tools/app.sh", "e"} << "/Tools/App.sh"
        << QStringList{"/Tools/App.sh", "a", "b", "c", "e"};
    QTest::newRow("match at 0 takes the new capitals")
        << QStringList{"/x/APP", "b"} << "/x/app" << QStringList{"/x/app", "b"};
    // The target "x" matches at index 1, and only that entry is removed. The "X" and the second
    // "x" stay, so the list keeps its four entries and any copies it already had.
    QTest::newRow("only the first copy goes")
        << QStringList{"b", "x", "X", "x"} << "x" << QStringList{"x", "b", "X", "x"};
    QTest::newRow("no match") << QStringList{"a"} << "z" << QStringList{"z", "a"};
    QTest::newRow("empty list") << QStringList{} << "z" << QStringList{"z"};
}

// The edit field is given a text that is in none of the lists, so a promotion that let an entry
// slip into the field would be noticed.
void TestFrmMain::promote()
{
    QFETCH(QStringList, list);
    QFETCH(QString, target);
    QFETCH(QStringList, after);
    m_form->ComboBox1->addItems(list);
    m_form->ComboBox1->setEditText(QStringLiteral("typed"));
    m_form->PromoteRecentTarget(target);
    QCOMPARE(itemsOf(m_form->ComboBox1), after);
    QCOMPARE(m_form->ComboBox1->currentText(), QStringLiteral("typed"));
}

// Clearing empties the drop-down list and the "Re-Abrir" submenu but leaves what stands in the
// edit field.
void TestFrmMain::clearKeepsText()
{
    m_form->ComboBox1->addItems({QStringLiteral("a&b"), QStringLiteral("c")});
    // The entries were put straight into the combo box, past the launcher's own commands, so the
    // list is saved by hand before the submenu is built.
    m_form->SaveRecentList();
    emit m_form->ReOpen1->aboutToShow();
    QCOMPARE(m_form->ReOpen1->actions().size(), 2);
    m_form->ComboBox1->setEditText(QStringLiteral("kept"));
    m_form->Clearrecentlist1->trigger();
    // A menu command may run only after trigger() has returned, so the empty list is waited for.
    // The checks below rely on the clearing being done.
    QTRY_COMPARE(m_form->ComboBox1->count(), 0);
    QCOMPARE(m_form->ComboBox1->currentText(), QStringLiteral("kept"));
    emit m_form->ReOpen1->aboutToShow();
    QVERIFY(m_form->ReOpen1->actions().isEmpty());
}

// Opens the dialog twice on the same form. The two callbacks play the user: the first picks a file
// and a filter, the second cancels and notes what the dialog offered, which shows what was
// remembered in between.
void TestFrmMain::browse()
{
    TfrmMain &f = *m_form;
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("notas.txt"));
    QFile(chosen).open(QIODevice::WriteOnly);
    f.ComboBox1->setEditText(QStringLiteral("before"));
    f.Mostrar1Click();

    // First opening: the filter string as given, the first entry selected.
    QStringList shownFilters;
    // Starts at -1, which is no valid index, so the check fails if the callback never ran or did
    // not find the list of types.
    qsizetype firstFilter = -1;
    ModalSeam::answerNextDialog([&](QDialog &d) {
        auto &dialog = static_cast<QFileDialog &>(d);
        // What the list of types shows (Qt's own widget, found by its name).
        auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        for (int i = 0; types && i < types->count(); ++i)
            shownFilters.append(types->itemText(i));
        firstFilter = types ? types->currentIndex() : -1;
        dialog.selectNameFilter(dialog.nameFilters().value(3)); // text files
        dialog.selectFile(chosen);
        d.accept(); // as the OK button would
        return d.result();
    });
    f.btnExaminar->click();
    QCOMPARE(
        shownFilters,
        (QStringList{"Executable files (*.exe; *.com; *.bat)", "MS Word files (*.doc; *.docx)",
                     "MS Excel files (*.xls; *.xlsx)", "Text files (*.txt)", "All files (*.*)"}));
    QCOMPARE(firstFilter, 0);
    // The dialog's list counts from 0 and FilterIndex from 1: the text filter was chosen at
    // position 3, so 4 is stored. At the second opening the 4 must lead back to position 3.
    QCOMPARE(f.OpenDialog1.FilterIndex, 4);
    QCOMPARE(f.ComboBox1->currentText(), chosen);
    QVERIFY(f.isVisible()); // Browse does not hide
    QVERIFY(StandInHandlers::instance().sentinel());
    QVERIFY(StandInHandlers::instance().allCalls().isEmpty());

    // Second opening offers the chosen file and filter again; cancel keeps the text.
    QStringList offered;
    // These locals are captured by reference and filled while the dialog is being answered. The
    // menu command may run later than trigger(), so the function has to wait for the callback
    // before it goes on.
    qsizetype offeredFilter = -1;
    ModalSeam::answerNextDialog([&](QDialog &d) {
        auto &dialog = static_cast<QFileDialog &>(d);
        offered = dialog.selectedFiles();
        auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        offeredFilter = types ? types->currentIndex() : -1;
        return int(QDialog::Rejected);
    });
    f.ComboBox1->setEditText(QStringLiteral("typed later"));
    f.Browse1->trigger();
    QTRY_COMPARE(offered, QStringList{chosen});
    QCOMPARE(offeredFilter, 3);
    QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("typed later"));
    // Cancelling leaves the remembered file name alone as well as the text.
    QCOMPARE(f.OpenDialog1.FileName, chosen);
}

// How a typed name is settled: "setup" becomes "setup.exe" if that file exists, even beside a
// plain "setup". "launch" stays as typed because only the plain name exists. "ghost" exists in
// neither form and comes back as "ghost.exe". A name typed with an extension is not changed.
void TestFrmMain::browseDefaultExtension_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("looked up with .exe") << QStringList{"setup.exe"} << "setup"
                                         << "setup.exe";
    QTest::newRow("both exist: .exe first") << QStringList{"setup", "setup.exe"} << "setup"
                                            << "setup.exe";
    QTest::newRow("a Linux program as typed") << QStringList{"launch"} << "launch"
                                              << "launch";
    QTest::newRow("extension typed") << QStringList{"notes.txt"} << "notes.txt"
                                     << "notes.txt";
    QTest::newRow("missing name: returned with .exe") << QStringList{} << "ghost"
                                                      << "ghost.exe";
    QTest::newRow("missing name with an extension") << QStringList{} << "ghost.txt"
                                                    << "ghost.txt";
}

// Each row has a directory of its own holding just the listed files, so the result depends on
// nothing but which of the two names exists.
void TestFrmMain::browseDefaultExtension()
{
    QFETCH(QStringList, files);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    for (const QString &name : files)
        QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
    // Counted from 1, this is the last of the five filters. The executable filter would not match
    // names such as "launch" or "notes.txt".
    m_form->OpenDialog1.FilterIndex = 5; // all files
    ModalSeam::answerNextDialog([&](QDialog &d) {
        auto &dialog = static_cast<QFileDialog &>(d);
        dialog.setDirectory(dir.path());
        dialog.selectFile(typed); // as if typed into the dialog's name field
        d.accept();
        return d.result();
    });
    // The handler is called directly, so the dialog has been answered by the time it returns and
    // the text can be compared without waiting.
    m_form->btnExaminarClick();
    QCOMPARE(m_form->ComboBox1->currentText(), dir.filePath(chosen));
}

// Walks through the states in one sequence: hidden, shown, shown again, hidden by each of the two
// commands, and minimised. Showing a window that is already visible must not move it, and showing
// a minimised one must restore it.
void TestFrmMain::showAndHide()
{
    TfrmMain &f = *m_form;
    f.Ocultar1Click(); // hiding a hidden window does nothing
    f.Hidetotray1Click();
    QVERIFY(f.isHidden());
    f.Mostrar1Click();
    QVERIFY(f.isVisible());
    const QPoint at = f.pos();
    f.Mostrar1Click(); // only brought to the front
    QVERIFY(f.isVisible());
    QCOMPARE(f.pos(), at);
    f.Hidetotray1Click();
    QVERIFY(f.isHidden());
    f.Mostrar1Click();
    f.Ocultar1Click();
    QVERIFY(f.isHidden());
    f.showMinimized();
    f.Mostrar1Click();
    QVERIFY(!f.isMinimized());
    // None of these steps may raise a box or pop a menu.
    QVERIFY(ModalSeam::takeRecords().isEmpty());
}

void TestFrmMain::keyboardKeptWhileHidden_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("in the combo box") << "combo";
    QTest::newRow("on Browse") << "examinar";
    QTest::newRow("on Execute") << "ejecutar";
}

// A popup that closes as the window hides gives the window the keyboard back
// only once it is hidden (on X11, when the popup's grab ends). The window shows
// again with the keyboard on the control that had it, not on the next one.
void TestFrmMain::keyboardKeptWhileHidden()
{
    QFETCH(QString, focus);
    TfrmMain &f = *m_form;
    f.Mostrar1Click();
    QTRY_VERIFY(QApplication::activeWindow() == &f); // on Wayland a moment after it shows
    QWidget *control = focus == QLatin1String("combo")      ? static_cast<QWidget *>(f.ComboBox1)
                       : focus == QLatin1String("examinar") ? f.btnExaminar
                                                            : f.btnEjecutar;
    control->setFocus();
    // Makes sure the keyboard really is on the control before the window hides. Without this, the
    // same check at the end could not tell a kept focus from one that was never set.
    QCOMPARE(QApplication::focusWidget(), control);
    f.Ocultar1Click();
    QApplication::setActiveWindow(&f); // where the platform's late activation ends
    f.Mostrar1Click();
    QTRY_VERIFY(QApplication::activeWindow() == &f); // on Wayland a moment after it shows
    QCOMPARE(QApplication::focusWidget(), control);
}

// The first showing centres the window in the work area. A later one must leave it where the user
// moved it.
void TestFrmMain::centredThenKept()
{
    TfrmMain &f = *m_form;
    f.Mostrar1Click();
    if (compositorPlacesWindows()) { // Wayland: the compositor places it
        // Qt sets this attribute once a window has been given a position, so its absence shows
        // that the launcher did not try to place the window itself.
        QVERIFY(!f.testAttribute(Qt::WA_Moved));
        return;
    }
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // Centres are whole numbers, and halving an odd size drops half a pixel, so a difference of
    // one pixel is allowed.
    QVERIFY(qAbs(f.frameGeometry().center().x() - work.center().x()) <= 1);
    QVERIFY(qAbs(f.frameGeometry().center().y() - work.center().y()) <= 1);
    // The spot is near the corner of the work area, so centring again at the next showing could
    // not pass for keeping the position.
    f.move(work.topLeft() + QPoint(37, 41));
    f.Ocultar1Click();
    f.Mostrar1Click();
    QCOMPARE(f.pos(), work.topLeft() + QPoint(37, 41));
}

// The box closes the message with a full stop unless it already ends in one: "bad thing" is shown
// as "bad thing.", while "Stopped." does not get a second.
void TestFrmMain::errorBox_data()
{
    QTest::addColumn<bool>("ours");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("launcher error") << true << "Unable to write to /x/Quillfare.ini"
                                    << "Unable to write to /x/Quillfare.ini.";
    QTest::newRow("ends in a stop") << true << "Stopped."
                                    << "Stopped.";
    QTest::newRow("other exception") << false << "bad thing"
                                     << "bad thing.";
}

// Throws from inside a guarded command. The exception must not get past runGuarded(), which
// returns false instead, and the launcher's own error type and a standard exception must lead to
// the same critical box.
void TestFrmMain::errorBox()
{
    QFETCH(bool, ours);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    bool after = false;
    const bool completed = runGuarded(m_form, [&] {
        if (ours)
            throw LauncherError(message);
        throw std::runtime_error(message.toStdString());
        after = true;
    });
    QVERIFY(!completed);
    QVERIFY(!after);
    QCOMPARE(
        messageBoxes(ModalSeam::takeRecords()),
        QStringList{QStringLiteral("Quillfare|%1|%2").arg(shown).arg(int(QMessageBox::Critical))});
}

// Of the four gestures only two do anything: a double click shows the window and a right click
// pops the menu. The reason is kept as an int and cast back at the call.
void TestFrmMain::trayGestures_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("menu");
    QTest::newRow("double click shows") << int(QSystemTrayIcon::DoubleClick) << true << false;
    QTest::newRow("single click does nothing") << int(QSystemTrayIcon::Trigger) << false << false;
    QTest::newRow("middle click does nothing")
        << int(QSystemTrayIcon::MiddleClick) << false << false;
    QTest::newRow("right click pops the menu") << int(QSystemTrayIcon::Context) << false << true;
}

void TestFrmMain::trayGestures()
{
    QFETCH(int, reason);
    QFETCH(bool, shown);
    QFETCH(bool, menu);
    QCursor::setPos(123, 234);
    m_form->TrayMessage(QSystemTrayIcon::ActivationReason(reason));
    QCOMPARE(m_form->isVisible(), shown);
    // The offscreen platform never reports the keyboard gone from a window an
    // earlier test hid: the menu may come only once the launcher stops waiting.
    QList<ModalSeam::Record> records;
    // Adds to what was gathered before instead of replacing it, because QTRY_VERIFY evaluates the
    // call again and again until something has been recorded.
    const auto take = [&records] {
        records += ModalSeam::takeRecords();
        return !records.isEmpty();
    };
    if (menu)
        QTRY_VERIFY(take());
    else
        take();
    // Exactly one menu for a right click. For the other gestures the records were read once,
    // straight after the call, and must be empty.
    QCOMPARE(records.size(), menu ? 1 : 0);
    if (menu) {
        QCOMPARE(records.first().objectName, QStringLiteral("PopupMenu1"));
        QCOMPARE(records.first().at, QCursor::pos());
    }
}

void TestFrmMain::trayShowSelectsText_data()
{
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<int>("focus"); // 0 the field, 1 Browse
    QTest::newRow("hidden, field") << false << 0;
    QTest::newRow("shown, field") << true << 0;
    QTest::newRow("hidden, keyboard on Browse") << false << 1;
}

// Shown from the tray (a double click, a host's activate), the window has the
// field's text selected, caret at its end, so a typed target replaces it.
void TestFrmMain::trayShowSelectsText()
{
    QFETCH(bool, shownBefore);
    QFETCH(int, focus);
    TfrmMain &f = *m_form;
    // Shown once first so that the text and the keyboard can be set up as a user would leave them,
    // even for the rows that then hide the window.
    f.Mostrar1Click();
    f.ComboBox1->setEditText(QStringLiteral("/usr/share/doc"));
    if (focus == 1)
        f.btnExaminar->setFocus();
    // Removes any selection left by the set-up, so one found later can only come from the showing
    // under test.
    f.ComboBox1->lineEdit()->deselect();
    if (!shownBefore)
        f.Ocultar1Click();
    f.TrayMessage(QSystemTrayIcon::DoubleClick);
    QVERIFY(f.isVisible());
    QCOMPARE(f.ComboBox1->lineEdit()->selectedText(), QStringLiteral("/usr/share/doc"));
    QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("/usr/share/doc"));
    // Typing is tried only where the keyboard was in the field. With the keyboard on Browse the
    // text must still come up selected, and that has been checked above.
    if (focus == 0) {
        QTRY_VERIFY(QApplication::activeWindow() == &f);
        QTest::keyClicks(f.ComboBox1->lineEdit(), QStringLiteral("/usr/share/man"));
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("/usr/share/man"));
    }
}

void TestFrmMain::menuShowSelectsText_data()
{
    QTest::addColumn<bool>("shownBefore");
    QTest::newRow("hidden") << false;
    QTest::newRow("shown") << true;
}

// "&Mostrar" chosen in the menu (a host's tray menu after an open hid the
// window): a hidden window comes up with the field's text selected; a shown
// one is only brought to the front.
void TestFrmMain::menuShowSelectsText()
{
    QFETCH(bool, shownBefore);
    TfrmMain &f = *m_form;
    f.Mostrar1Click();
    f.ComboBox1->setEditText(QStringLiteral("/usr/share/doc"));
    f.ComboBox1->lineEdit()->deselect();
    if (!shownBefore)
        f.Ocultar1Click();
    f.Mostrar1->trigger();
    QVERIFY(f.isVisible());
    // Here the earlier state matters, unlike with a double click on the tray icon: for a window
    // already shown the selection stays empty, as deselect() left it.
    QCOMPARE(f.ComboBox1->lineEdit()->selectedText(),
             shownBefore ? QString() : QStringLiteral("/usr/share/doc"));
    QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("/usr/share/doc"));
}

void TestFrmMain::trayMenuAtOnce_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("another window hid") << "other";
    QTest::newRow("never shown") << "nothing";
}

// With no window of ours just hidden, the menu pops before anything else is
// handled, whatever the application's state (active, its focus window gone, as
// X11 leaves it after a menu closed or a click elsewhere): only the report of
// our window that hid with the keyboard is waited for.
void TestFrmMain::trayMenuAtOnce()
{
    QFETCH(QString, before);
    QWidget elsewhere;
    // This widget is not the launcher's window, so its hiding must not make the menu wait. In the
    // other row no window has been shown at all.
    if (before == QLatin1String("other")) {
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        elsewhere.hide();
    }
    QCursor::setPos(123, 234);
    m_form->TrayMessage(QSystemTrayIcon::Context);
    // Read straight after the call, with no events handled in between, so a menu put off until
    // later would leave the list empty and fail the count.
    const auto records = ModalSeam::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().objectName, QStringLiteral("PopupMenu1"));
}

void TestFrmMain::exitEndsProgram()
{
    // From the tray menu, with the window hidden.
    QSignalSpy closed(m_form, &TfrmMain::closed);
    // The callback's return value stands for the entry the user picks, here the exit command.
    ModalSeam::answerNextMenu([this](QMenu &) { return m_form->Salir1; });
    m_form->TrayMessage(QSystemTrayIcon::Context);
    // Waited for, because the chosen command may run only after the menu has closed.
    QTRY_COMPARE(closed.size(), 1);
}

void TestFrmMain::trayMenuAfterWindowHid()
{
    // Just after the window hid, the application still counts as active until
    // the platform reports the keyboard gone, and going inactive then would
    // close a menu popped meanwhile.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        QSKIP("a Wayland client cannot give a window the keyboard, the report waited for here");
    m_form->Mostrar1Click();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    m_form->Ocultar1Click();
    // The offscreen platform never reports it: the state stays as it is on X11
    // in the moment before the report.
    const QWindow *focus = QGuiApplication::focusWindow();
    // Confirms the state the test depends on: the application is still active although no visible
    // window has the keyboard. If the platform had already reported the loss, there would be
    // nothing to wait for.
    QCOMPARE(QGuiApplication::applicationState(), Qt::ApplicationActive);
    QVERIFY(!focus || !focus->isVisible());

    QCursor::setPos(123, 234);
    // The position at the first click is kept, and the pointer is then moved away before the
    // second. The menu must come up at the first position, and the two clicks together must give
    // one menu.
    const QPoint asked = QCursor::pos();
    m_form->TrayMessage(QSystemTrayIcon::Context);
    QCursor::setPos(300, 300);
    m_form->TrayMessage(QSystemTrayIcon::Context); // a second click meanwhile
    QCoreApplication::processEvents();
    // Handling the pending events must not be enough to bring the menu up, since the report it
    // waits for has not come.
    QVERIFY(ModalSeam::takeRecords().isEmpty());

    // The report: another window has the keyboard now.
    QWidget elsewhere;
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    const auto records = ModalSeam::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().objectName, QStringLiteral("PopupMenu1"));
    QCOMPARE(records.first().at, asked);
}

// The signal carries a point in the window's own coordinates, while the menu needs a screen
// position. The check is that the point was mapped and not passed on as it is.
void TestFrmMain::windowContextMenu()
{
    m_form->Mostrar1Click();
    const QPoint inside(200, 50);
    emit m_form->customContextMenuRequested(inside);
    const auto records = ModalSeam::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().objectName, QStringLiteral("PopupMenu1"));
    QCOMPARE(records.first().at, m_form->mapToGlobal(inside));
}

// Goes through the real start-up path, which makes a second form beside the one from init(). The
// tray icon object must exist even with no area to show it, and the missing area must not raise a
// box. The autostart entry is expected exactly when whyOthersCouldReplace() gives no reason for
// the program's path, so the test holds wherever it is built.
void TestFrmMain::startWithoutNotificationArea()
{
    // The offscreen platform has no notification area: the window is the way in.
    auto form = startLauncher(*qApp);
    QVERIFY(form->TrayIconData);
    QCOMPARE(form->TrayIconData->toolTip(), QStringLiteral("Quillfare"));
    QVERIFY(form->isVisible());
    QVERIFY(messageBoxes(ModalSeam::takeRecords()).isEmpty());
    // (Written for a test program where no other user could put another.)
    QCOMPARE(QFile::exists(m_config.filePath(QStringLiteral("autostart/Quillfare.desktop"))),
             common::whyOthersCouldReplace(QCoreApplication::applicationDirPath() +
                                           QStringLiteral("/Quillfare"))
                 .isEmpty());
}

void TestFrmMain::startUpError()
{
    // The autostart folder cannot be made: the error box at start, the window kept.
    QTemporaryDir blocked;
    // A plain file stands where the configuration folder should be, so no folder can be made
    // beneath it, whatever rights the user has.
    QFile(blocked.filePath(QStringLiteral("config"))).open(QIODevice::WriteOnly);
    qputenv("XDG_CONFIG_HOME", blocked.filePath(QStringLiteral("config")).toUtf8());
    auto form = startLauncher(*qApp);
    // Put back before the first check, because a failing check leaves the function at once and
    // later code would go on with the blocked path.
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    // The failure is reported but does not stop the start: a form still comes back.
    QVERIFY(form);
    QCOMPARE(messageBoxes(ModalSeam::takeRecords()),
             QStringList{QStringLiteral("Quillfare|Failed to create key %1/autostart.|%2")
                             .arg(blocked.filePath(QStringLiteral("config")))
                             .arg(int(QMessageBox::Critical))});
}

// Creates the QApplication that the widgets need and runs the test slots. The moc output is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFrmMain)
#include "tst_tfrmmain.moc"
