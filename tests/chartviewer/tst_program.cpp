// The whole program as main() builds it: the selector, the chart holders that
// never appear, and choices 3 and 4 opening the right chart's preview.

#include "charts/firstchart.h"
#include "charts/secondchart.h"
#include "charts/tform2.h"
#include "charts/tform3.h"
#include "program.h"
#include "radiogroup.h"
#include "report/preview/chartpreview.h"
#include "report/preview/chartreport.h"
#include "tform1.h"

#include <QtTest>
#include <QtWidgets>

using namespace gorvenne;
using namespace report;

class TestProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Program::setUpApplication(); }

    void holdersNeverAppear()
    {
        Program program;
        program.Form1().show();
        QVERIFY(QTest::qWaitForWindowExposed(&program.Form1()));
        const QList<QWidget *> holders = {&program.Form2(), &program.Form3()};
        for (QWidget *holder : holders) {
            QVERIFY(!holder->isVisible());
            // Never mapped, not even briefly: it has no window-system window at all.
            QVERIFY(!holder->testAttribute(Qt::WA_WState_Created));
            QCOMPARE(holder->windowHandle(), nullptr);
        }
        QCOMPARE(program.Form2().objectName(), QStringLiteral("Form2"));
        QCOMPARE(program.Form3().objectName(), QStringLiteral("Form3"));
        QCOMPARE(program.Form2().QuickRep1->document().reportTitle,
                 QString::fromUtf8(firstChartDesign().reportTitle));
        QCOMPARE(program.Form3().QuickRep1->document().reportTitle,
                 QString::fromUtf8(secondChartDesign().reportTitle));
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Gorvenne: El Gran Oraculo."));
        // The selector shows the program's 32 x 32 icon.
        const QIcon icon = program.Form1().windowIcon();
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
        QCOMPARE(icon.pixmap(32).toImage().pixel(15, 12), qRgb(0, 255, 255));
    }

    void choiceOpensItsChart_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("first");
        QTest::newRow("3: first chart") << 3 << true;
        QTest::newRow("4: second chart") << 4 << false;
    }

    void choiceOpensItsChart()
    {
        QFETCH(int, choice);
        QFETCH(bool, first);
        Program program;
        TForm1 &form = program.Form1();
        form.show();
        ChartReport *wanted = first ? program.Form2().QuickRep1 : program.Form3().QuickRep1;
        ChartReport *other = first ? program.Form3().QuickRep1 : program.Form2().QuickRep1;
        QStringList captions;
        for (ChartReport *report : {wanted, other}) {
            connect(report, &ChartReport::previewOpened, this, [&](ChartPreview *window) {
                // Close it once its page is done; Preview() returns then.
                auto *poll = new QTimer(window);
                connect(poll, &QTimer::timeout, window, [&, window] {
                    if (window->isProducing())
                        return;
                    captions << window->windowTitle();
                    window->close();
                });
                poll->start(20);
            });
        }
        form.RadioGroup1->item(choice)->click();
        form.BitBtn1->click(); // returns once the preview has closed
        QCOMPARE(captions,
                 QStringList{QStringLiteral("Report Preview : ") + wanted->document().reportTitle});
        QVERIFY(wanted->previews().isEmpty());
    }
};

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
