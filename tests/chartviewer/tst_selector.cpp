// The selector window on the offscreen platform: layout, state, each action,
// the shape and the move.

#include "common/designfonts.h"
#include "common/modalseam.h"
#include "common/screencentring.h"
#include "noticebox.h"
#include "platform/compositing.h"
#include "program.h"
#include "radiogroup.h"
#include "tcoolform.h"
#include "tform1.h"

#include <memory>
#include <QtTest>
#include <QtWidgets>

using namespace gorvenne;
using namespace common;

namespace {

const QString Resources = QStringLiteral(":/gorvennesindrel/resources/");

QRegion shippedShape()
{
    QFile file(Resources + QStringLiteral("balloon.shape"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ShapeRecord::read(file.readAll(), QSize(260, 247)).region();
}

} // namespace

class TestSelector : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    QStringList requested; // charts asked for, in order

    void choose(int index)
    {
        form->RadioGroup1->item(index)->click();
        QCOMPARE(form->RadioGroup1->itemIndex(), index);
    }

private slots:
    void initTestCase() { Program::setUpApplication(); }

    void init()
    {
        requested.clear();
        ModalSeam::setScripted(true);
        form = std::make_unique<TForm1>();
        form->setChartPreviews([this] { requested << QStringLiteral("first"); },
                               [this] { requested << QStringLiteral("second"); });
    }

    void cleanup()
    {
        form.reset();
        ModalSeam::setScripted(false);
    }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("picture fills the window") << "CoolForm2" << QRect(0, 0, 260, 247);
        QTest::newRow("radio group") << "RadioGroup1" << QRect(48, 60, 153, 77);
        QTest::newRow("button") << "BitBtn1" << QRect(152, 96, 41, 17);
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QCOMPARE(form->objectName(), QStringLiteral("Form1"));
        QCOMPARE(form->size(), QSize(260, 247));
        auto *child = form->findChild<QWidget *>(name);
        QVERIFY(child);
        QCOMPARE(child->parentWidget(), form.get());
        QCOMPARE(child->geometry(), geometry);
    }

    void appearance()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(form->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(form->windowTitle(), QStringLiteral("Gorvenne: El Gran Oraculo."));
        QCOMPARE(QFontInfo(form->font()).family(),
                 substituteFamily(QStringLiteral("MS Sans Serif")));
        QCOMPARE(form->font().pixelSize(), 11);
        QCOMPARE(form->RadioGroup1->font(), form->font());
        QCOMPARE(form->BitBtn1->font(), form->font());

        RadioGroup *group = form->RadioGroup1;
        QCOMPARE(group->title(), QStringLiteral("Gorvenne Sindrel"));
        QVERIFY(group->autoFillBackground());
        QCOMPARE(group->palette().color(QPalette::Window), QColor(0, 255, 255));
        const QStringList texts = {"0 Salir", "1 Construyendo", "2 Construyendo",
                                   "3 Existencialidad", "4 Existencia"};
        QCOMPARE(group->count(), texts.size());
        for (int i = 0; i < texts.size(); ++i) {
            const QRadioButton *item = group->item(i);
            QCOMPARE(item->text(), texts[i]);
            QVERIFY(group->rect().contains(item->geometry()));
            if (i > 0) { // one column, top to bottom
                QCOMPARE(item->x(), group->item(0)->x());
                QCOMPARE(item->y(), group->item(i - 1)->geometry().bottom() + 1);
            }
        }
        // The button lies in front of the group, both in front of the picture.
        QCOMPARE(form->childAt(170, 104), form->BitBtn1);
        QCOMPARE(form->childAt(130, 45), form->CoolForm2);
        for (int i = 0; i < group->count(); ++i) {
            const QRect item = group->item(i)->geometry().translated(group->pos());
            const QPoint visible = i == 2 ? item.topLeft() + QPoint(5, 2) : item.center();
            QCOMPARE(form->childAt(visible), group->item(i));
        }
    }

    void initialState()
    {
        QCOMPARE(form->RadioGroup1->itemIndex(), -1);
        for (int i = 0; i < form->RadioGroup1->count(); ++i)
            QVERIFY(!form->RadioGroup1->item(i)->isChecked());
        QCOMPARE(form->BitBtn1->text(), QStringLiteral("Ejercer"));
        QVERIFY(!form->BitBtn1->isEnabled());
    }

