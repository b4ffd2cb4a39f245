// frmMain for everyone, on the offscreen platform: what a screen reader is
// told (names, the popup menu in the window's tree), the keys to the popup
// menu, a reader's menu command that returns at once, the layout with a larger
// user font, and Qt's texts in the user's language.
#include "common/designfonts.h"
#include "common/modalseam.h"
#include "launcherapp.h"
#include "settings/settingslocation.h"
#include "tfrmmain.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace quillfare;
using namespace common;

class TestLauncherAccess : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void names();
    void popupMenuInWindowTree();
    void menuKeys_data();
    void menuKeys();
    void readerMenuCommandReturns();
    void grownLayout_data();
    void grownLayout();
    void qtTextsInUserLanguage();

private:
    QTemporaryDir m_config;
    ScriptedModals *m_modals = nullptr;
    TfrmMain *m_form = nullptr;
};

void TestLauncherAccess::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    setUpApplication();
}

void TestLauncherAccess::init()
{
    setLauncherSettingsPathForTests(
        m_config.filePath(QStringLiteral("%1.ini").arg(QTest::currentTestFunction())));
    m_modals = new ScriptedModals;
    m_form = new TfrmMain;
}

void TestLauncherAccess::cleanup()
{
    delete m_form;
    delete m_modals;
    setDesignScaleForTests(0);
}

// The controls the design gives no caption are named after the menu commands
// that act on them; the picture button says so in a tooltip too.
void TestLauncherAccess::names()
{
    TfrmMain &f = *m_form;
    f.Mostrar1Click();
    auto name = [](QObject *o) {
        return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name);
    };
    QCOMPARE(name(f.ComboBox1), QStringLiteral("Url Path"));
    f.ComboBox1->setEditText(QStringLiteral("typed, not the name"));
    QCOMPARE(name(f.ComboBox1), QStringLiteral("Url Path"));
    QCOMPARE(name(f.ComboBox1->lineEdit()), QStringLiteral("Url Path"));
    QCOMPARE(name(f.ComboBox1->view()), QStringLiteral("Re-Abrir"));
    QCOMPARE(name(f.ComboBox1->lineEdit()->completer()->popup()), QStringLiteral("Suggestions"));
    QCOMPARE(name(f.btnExaminar), QStringLiteral("Explorar"));
    QCOMPARE(f.btnExaminar->toolTip(), QStringLiteral("Explorar"));
    QCOMPARE(name(f.btnEjecutar), QStringLiteral("Executar"));
    for (QObject *o : {static_cast<QObject *>(f.ComboBox1), static_cast<QObject *>(f.btnExaminar),
                       static_cast<QObject *>(f.btnEjecutar)}) {
        QVERIFY(
            !QAccessible::queryAccessibleInterface(o)->text(QAccessible::Description).isEmpty());
    }
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&f);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Quillfare 2013"));
}

// Qt leaves popup menus out of the tree; the window lists PopupMenu1 while it
// is shown.
void TestLauncherAccess::popupMenuInWindowTree()
{
    TfrmMain &f = *m_form;
    f.Mostrar1Click();
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&f);
    const int controls = window->childCount();
    f.PopupMenu1->popup(f.mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(f.PopupMenu1->isVisible());
    QCOMPARE(window->childCount(), controls + 1);
    QAccessibleInterface *menu = window->child(controls);
    QVERIFY(menu);
    QCOMPARE(menu->object(), f.PopupMenu1);
    QCOMPARE(menu->role(), QAccessible::PopupMenu);
    QCOMPARE(menu->text(QAccessible::Name), QStringLiteral("Quillfare"));
    QCOMPARE(window->indexOfChild(menu), controls);
    QStringList items;
    for (int i = 0; i < menu->childCount(); ++i)
        items << menu->child(i)->text(QAccessible::Name);
    QVERIFY(items.contains(QStringLiteral("Salir")));
    f.PopupMenu1->hide();
    QTRY_COMPARE(window->childCount(), controls);
}

// Shift+F10 pops the window's menu wherever the keyboard is, over the control
// that has it; the Menu key on a button does the same.
void TestLauncherAccess::menuKeys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("in the field") << "field";
    QTest::newRow("on Explorar") << "examinar";
    QTest::newRow("on Executar") << "ejecutar";
}

