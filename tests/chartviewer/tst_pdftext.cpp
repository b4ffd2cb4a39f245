// What an exported PDF says: every word drawn on a page must come back letter
// for letter from its text layer, so that a PDF reader finds and copies it.
// A substitute font whose shaping swaps letters for forms its character map
// does not name (ligatures, contextual forms) loses them there.

#include "charts/firstchart.h"
#include "charts/secondchart.h"
#include "common/designfonts.h"
#include "pdftext.h"
#include "report/pageproducer.h"
#include "report/reportprinter.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace gorvenne;
using namespace report;
using namespace gorvenne::testing;

namespace {

const ChartDesign &designOf(const QByteArray &name)
{
    return name == "first" ? firstChartDesign() : secondChartDesign();
}

// Every distinct line of text both charts draw.
QStringList chartLines()
{
    QStringList lines;
    QSet<QString> seen;
    for (const ChartDesign *design : {&firstChartDesign(), &secondChartDesign()}) {
        const ChartDocument doc = loadChart(*design);
        for (const ChartElement &e : doc.elements) {
            const QStringList texts =
                e.kind == ElementKind::Memo ? e.lines : QStringList{e.caption};
            for (const QString &text : texts) {
                const QString line = text.simplified();
                if (!line.isEmpty() && !seen.contains(line)) {
                    seen.insert(line);
                    lines << line;
                }
            }
        }
    }
    return lines;
}

// The lines one under the other in one font, as a page at 96 dpi.
PageRecord specimen(const PageFont &font, const QStringList &lines)
{
    PageRecord record;
    record.title = font.family;
    record.dotsPerInch = 96;
    const int pitch = 2 * font.pointSize;
    record.size = QSize(1600, 40 + pitch * int(lines.size()));
    record.paperWidthTenths = qRound(record.size.width() * 254.0 / 96);
    record.paperLengthTenths = qRound(record.size.height() * 254.0 / 96);
    record.complete = true;
    for (int i = 0; i < lines.size(); ++i) {
        PageOp op;
        op.kind = PageOpKind::Text;
        op.origin = QPointF(20, 20 + i * pitch);
        op.ascent = font.pointSize * 1.2;
        op.colour = Qt::black;
        op.font = font;
        op.text = lines[i];
        record.ops.push_back(op);
    }
    return record;
}

QStringList nonEmptyLines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            lines << simple;
    }
    return lines;
}

} // namespace

class TestPdfText : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() { common::installFontSubstitutes(); }

    void exportedChartReadsAsDrawn_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("caption"); // the chart's caption, drawn in "Forte"
        QTest::newRow("first") << QByteArray("first") << "Existencialidad del Gorvenne.";
        QTest::newRow("second") << QByteArray("second")
                                << "Existencialidad de la Posibilidadad del Ser Humano.";
    }
    void exportedChartReadsAsDrawn()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, caption);
        const ChartDocument doc = loadChart(designOf(name));
        const PageRecord page = producePage(doc, 96).record;
        const QString pdf = m_dir.filePath(QString::fromLatin1(name + ".pdf"));
        QVERIFY(exportPdf(page, pdf));
        const QString text = pdfText(pdf);
        QVERIFY(!text.isEmpty());
        const QString expected = recordLetters(page);
        const QString actual = sortedLetters(text);
        QVERIFY2(actual == expected, qPrintable(letterDifference(expected, actual)));
        // Straight lines read whole, in their order.
        const QString flat = text.simplified();
        for (const PageOp &op : page.ops) {
            if (op.kind == PageOpKind::Text && op.angle == 0)
                QVERIFY2(flat.contains(op.text.simplified()), qPrintable(op.text));
        }
        QVERIFY2(flat.contains(caption), qPrintable(flat.left(400)));
    }

    void everySubstituteReadsAsDrawn_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("style");
        int count = 0;
        const common::FontSubstitute *table = common::fontSubstitutes(&count);
        for (int i = 0; i < count; ++i) {
            const QString family = QString::fromLatin1(table[i].designFamily);
            for (int style : {0, 1, 2, 3, 5}) {
                const QByteArray row = family.toUtf8() + " style " + QByteArray::number(style);
                QTest::newRow(row.constData()) << family << style;
            }
        }
    }
    void everySubstituteReadsAsDrawn()
    {
        QFETCH(QString, family);
        QFETCH(int, style);
        const QStringList lines = chartLines();
        const PageFont font{family, 20, (style & 1) != 0, (style & 2) != 0, (style & 4) != 0};
        const PageRecord page = specimen(font, lines);
        const QString pdf = m_dir.filePath(QStringLiteral("specimen.pdf"));
        QVERIFY(exportPdf(page, pdf));
        const QStringList read = nonEmptyLines(pdfText(pdf));
        QCOMPARE(read.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(read[i], lines[i]);
    }
};

QTEST_MAIN(TestPdfText)
#include "tst_pdftext.moc"