    void pickingEnablesButton_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("mouse") << false;
        QTest::newRow("keyboard") << true;
    }

    void pickingEnablesButton()
    {
        QFETCH(bool, byKeyboard);
        form->show();
        QTRY_VERIFY(QApplication::activeWindow() == form.get());
        RadioGroup *group = form->RadioGroup1;
        if (byKeyboard) {
            QCOMPARE(QApplication::focusWidget(), group->item(0));
            QTest::keyClick(group->item(0), Qt::Key_Space);
            QCOMPARE(group->itemIndex(), 0);
            QVERIFY(form->BitBtn1->isEnabled());
            QTest::keyClick(group->item(0), Qt::Key_Down);
            QCOMPARE(group->itemIndex(), 1);
        } else {
            QTest::mouseClick(group->item(3), Qt::LeftButton);
            QCOMPARE(group->itemIndex(), 3);
        }
        QVERIFY(form->BitBtn1->isEnabled());
        QTest::mouseClick(group->item(4), Qt::LeftButton);
        QCOMPARE(group->itemIndex(), 4);
        QVERIFY(form->BitBtn1->isEnabled());
        QVERIFY(requested.isEmpty() &&
                ModalSeam::boxTexts().isEmpty()); // picking alone does nothing else
    }

    // The group is one stop (its chosen item), then the button.
    void tabOrder()
    {
        form->show();
        QTRY_VERIFY(QApplication::activeWindow() == form.get());
        QTest::mouseClick(form->RadioGroup1->item(2), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->BitBtn1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->RadioGroup1->item(2));
    }

    void notices_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << QStringLiteral("1) Hola, En Construcción");
        QTest::newRow("2") << 2 << QStringLiteral("2) Hola, En Construcción");
    }

    void notices()
    {
        QFETCH(int, choice);
        QFETCH(QString, text);
        choose(choice);
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        QCOMPARE(ModalSeam::boxTexts(), QStringList{text});
        QVERIFY(requested.isEmpty());
        // The choice stays and can be carried out again at once.
        QCOMPARE(form->RadioGroup1->itemIndex(), choice);
        QVERIFY(form->BitBtn1->isEnabled());
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        QCOMPARE(ModalSeam::boxTexts(), QStringList({text, text}));
    }

    void noticeBox()
    {
        form->show();
        NoticeBox box(QStringLiteral("1) Hola, En Construcción"), form.get());
        QCOMPARE(box.windowTitle(), QStringLiteral("Gorvenne: El Gran Oraculo."));
        QCOMPARE(box.icon(), QMessageBox::NoIcon);
        QCOMPARE(box.standardButtons(), QMessageBox::Ok);
        QVERIFY(box.isModal());
        box.show();
        if (compositorPlacesWindows()) {
            QVERIFY(!box.testAttribute(Qt::WA_Moved));
            return;
        }
        const QPoint centre = form->screen()->geometry().center();
        QVERIFY(qAbs(box.frameGeometry().center().x() - centre.x()) <= 1);
        QVERIFY(qAbs(box.frameGeometry().center().y() - centre.y()) <= 1);
    }

    // A notice is shown for real, modal, and closes again, also when its
    // selector is hidden (on Wayland it then has no parent surface).
    void noticeAppearsAndCloses_data()
    {
        QTest::addColumn<int>("selector"); // 0 never shown, 1 shown, 2 hidden again
        QTest::newRow("selector shown") << 1;
        QTest::newRow("selector hidden again") << 2;
        QTest::newRow("selector never shown") << 0;
    }

    void noticeAppearsAndCloses()
    {
        QFETCH(int, selector);
        if (selector > 0) {
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        }
        if (selector == 2)
            form->hide();
        bool exposed = false;
        ModalSeam::answerNextDialog([&](QDialog &box) {
            QTimer::singleShot(0, &box, [&] {
                exposed = QTest::qWaitForWindowExposed(&box);
                box.accept();
            });
            return box.exec();
        });
        NoticeBox::run(QStringLiteral("2) Hola, En Construcción"), form.get());
        QVERIFY(exposed);
        QCOMPARE(ModalSeam::boxTexts(), QStringList{QStringLiteral("2) Hola, En Construcción")});
        QCOMPARE(form->isVisible(), selector == 1);
    }

    void chartPreviews_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("chart");
        QTest::newRow("3") << 3 << QStringLiteral("first");
        QTest::newRow("4") << 4 << QStringLiteral("second");
    }

    void chartPreviews()
    {
        QFETCH(int, choice);
        QFETCH(QString, chart);
        choose(choice);
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        QCOMPARE(requested, QStringList({chart, chart}));
        QVERIFY(ModalSeam::boxTexts().isEmpty());
        QCOMPARE(form->RadioGroup1->itemIndex(), choice);
    }

    // Choice 0 ends the program even from inside nested previews: every
    // pending press returns and the event loop ends.
    void choiceZeroEndsProgramFromNestedPreviews()
    {
        QList<int> returned; // nesting depth of each preview call as it returns
        int depth = 0;
        auto preview = [&] {
            const int level = ++depth;
            QWidget window;
            window.show();
            QTimer::singleShot(0, form.get(), [&, level] {
                if (level == 1) {
                    form->BitBtn1->click(); // a second preview, nested in the first
                } else {
                    choose(0);
                    form->BitBtn1->click();
                }
            });
            QEventLoop loop; // as a preview does: events run until its window closes
            connect(qApp, &QApplication::focusChanged, &loop, [] {});
            loop.exec();
            returned << level;
            --depth;
        };
        form->setChartPreviews(preview, preview);
        form->show();
        choose(3);
        QTimer::singleShot(0, form->BitBtn1, &QPushButton::click);
        QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(1); }); // safety net
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(returned, QList<int>({2, 1}));
        QVERIFY(!form->isVisible());
    }

    void shapedBeforeShown()
    {
        QVERIFY(!form->isVisible());
        const QRegion mask = form->mask();
        QVERIFY(!mask.isEmpty());
        QCOMPARE(mask.xored(shippedShape()), QRegion());
        QVERIFY(!mask.contains(QPoint(0, 0)));
        QCOMPARE(QRegion(form->RadioGroup1->geometry()).subtracted(mask), QRegion());
        QCOMPARE(QRegion(form->BitBtn1->geometry()).subtracted(mask), QRegion());
    }

    // Where the window system composites, the window has an alpha channel and
    // the picture shows only inside the outline; elsewhere the whole picture
    // is painted and the mask cuts the window. Either way the mask is the
    // outline, so clicks outside it reach what lies behind.
    void outlineCutsTheWindow()
    {
        const bool composited =
            QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
        QCOMPARE(form->CoolForm2->paintsOutlineOnly(), composited);
        QCOMPARE(form->testAttribute(Qt::WA_TranslucentBackground), composited);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->mask().xored(shippedShape()), QRegion());

        const QImage picture =
            form->CoolForm2->Picture().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage shown = form->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown.size(), QSize(260, 247));
        const QRegion outline = shippedShape();
        const QRegion controls =
            QRegion(form->RadioGroup1->geometry()) + QRegion(form->BitBtn1->geometry());
        int wrong = 0;
        QPoint firstWrong;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (controls.contains(QPoint(x, y)))
                    continue;
                const bool in = outline.contains(QPoint(x, y));
                const QRgb expected = in || !composited ? picture.pixel(x, y) : qRgba(0, 0, 0, 0);
                if (shown.pixel(x, y) != expected && wrong++ == 0)
                    firstWrong = QPoint(x, y);
            }
        }
        QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 pixels wrong, the first at %2, %3")
                                            .arg(wrong)
                                            .arg(firstWrong.x())
                                            .arg(firstWrong.y())));
    }

    void unusableShapeLeavesRectangle_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<ShapeRecord::Status>("status");
        QTest::newRow("length word 0") << QByteArray(4, '\0') << ShapeRecord::Status::NoShape;
        QByteArray kind2(36, '\0');
        kind2[0] = 32; // length
        kind2[4] = 32; // header size
        kind2[8] = 2;  // kind
        QTest::newRow("kind 2") << kind2 << ShapeRecord::Status::Kind;
        QTest::newRow("no record") << QByteArray() << ShapeRecord::Status::Short;
    }

    void unusableShapeLeavesRectangle()
    {
        QFETCH(QByteArray, record);
        QFETCH(ShapeRecord::Status, status);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("shape"));
        if (!record.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(record);
        }
        QWidget window;
        window.resize(260, 247);
        auto *picture = new TCoolForm(&window, windowSystemComposites());
        picture->load(Resources + QStringLiteral("balloon.bmp"), path);
        QCOMPARE(picture->shapeStatus(), status);
        QVERIFY(window.mask().isEmpty());
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(picture->Picture().size(), QSize(260, 247));
        QCOMPARE(picture->Mask2(), record);
        // The picture covers the window, white corners included.
        window.show();
        const QImage shown = window.grab().toImage();
        QCOMPARE(shown.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(shown.pixel(130, 100), qRgb(0, 255, 255));
        // And it still moves with the left button, from a corner too, where
        // the program may move its windows.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint start = window.pos();
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseMove(window.windowHandle(), QPoint(32, 22));
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(window.pos(), start + (compositorPlacesWindows() ? QPoint() : QPoint(30, 20)));
    }

    // The window is painted with the shipped file's pixels, opaque, at 32
    // bits a pixel as its backing store is (so painting copies them).
    void pictureIsTheFile()
    {
        const QImage picture = form->CoolForm2->Picture().toImage();
        QCOMPARE(picture.format(), QImage::Format_RGB32);
        QCOMPARE(picture, QImage(Resources + QStringLiteral("balloon.bmp"))
                              .convertToFormat(QImage::Format_RGB32));
    }

    void pictureStaysInPlace()
    {
        form->show();
        form->CoolForm2->move(5, 7);
        QCOMPARE(form->CoolForm2->geometry(), QRect(0, 0, 260, 247));
    }

    void dragging_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("moves");
        const Qt::KeyboardModifiers none;
        QTest::newRow("left on the body") << Qt::LeftButton << none << QPoint(130, 45) << true;
        QTest::newRow("left on the tail") << Qt::LeftButton << none << QPoint(168, 216) << true;
        QTest::newRow("left with Ctrl held")
            << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier) << QPoint(30, 110)
            << true;
        QTest::newRow("right on the body") << Qt::RightButton << none << QPoint(130, 45) << false;
        QTest::newRow("middle on the body") << Qt::MiddleButton << none << QPoint(130, 45) << false;
        QTest::newRow("left on a radio item") << Qt::LeftButton << none << QPoint(70, 100) << false;
        QTest::newRow("left on the disabled button")
            << Qt::LeftButton << none << QPoint(170, 104) << false;
    }

    // Where the compositor alone moves windows (Wayland) a left press asks it
    // for its move, which a synthetic press cannot start: the window never
    // moves by itself there. The end-to-end tests drag it for real.
    void dragging()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QPoint, at);
        QFETCH(bool, moves);
        moves = moves && !compositorPlacesWindows();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QPoint start = form->pos();
        const QPoint step(40, 25);
        QWindow *window = form->windowHandle();
        QTest::mousePress(window, button, modifiers, at);
        QTest::mouseMove(window, at + step);
        QCOMPARE(form->pos(), moves ? start + step : start);
        // A window that followed the mouse has it at the same spot again.
        const QPoint cursor = moves ? at : at + step;
        QTest::mouseRelease(window, button, modifiers, cursor);
        QCOMPARE(form->pos(), moves ? start + step : start);
        // Once released, the mouse moves the window no more.
        QTest::mouseMove(window, cursor + step);
        QCOMPARE(form->pos(), moves ? start + step : start);
    }

    void centredOnDesktop_data()
    {
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("one screen") << QList<QRect>{{0, 0, 1280, 1024}} << QPoint(510, 389);
        QTest::newRow("odd sizes halve down")
            << QList<QRect>{{0, 0, 1367, 769}} << QPoint(683 - 130, 384 - 123);
        QTest::newRow("two screens side by side")
            << QList<QRect>{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}} << QPoint(1470, 417);
        QTest::newRow("a screen left of the origin")
            << QList<QRect>{{-1280, 0, 1280, 1024}, {0, 0, 1920, 1080}} << QPoint(190, 417);
        QTest::newRow("stacked, offset")
            << QList<QRect>{{100, -800, 1280, 800}, {0, 0, 1600, 900}} << QPoint(670, -73);
    }

    void centredOnDesktop()
    {
        QFETCH(QList<QRect>, screens);
        QFETCH(QPoint, expected);
        QCOMPARE(centredOn(desktopRect(screens), QSize(260, 247)), expected);
    }

    void centredWhenShown()
    {
        form->show();
        if (compositorPlacesWindows()) {
            QVERIFY(!form->testAttribute(Qt::WA_Moved));
            return;
        }
        const QRect desktop = desktopRect({form->screen()->geometry()});
        QCOMPARE(form->pos(), centredOn(desktop, QSize(260, 247)));
    }
};

QTEST_MAIN(TestSelector)
#include "tst_selector.moc"