void TestLauncherAccess::menuKeys()
{
    QFETCH(QString, focus);
    TfrmMain &f = *m_form;
    f.Mostrar1Click();
    QTRY_VERIFY(QApplication::activeWindow() == &f);
    QWidget *target = f.btnEjecutar;
    if (focus == QLatin1String("field"))
        target = f.ComboBox1->lineEdit();
    else if (focus == QLatin1String("examinar"))
        target = f.btnExaminar;
    target->setFocus();
    QTest::keyClick(target, Qt::Key_F10, Qt::ShiftModifier);
    const auto records = ModalSeam::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().objectName, QStringLiteral("PopupMenu1"));
    // Over the control with the keyboard (the field's is the combo box).
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused == target || focused == f.ComboBox1);
    QCOMPARE(records.first().at, focused->mapToGlobal(focused->rect().center()));
}

// A menu command a reader chooses runs after the reader's call has returned:
// "&Explorar" opens its dialog on the next turn of the event loop.
void TestLauncherAccess::readerMenuCommandReturns()
{
    TfrmMain &f = *m_form;
    f.Mostrar1Click();
    bool asked = false;
    ModalSeam::answerNextDialog([&](QDialog &) {
        asked = true;
        return int(QDialog::Rejected);
    });
    QAccessibleInterface *item = QAccessible::queryAccessibleInterface(f.Browse1);
    if (!item) { // menu items are reached through their menu
        QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(f.File1);
        for (int i = 0; menu && i < menu->childCount(); ++i) {
            if (menu->child(i)->text(QAccessible::Name) == QLatin1String("Explorar"))
                item = menu->child(i);
        }
    }
    QVERIFY(item && item->actionInterface());
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!asked); // the call came back first
    QTRY_VERIFY(asked);
}

// With a larger user font the window's boxes grow by the same scale and the
// window with them; every box holds its text. At the design's font nothing
// moves.
void TestLauncherAccess::grownLayout_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("design font") << 1.0;
    QTest::newRow("144 dpi") << 1.5;
    QTest::newRow("192 dpi") << 2.0;
}

void TestLauncherAccess::grownLayout()
{
    QFETCH(double, scale);
    delete m_form;
    setDesignScaleForTests(scale);
    m_form = new TfrmMain;
    TfrmMain &f = *m_form;
    auto grown = [scale](int n) { return int(std::lround(n * scale)); };
    QCOMPARE(f.font().pixelSize(), int(std::floor(11 * scale)));
    QCOMPARE(f.btnEjecutar->font(), f.font());
    QCOMPARE(f.ComboBox1->geometry().topLeft(), QPoint(grown(15), grown(10)));
    QCOMPARE(f.ComboBox1->width(), grown(281) - grown(15));
    QCOMPARE(f.btnEjecutar->geometry().topLeft(), QPoint(grown(335), grown(10)));
    QCOMPARE(f.btnEjecutar->width(), grown(420) - grown(335));
    if (scale == 1.0) {
        QCOMPARE(f.centralWidget()->size(), QSize(433, 59));
        QCOMPARE(f.ComboBox1->height(), 21);
        QCOMPARE(f.btnEjecutar->height(), 25);
    }
    for (QWidget *control :
         {static_cast<QWidget *>(f.ComboBox1), static_cast<QWidget *>(f.ComboBox1->lineEdit()),
          static_cast<QWidget *>(f.btnExaminar), static_cast<QWidget *>(f.btnEjecutar)}) {
        if (scale > 1.0)
            QVERIFY2(control->height() >= control->sizeHint().height(),
                     qPrintable(control->objectName()));
        // Descenders and "_" below the text's baseline stay inside.
        QVERIFY2(control->fontMetrics().height() <= control->height() - 2,
                 qPrintable(control->objectName()));
    }
    QVERIFY(f.btnEjecutar->sizeHint().width() <= f.btnEjecutar->width());
    QVERIFY(f.centralWidget()->rect().contains(
        f.btnEjecutar->geometry().adjusted(0, 0, 0, grown(10) / 2)));
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(f.height(), f.menuBar()->height() + f.centralWidget()->height());
}

void TestLauncherAccess::qtTextsInUserLanguage()
{
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    setUpApplication();
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    const QString cancel = buttons.button(QDialogButtonBox::Cancel)->text();
    QLocale::setDefault(QLocale::c());
    setUpApplication();
    QCOMPARE(cancel, QStringLiteral("Abbrechen"));
    // The window's own captions are the design's.
    QCOMPARE(m_form->btnEjecutar->text(), QStringLiteral("&Executar"));
}

QTEST_MAIN(TestLauncherAccess)
#include "tst_launcheraccess.moc"
