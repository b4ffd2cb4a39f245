/*
 * Checks the conversion from a chart design to a chart document, and the unit and angle arithmetic
 * beneath it, without opening a window. The first test compares plain numbers and page defaults.
 * The second passes a small design through loadChart and reads the resulting elements back in the
 * order they were given.
 */
#include "report/chartmodel.h"

#include <QtTest>

using namespace report;

class TestChartModel : public QObject
{
    Q_OBJECT

private slots:
    void unitsAndAngles()
    {
        // 96 design pixels are one inch, 254 tenths of a millimetre.
        QCOMPARE(pixelsToTenthsMm(96), 254.0);
        QCOMPARE(pixelsToTenthsMm(1359), 1359 * 254.0 / 96.0);
        PageSettings page;
        QCOMPARE(page.paperWidthTenths(), 3797);
        QCOMPARE(page.paperLengthTenths(), 5797);
        // The printable length is 200 tenths, or 20 mm, less than the paper length: 5797 - 200 =
        // 5597.
        QCOMPARE(page.printableLength(), 5597.0);
        // The sign of a given angle is kept; only whole turns are removed.
        QCOMPARE(storedAngle(-45), -45);
        QCOMPARE(storedAngle(-50), -50);
        // One whole turn comes off: 405 - 360 = 45.
        QCOMPARE(storedAngle(405), 45);
        QCOMPARE(storedAngle(90), 90);
    }

    void loadKeepsMemoLinesAndDefaults()
    {
        static constexpr ElementDesign elements[] = {
            {.number = 1, .kind = ElementKind::Memo, .text = "  Bondad\n\n   "},
            {.number = 2, .kind = ElementKind::AngledLabel, .text = " Ascension."},
            {.number = 3, .kind = ElementKind::AngledLabel, .text = "x", .angle = -50},
            {.number = 4,
             .kind = ElementKind::Shape,
             .brush = NamedColour::SkyBlue,
             .penWidth = 6,
             .penStyle = LineStyle::DashDotDot},
        };
        const ChartDocument doc = loadChart({.reportTitle = "Título", .elements = elements});
        QCOMPARE(doc.reportTitle, QStringLiteral("Título"));
        QCOMPARE(doc.elements.size(), size_t(4));
        // The text is cut at each line feed without trimming, so the empty line and the line of
        // three blanks both survive.
        QCOMPARE(doc.elements[0].lines,
                 QStringList({QStringLiteral("  Bondad"), QString(), QStringLiteral("   ")}));
        QCOMPARE(doc.elements[1].caption, QStringLiteral(" Ascension."));
        // Element 2 gives no angle, so 45 is the default; element 3 shows that a given angle
        // replaces it.
        QCOMPARE(doc.elements[1].angle, 45);
        QCOMPARE(doc.elements[2].angle, -50);
        QCOMPARE(doc.elements[3].brush, QColor(166, 202, 240));
        QCOMPARE(doc.elements[3].penWidth, 6);
        QCOMPARE(doc.elements[3].penStyle, LineStyle::DashDotDot);
    }
};

QTEST_MAIN(TestChartModel)
#include "tst_chartmodel.moc"
