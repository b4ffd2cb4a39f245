/*
 * Runs a fixture chart through production and checks both results: the page record with its
 * layout, and the pixels painted from that record. initTestCase produces the page at 96 dpi and
 * paints it once; the tests after it only read m_page and m_image and must leave them unchanged
 * for the next. Tests that need another resolution, another chart or an early stop produce a page
 * of their own. Layout boxes are relative to the band, while the record's operations and the image
 * count from the paper's corner, so bandOrigin is added to pass from one to the other.
 */
#include "common/designfonts.h"
#include "fixturechart.h"
#include "report/pageproducer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtTest>

using namespace report;
using namespace report::testing;

namespace {

// Finds an element by its number, not by its place in the list. The reference points into
// page.layout, so the page must outlive it; an unknown number ends the whole run through qFatal,
// which does not return.
const ElementLayout &layoutOf(const ProducedPage &page, int number)
{
    for (const ElementLayout &l : page.layout) {
        if (l.number == number)
            return l;
    }
    qFatal("no element %d", number);
}

QImage render(const PageRecord &record)
{
    QImage image(record.size, QImage::Format_RGB32);
    // 3780 dots per metre are 96.01 per inch, which logicalDpiY rounds to the 96 that the page was
    // produced for.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // A new QImage holds undefined pixels, and the tests expect exact white around the elements.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, record, image.logicalDpiY());
    return image;
}

QImage surface96()
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

QFontMetrics metrics(const char *family, int points)
{
    // Measuring against an image with a set resolution keeps the screen's own dpi out of the
    // expected sizes. The surface is built once and shared by later calls.
    static const QImage surface = surface96();
    return QFontMetrics(pageFont(PageFont{QString::fromLatin1(family), points}, 96, 96), &surface);
}

int textHeight(const QFontMetrics &fm, const char *text)
{
    return fm.size(Qt::TextSingleLine, QString::fromLatin1(text)).height();
}

// A band-relative point of the fixture on the page image.
QPoint at(int x, int y)
{
    return QPoint(bandOrigin + x, bandOrigin + y);
}

bool isRed(QRgb c)
{
    // The limits are loose so that smoothed glyph edges count: red blended with white to (255,
    // 100, 100) passes. White, cream and lime all fail on their green.
    return qRed(c) > 160 && qGreen(c) < 120 && qBlue(c) < 120;
}

} // namespace

class TestPageProducer : public QObject
{
    Q_OBJECT

    ProducedPage m_page;
    QImage m_image;

private slots:
    void initTestCase()
    {
        // Comes before production, because text is measured there and the expected sizes depend on
        // the fonts.
        common::installFontSubstitutes();
        m_page = producePage(loadChart(paintingFixture()), 96);
        m_image = render(m_page.record);
    }

    void onePageOnThePaper()
    {
        const PageRecord &r = m_page.record;
        QVERIFY(r.complete);
        // Paper sizes are in tenths of a millimetre: 3797 * 96 / 254 = 1435.09 and 5797 * 96 / 254
        // = 2190.99.
        QCOMPARE(r.size, QSize(1435, 2191));
        QCOMPARE(r.paperWidthTenths, 3797);
        QCOMPARE(r.paperLengthTenths, 5797);
        // The band's white fill comes first, at the margins, band-sized although
        // it runs past the paper's foot.
        QCOMPARE(r.ops.front().kind, PageOpKind::Fill);
        QCOMPARE(r.ops.front().rect, QRect(38, 38, 1359, 2268));
        QCOMPARE(r.ops.front().colour, QColor(Qt::white));
        QCOMPARE(m_page.layout.size(), size_t(9));
    }

    void fontsGiveTheDesignedLinePitches()
    {
        // "Arial Unicode MS" 9 must have a 16-unit pitch at 96 dpi, or the
        // charts' memos show more or fewer lines than designed.
        QCOMPARE(layoutOf(m_page, 5).linePitch, 16);
        QCOMPARE(textHeight(metrics("Arial", 10), "W"), 15);
    }

