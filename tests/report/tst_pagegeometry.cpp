/*
 * Checks the arithmetic behind page layout with plain numbers: rounding, conversion from 96-dpi
 * pixels to device units, the box around turned text, and how many memo lines a box takes. Each
 * table-driven test reads its rows from the _data slot of the same name, which Qt Test runs first.
 * No row depends on another or on shared state, so rows can be added one at a time.
 */
#include "report/pagegeometry.h"

#include <QtTest>

using namespace report;

class TestPageGeometry : public QObject
{
    Q_OBJECT

private slots:
    void roundsHalvesToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("1.5") << 1.5 << 2;
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("-1.5") << -1.5 << -2;
        QTest::newRow("below half") << 2.4999 << 2;
        QTest::newRow("above half") << 2.5001 << 3;
        // The top margin at 96 dpi: 100 tenths are 37.795 units.
        QTest::newRow("margin") << 100 * 96 / 254.0 << 38;
    }
    void roundsHalvesToEven()
    {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(rn(value), rounded);
    }

    // Pixels count at 96 dpi, so the result is pixels * dpi / 96, with halves rounded as rn does;
    // at 96 dpi the number must come back unchanged.
    void deviceUnits_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("units");
        QTest::newRow("screen keeps pixels") << 1359 << 96 << 1359;
        QTest::newRow("600 dpi") << 1359 << 600 << 8494;   // 8493.75
        QTest::newRow("300 dpi") << 2 << 300 << 6;         // 6.25
        QTest::newRow("120 dpi, a half") << 2 << 120 << 2; // 2.5 -> 2
    }
    void deviceUnits()
    {
        QFETCH(int, pixels);
        QFETCH(int, dpi);
        QFETCH(int, units);
        QCOMPARE(pixelsToDevice(pixels, dpi), units);
    }

    // Text 60 wide and 15 high at each angle the charts use, and the quadrant edges.
    void angledBoxes_data()
    {
        QTest::addColumn<int>("angle");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QPoint>("origin");
        QTest::newRow("90: H wide, W tall, from bottom-left")
            << 90 << QSize(15, 60) << QPoint(0, 60);
        // Each product is rounded before the sum: the width is rn(60 cos 55) + rn(15 sin 55) = 34
        // + 12 = 46, where rounding the sum 46.7 would give 47. The height is 49 + 9 = 58, and the
        // origin lies 49 down.
        QTest::newRow("55") << 55 << QSize(46, 58) << QPoint(0, 49);
        QTest::newRow("45: square about 0.71(W+H)") << 45 << QSize(53, 53) << QPoint(0, 42);
        QTest::newRow("1: H plus the rise") << 1 << QSize(60, 16) << QPoint(0, 1);
        QTest::newRow("0") << 0 << QSize(60, 15) << QPoint(0, 0);
        QTest::newRow("180") << 180 << QSize(60, 15) << QPoint(60, 15);
        QTest::newRow("270") << 270 << QSize(15, 60) << QPoint(15, 0);
        // Here the text runs downwards, so the origin is on the top edge, rn(15 sin 45) = 11 to
        // the right. A negative angle must give the same box as that angle plus 360.
        QTest::newRow("315") << 315 << QSize(53, 53) << QPoint(11, 0);
        QTest::newRow("-45 as 315") << -45 << QSize(53, 53) << QPoint(11, 0);
        QTest::newRow("310") << 310 << QSize(50, 56) << QPoint(11, 0);
        QTest::newRow("-50 as 310") << -50 << QSize(50, 56) << QPoint(11, 0);
    }
    void angledBoxes()
    {
        QFETCH(int, angle);
        QFETCH(QSize, box);
        QFETCH(QPoint, origin);
        const AngledBox b = angledBox(angle, 60, 15);
        QCOMPARE(QSize(b.width, b.height), box);
        QCOMPARE(QPoint(b.originX, b.originY), origin);
    }

    void lineLimit_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("pitch");
        QTest::addColumn<int>("boxHeight");
        QTest::addColumn<int>("drawn");
        // Thirteen lines take 13 * 16 = 208 of the 213 units; a fourteenth would need 224.
        QTest::newRow("14 lines + 3 empty at 16 in 213") << 17 << 16 << 213 << 13;
        QTest::newRow("23 lines at 16 in 375") << 23 << 16 << 375 << 23;
        QTest::newRow("exact fit") << 3 << 10 << 30 << 3;
        // Three lines need 30 units, but 29 + 96 / 254 is only 29.38.
        QTest::newRow("one unit short, allowance too small") << 3 << 10 << 29 << 2;
        QTest::newRow("box lower than one line") << 2 << 16 << 10 << 0;
        QTest::newRow("no lines") << 0 << 16 << 100 << 0;
    }
    void lineLimit()
    {
        QFETCH(int, lines);
        QFETCH(int, pitch);
        QFETCH(int, boxHeight);
        QFETCH(int, drawn);
        QCOMPARE(linesThatFit(lines, pitch, boxHeight, lineLimitAllowance(96)), drawn);
    }

    void allowanceIsATenthOfAMillimetre()
    {
        // At 600 dpi the allowance is 2.36 units: a line 2 units past the box still fits.
        QCOMPARE(linesThatFit(2, 51, 100, lineLimitAllowance(600)), 2);
        // Two lines of 52 need 104 units, more than 102.36, so the second is dropped.
        QCOMPARE(linesThatFit(2, 52, 100, lineLimitAllowance(600)), 1);
    }
};

QTEST_APPLESS_MAIN(TestPageGeometry)
#include "tst_pagegeometry.moc"
