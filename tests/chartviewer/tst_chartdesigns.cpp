// The two chart designs as data: what every element list must satisfy before
// anything is drawn from it.

#include "charts/chartdesign.h"
#include "charts/firstchart.h"
#include "charts/secondchart.h"

#include <map>
#include <QRect>
#include <QtTest>

using namespace gorvenne;

namespace {

// Lowest row any element may reach: below it the band runs off the paper.
constexpr int LowestRow = 2106;

// Every name other than "first" gives the second chart, so a misspelt row name would test the
// second design without complaint.
const ChartDesign &designNamed(const QByteArray &name)
{
    return name == "first" ? firstChartDesign() : secondChartDesign();
}

// The box exactly as the design stores it, before any text is measured. QRect takes its bottom as
// top + height - 1, so boxes that only touch do not intersect.
QRect storedBox(const ElementDesign &e)
{
    return QRect(e.left, e.top, e.width, e.height);
}

// The tests that share these rows fetch the column as "chart"; QFETCH looks it up by that name, so
// both must change together.
void addCharts()
{
    QTest::addColumn<QByteArray>("chart");
    QTest::newRow("first") << QByteArray("first");
    QTest::newRow("second") << QByteArray("second");
}

} // namespace

class TestChartDesigns : public QObject
{
    Q_OBJECT

private slots:
    void countsTitleAndNumbering_data()
    {
        QTest::addColumn<QByteArray>("chart");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("labels");
        QTest::addColumn<int>("angled");
        QTest::addColumn<int>("memos");
        QTest::addColumn<int>("shapes");
        QTest::newRow("first") << QByteArray("first")
                               << QStringLiteral("El Oraculo del Azar y del Destino, La Dualidad, "
                                                 "El Espejo Magico, El Plano Espiritual...")
                               << 50 << 82 << 38 << 6;
        QTest::newRow("second") << QByteArray("second")
                                << QStringLiteral(
                                       "Probar el Probabilismo de la Mortalidad e Inmortalidad...")
                                << 40 << 59 << 8 << 7;
    }
    void countsTitleAndNumbering()
    {
        QFETCH(QByteArray, chart);
        QFETCH(QString, title);
        QFETCH(int, labels);
        QFETCH(int, angled);
        QFETCH(int, memos);
        QFETCH(int, shapes);
        const ChartDesign &design = designNamed(chart);
        QCOMPARE(QString::fromUtf8(design.reportTitle), title);

        std::map<ElementKind, int> counts;
        // Numbers must run 1, 2, 3 and so on in list order, without gaps or repeats.
        int expectedNumber = 1;
        for (const ElementDesign &e : design.elements) {
            QCOMPARE(e.number, expectedNumber++);
            ++counts[e.kind];
        }
        // A kind that never occurred reads as 0 here, because operator[] on the map creates a zero
        // entry.
        QCOMPARE(counts[ElementKind::Label], labels);
        QCOMPARE(counts[ElementKind::AngledLabel], angled);
        QCOMPARE(counts[ElementKind::Memo], memos);
        QCOMPARE(counts[ElementKind::Shape], shapes);
        // The total catches an element of some further kind, which the four separate counts would
        // let through. The first chart comes to 50 + 82 + 38 + 6 = 176.
        QCOMPARE(int(design.elements.size()), labels + angled + memos + shapes);
    }

    // A frame fill drawn after a text would hide it.
    void everyTextDrawnAfterTheShapesBeneathIt_data() { addCharts(); }
    void everyTextDrawnAfterTheShapesBeneathIt()
    {
        QFETCH(QByteArray, chart);
        const auto elements = designNamed(chart).elements;
        for (const ElementDesign &text : elements) {
            if (text.kind == ElementKind::Shape)
                continue;
            // A higher number is drawn later. A text numbered 5 may lie over shape 3, but an
            // overlapping shape 7 would fail the test. Shapes are compared with texts only, not
            // with each other.
            for (const ElementDesign &shape : elements) {
                if (shape.kind == ElementKind::Shape &&
                    storedBox(shape).intersects(storedBox(text)) && shape.number > text.number)
                    QFAIL(qPrintable(QStringLiteral("text %1 is drawn before shape %2 beneath it")
                                         .arg(text.number)
                                         .arg(shape.number)));
            }
        }
    }

    void nothingBelowTheLowestRow_data() { addCharts(); }
    void nothingBelowTheLowestRow()
    {
        QFETCH(QByteArray, chart);
        int lowest = 0;
        for (const ElementDesign &e : designNamed(chart).elements) {
            QVERIFY2(e.top + e.height <= LowestRow, qPrintable(QString::number(e.number)));
            lowest = std::max(lowest, e.top + e.height);
        }
        // The deepest element must reach past row 1053, so an empty list or one whose boxes
        // collapsed to zero cannot pass the loop above unnoticed.
        QVERIFY(lowest > LowestRow / 2);
    }
};

QTEST_MAIN(TestChartDesigns)
#include "tst_chartdesigns.moc"