    void lineLimit_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<int>("total");
        QTest::newRow("14 + 3 empty in 213: 13") << 5 << 13 << 17;
        QTest::newRow("23 in 375: all") << 9 << 23 << 23;
    }
    void lineLimit()
    {
        QFETCH(int, number);
        QFETCH(int, drawn);
        QFETCH(int, total);
        const ElementLayout &l = layoutOf(m_page, number);
        // lineCount includes the empty lines, so the memo of 14 written lines reports 17, while
        // linesDrawn stops where the box ends.
        QCOMPARE(l.lineCount, total);
        QCOMPARE(l.linesDrawn, drawn);
        // The record holds exactly the drawn lines' texts; the 14th is not there.
        bool hasLast = false;
        for (const PageOp &op : m_page.record.ops)
            hasLast = hasLast || op.text == QStringLiteral("Ejercitar y Ejercicio.");
        QVERIFY(!hasLast);
    }

    void spacesCountInWidths()
    {
        const QFontMetrics fm = metrics("Arial", 10);
        const ElementLayout &l = layoutOf(m_page, 7);
        const int lead = fm.horizontalAdvance(QStringLiteral("  lead"));
        const int trail = fm.horizontalAdvance(QStringLiteral("trail  "));
        QCOMPARE(l.box.width(), std::max(lead, trail));
        QVERIFY(l.box.width() > fm.horizontalAdvance(QStringLiteral("trail")));
        // The leading spaces shift the visible text to the right.
        for (const PageOp &op : m_page.record.ops) {
            // The spaces stay in the operation's text, so the origin is not moved for them and
            // remains at band position 10.
            if (op.text == QStringLiteral("  lead"))
                QCOMPARE(op.origin.x(), double(at(10, 0).x()));
        }
    }

    void heightIsRaisedToTheText_data()
    {
        QTest::addColumn<int>("kind"); // ElementKind
        QTest::addColumn<int>("storedHeight");
        QTest::addColumn<QString>("probe");
        QTest::newRow("label raised to Wp + 1") << int(ElementKind::Label) << 5 << "Wp";
        QTest::newRow("memo raised to W + 1") << int(ElementKind::Memo) << 5 << "W";
        QTest::newRow("tall label kept") << int(ElementKind::Label) << 100 << "";
    }
    void heightIsRaisedToTheText()
    {
        QFETCH(int, kind);
        QFETCH(int, storedHeight);
        QFETCH(QString, probe);
        const ElementDesign e[] = {{.number = 1,
                                    .kind = ElementKind(kind),
                                    .left = 0,
                                    .top = 0,
                                    .width = 10,
                                    .height = storedHeight,
                                    .fontFamily = "Arial Unicode MS",
                                    .fontSize = 15,
                                    .text = "Verdad"}};
        const ProducedPage page = producePage(loadChart({.reportTitle = "", .elements = e}), 96);
        const QFontMetrics fm = metrics("Arial Unicode MS", 15);
        // An empty probe marks the row whose stored height of 100 is already enough and must stay.
        // A stored height of 5 is too low for 15-point text and grows to the probe's height plus
        // one.
        const int expected =
            probe.isEmpty() ? storedHeight : fm.size(Qt::TextSingleLine, probe).height() + 1;
        QCOMPARE(page.layout[0].box.height(), expected);
    }

    void angledBoxUsesMeasuredText()
    {
        const QFontMetrics fm = metrics("Arial", 10);
        const ElementLayout &l = layoutOf(m_page, 6);
        // At 90 degrees the box is the text's height wide and its width tall.
        QCOMPARE(l.box.width(), textHeight(fm, "W"));
        QCOMPARE(l.box.height(), fm.horizontalAdvance(QStringLiteral("BienCriado.")));
        QCOMPARE(l.box.topLeft(), QPoint(260, 100));
    }

    void widePenIsSixUnits()
    {
        // Rectangle 1: the outline lies inside the box, 6 units thick.
        const int y = at(0, 40).y();
        // The box starts at 10, so columns 10 to 15 are black; 16 already shows the fill and 9 the
        // paper. The exact comparison holds only while no edge is smoothed into its neighbour.
        for (int x = 10; x < 16; ++x)
            QCOMPARE(m_image.pixel(at(x, 0).x(), y), qRgb(0, 0, 0));
        QCOMPARE(m_image.pixel(at(16, 0).x(), y), qRgb(255, 251, 240));
        QCOMPARE(m_image.pixel(at(9, 0).x(), y), qRgb(255, 255, 255));
        // Right and bottom edges are left + width and top + height.
        QCOMPARE(m_image.pixel(at(109, 40)), qRgb(0, 0, 0));
        QCOMPARE(m_image.pixel(at(110, 40)), qRgb(255, 255, 255));
        QCOMPARE(m_image.pixel(at(60, 69)), qRgb(0, 0, 0));
        QCOMPARE(m_image.pixel(at(60, 70)), qRgb(255, 255, 255));
    }

    void thinOutlineIsDashDotDot()
    {
        // Along rectangle 2's top edge: a dash, then two dots, over and over.
        QList<int> runs;
        int run = 0;
        // Collects the lengths of the dark runs. A run is stored when a light pixel ends it, so
        // one still open at x = 228 is left out, as it may be cut short.
        for (int x = 131; x < 229; ++x) {
            if (qGray(m_image.pixel(at(x, 10))) < 128) {
                ++run;
            } else if (run) {
                runs << run;
                run = 0;
            }
        }
        QVERIFY2(runs.size() >= 9, qPrintable(QString::number(runs.size())));
        int dashes = 0;
        // Looks at three runs at a time, so the loop stops two short of the end. Runs of 4 1 1 4 1
        // 1 4 1 1 would give dashes at 0, 3 and 6, just the three required below.
        for (int i = 0; i + 2 < runs.size(); ++i) {
            if (runs[i] > 1) {
                ++dashes;
                QCOMPARE(runs[i + 1], 1);
                QCOMPARE(runs[i + 2], 1);
            }
        }
        QVERIFY(dashes >= 3);
    }

    void laterBackgroundsCoverEarlierElements()
    {
        const QRect label3 = layoutOf(m_page, 3).box.translated(bandOrigin, bandOrigin);
        const QRect label4 = layoutOf(m_page, 4).box.translated(bandOrigin, bandOrigin);
        // Without an overlap the count of red pixels inside label 4 would be zero whatever the
        // painting order.
        QVERIFY(label3.intersects(label4));
        int redOutside = 0;
        int redInside = 0;
        for (int y = label3.top(); y <= label3.bottom(); ++y) {
            for (int x = label3.left(); x <= label3.right(); ++x) {
                const bool inside = label4.contains(x, y);
                if (isRed(m_image.pixel(x, y)))
                    ++(inside ? redInside : redOutside);
            }
        }
        QVERIFY(redOutside > 20); // label 3's text is there...
        QCOMPARE(redInside, 0);   // ...but none shows through label 4's lime box
        // Label 3's white box hides the cream fill of rectangle 1 beneath it.
        QCOMPARE(m_image.pixel(label3.right(), label3.bottom()), qRgb(255, 255, 255));
        QCOMPARE(m_image.pixel(label4.right(), label4.bottom()), qRgb(0, 255, 0));
    }

    void circleIsInscribed()
    {
        const QRect box = layoutOf(m_page, 8).box.translated(bandOrigin, bandOrigin);
        QCOMPARE(box.size(), QSize(105, 68));
        // The corners stay clear, the middle of each side is on the outline.
        QCOMPARE(m_image.pixel(box.topLeft() + QPoint(2, 2)), qRgb(255, 255, 255));
        QVERIFY(qGray(m_image.pixel(box.center().x(), box.top())) < 128);
        QVERIFY(qGray(m_image.pixel(box.left(), box.center().y())) < 128);
    }

    void printerResolutionScalesPositionsNotPens()
    {
        const ProducedPage page = producePage(loadChart(paintingFixture()), 600);
        QCOMPARE(page.record.size, QSize(8969, 13694));
        QCOMPARE(page.record.ops.front().rect.topLeft(), QPoint(236, 236));
        const PageOp *wide = nullptr;
        for (const PageOp &op : page.record.ops) {
            // Keeps the first rectangle only, which is the one with the wide pen.
            if (op.kind == PageOpKind::Rectangle && !wide)
                wide = &op;
        }
        QVERIFY(wide);
        QCOMPARE(wide->penWidth, 6);
        // The box of 100 by 60 scales by 600 / 96 = 6.25 to 625 by 375, while the pen above stays
        // at 6.
        QCOMPARE(wide->rect, QRect(236 + 63, 236 + 63, 625, 375));
        // The 600-dpi line pitch follows the font on that surface.
        QCOMPARE(layoutOf(page, 5).linesDrawn, 13);
    }

    void productionCanStop()
    {
        int steps = 0;
        // The callback returns true twice and false on its third call. The elements laid out by
        // then stay in the result, and complete shows that the page is partial.
        const ProducedPage page =
            producePage(loadChart(paintingFixture()), 96, [&](int) { return ++steps < 3; });
        QCOMPARE(steps, 3);
        QVERIFY(!page.record.complete);
        QCOMPARE(page.layout.size(), size_t(3));
    }
};

QTEST_MAIN(TestPageProducer)
#include "tst_pageproducer.moc"
