// The selector for everyone, on the offscreen platform: what a screen reader
// is told, Enter on the default button, and the layout with a larger user
// font (the balloon grows, no text is cut or covered).

#include "common/designfonts.h"
#include "common/modalseam.h"
#include "program.h"
#include "radiogroup.h"
#include "tcoolform.h"
#include "tform1.h"

#include <cmath>
#include <memory>
#include <QAccessible>
#include <QtTest>
#include <QtWidgets>

using namespace gorvenne;
using namespace common;

namespace {

// Where a control's text ends, in the window's coordinates.
int textRight(const QAbstractButton *button, QStyle::SubElement contents)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect box = button->style()->subElementRect(contents, &option, button);
    const int left =
        contents == QStyle::SE_PushButtonContents
            ? box.center().x() - button->fontMetrics().horizontalAdvance(option.text) / 2
            : box.left();
    return button->mapTo(button->window(), QPoint(left, 0)).x() +
           button->fontMetrics().horizontalAdvance(option.text);
}

} // namespace

class TestSelectorAccess : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    QStringList requested;

    void makeForm()
    {
        form = std::make_unique<TForm1>();
        form->setChartPreviews([this] { requested << QStringLiteral("first"); },
                               [this] { requested << QStringLiteral("second"); });
    }

private slots:
    void initTestCase() { Program::setUpApplication(); }

    void init()
    {
        requested.clear();
        ModalSeam::setScripted(true);
        makeForm();
    }

    void cleanup()
    {
        form.reset();
        setDesignScaleForTests(0);
        ModalSeam::setScripted(false);
    }

    // The selector is a frame with a title, the balloon a picture that says
    // how it moves, and every control has a name.
    void screenReaderSees()
    {
        form->show();
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form.get());
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Gorvenne: El Gran Oraculo."));

        QAccessibleInterface *balloon = QAccessible::queryAccessibleInterface(form->CoolForm2);
        QCOMPARE(balloon->role(), QAccessible::Graphic);
        QVERIFY(!balloon->text(QAccessible::Name).isEmpty());
        QVERIFY(!balloon->text(QAccessible::Description).isEmpty());

        QAccessibleInterface *group = QAccessible::queryAccessibleInterface(form->RadioGroup1);
        QCOMPARE(group->text(QAccessible::Name), QStringLiteral("Gorvenne Sindrel"));
        QStringList named;
        for (int i = 0; i < group->childCount(); ++i)
            named << group->child(i)->text(QAccessible::Name);
        QCOMPARE(named, QStringList({"0 Salir", "1 Construyendo", "2 Construyendo",
                                     "3 Existencialidad", "4 Existencia"}));
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(form->BitBtn1);
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Ejercer"));
        QCOMPARE(window->indexOfChild(button) >= 0, true);
    }

    // Enter, on the keypad too, presses "Ejercer" wherever the keyboard is in
    // the window, as Space does on the button; with a modifier it does not.
    void enterPressesEjercer_data()
    {
        QTest::addColumn<bool>("onButton");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("presses");
        const Qt::KeyboardModifiers none;
        QTest::newRow("Return on the chosen item") << false << int(Qt::Key_Return) << none << 1;
        QTest::newRow("keypad Enter on the chosen item")
            << false << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1;
        QTest::newRow("Return on Ejercer") << true << int(Qt::Key_Return) << none << 1;
        QTest::newRow("keypad Enter on Ejercer")
            << true << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1;
        QTest::newRow("Ctrl+Return")
            << false << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
    }

    void enterPressesEjercer()
    {
        QFETCH(bool, onButton);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, presses);
        form->show();
        QTRY_VERIFY(QApplication::activeWindow() == form.get());
        form->RadioGroup1->item(4)->click();
        QWidget *focus = onButton ? static_cast<QWidget *>(form->BitBtn1)
                                  : static_cast<QWidget *>(form->RadioGroup1->item(4));
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key(key), modifiers);
        // A press shows at once, as Space's does: down for a moment, then run.
        QCOMPARE(form->BitBtn1->isDown() || !requested.isEmpty(), presses > 0);
        QTRY_COMPARE(requested.size(), presses);
        if (presses > 0)
            QCOMPARE(requested.first(), QStringLiteral("second"));
        QTRY_VERIFY(!form->BitBtn1->isDown());
        QCOMPARE(requested.size(), presses);
    }

    // With a larger user font the balloon, its outline and its controls grow
    // by the same scale; at the design's own font nothing moves. Every text
    // fits its control, and "3 Existencialidad" ends before "Ejercer", which
    // lies over the group's right part.
    void grownLayout_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("design font") << 1.0;
        QTest::newRow("120 dpi") << 1.25;
        QTest::newRow("144 dpi") << 1.5;
        QTest::newRow("168 dpi") << 1.75;
        QTest::newRow("192 dpi") << 2.0;
        QTest::newRow("240 dpi") << 2.5;
    }

    void grownLayout()
    {
        QFETCH(double, scale);
        setDesignScaleForTests(scale);
        makeForm();
        auto grown = [scale](int n) { return int(std::lround(n * scale)); };
        QCOMPARE(form->size(), QSize(grown(260), grown(247)));
        QCOMPARE(form->RadioGroup1->geometry(),
                 QRect(QPoint(grown(48), grown(60)), QPoint(grown(201) - 1, grown(137) - 1)));
        QCOMPARE(form->BitBtn1->geometry(),
                 QRect(QPoint(grown(152), grown(96)), QPoint(grown(193) - 1, grown(113) - 1)));
        QCOMPARE(form->font().pixelSize(), int(std::floor(11 * scale)));
        QCOMPARE(form->RadioGroup1->item(3)->font(), form->font());

        // Both controls on the balloon, inside its outline.
        const QRegion outline = form->mask();
        QCOMPARE(QRegion(form->RadioGroup1->geometry()).subtracted(outline), QRegion());
        QCOMPARE(QRegion(form->BitBtn1->geometry()).subtracted(outline), QRegion());
        QVERIFY(!outline.contains(QPoint(0, 0)));

        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QRect group = form->RadioGroup1->geometry();
        const QRect button = form->BitBtn1->geometry();
        for (int i = 0; i < form->RadioGroup1->count(); ++i) {
            const QRadioButton *item = form->RadioGroup1->item(i);
            const int right = textRight(item, QStyle::SE_RadioButtonContents);
            QVERIFY2(right < group.right() - 1, qPrintable(item->text()));
            const QRect row = item->geometry().translated(group.topLeft());
            if (row.intersects(button)) {
                QVERIFY2(right < button.left(),
                         qPrintable(QStringLiteral("%1 ends at %2, under the button at %3")
                                        .arg(item->text())
                                        .arg(right)
                                        .arg(button.left())));
            }
            QVERIFY(item->fontMetrics().height() <= item->height() + 2);
        }
        QVERIFY(
            form->RadioGroup1->fontMetrics().horizontalAdvance(QStringLiteral("Gorvenne Sindrel")) +
                16 <
            group.width());
        QVERIFY(textRight(form->BitBtn1, QStyle::SE_PushButtonContents) <= button.right());
        QVERIFY(form->BitBtn1->fontMetrics().height() <= button.height());

        // The picture grows pixel for pixel: aqua at the body, white outside.
        const QImage shown = form->grab().toImage();
        QCOMPARE(shown.size(), form->size());
        QCOMPARE(QColor(shown.pixel(grown(130), grown(45))), QColor(0, 255, 255));
    }
};

QTEST_MAIN(TestSelectorAccess)
#include "tst_selectoraccess.moc"
