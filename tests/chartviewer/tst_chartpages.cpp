// Both charts produced at the screen's 96 dpi with the program's font
// substitutes: the consequences their designs are built on, and a guard
// against pages that change unnoticed. The rendered pages are written to
// <build>/chart-pages/ for a look.

#include "charts/firstchart.h"
#include "charts/secondchart.h"
#include "common/designfonts.h"
#include "report/pagegeometry.h"
#include "report/pageproducer.h"

#include <functional>
#include <map>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <QTextStream>
#include <QtTest>

using namespace gorvenne;
using namespace report;

namespace {

// The images below are set to 3780 dots per metre for the same resolution: 96 / 0.0254 is 3779.5,
// rounded up.
constexpr int Dpi = 96;
constexpr int LowestRow = 2106; // band-relative: below it the band runs off the paper

// One chart carried through every stage: the loaded document, the page produced from it and the
// painted image. Layout boxes are relative to the band while drawing operations and pixels are
// relative to the page, so bandOrigin must be added before the two are compared.
struct Chart
{
    ChartDocument document;
    ProducedPage page;
    QImage image;
    QPoint bandOrigin; // the band's top-left corner on the image
};

using Check = std::function<void(const Chart &)>;

// Declared ahead of its definition because runCheck, inside the class, already calls it.
const Chart &chart(const QByteArray &name);

// Element numbers start at 1, so element 111 sits at index 110. A layout out of order stops the
// whole program, since every later check would be reading some other element's box.
const ElementLayout &layoutOf(const Chart &c, int number)
{
    const ElementLayout &l = c.page.layout.at(size_t(number - 1));
    if (l.number != number)
        qFatal("layout out of order at %d", number);
    return l;
}

// Relies on the document's elements being numbered in order, which elementsByKind verifies;
// nothing is checked here except the index range, by at().
const ChartElement &elementOf(const Chart &c, int number)
{
    return c.document.elements.at(size_t(number - 1));
}

// The element's drawn box on the page image.
QRect pageBox(const Chart &c, int number)
{
    return layoutOf(c, number).box.translated(c.bandOrigin);
}

// Finds the first text operation whose text matches exactly, spaces included, or returns null. The
// pointer leads into the chart's own record and is valid only as long as that chart. If a text
// occurs twice on the page, only its first drawing is seen.
const PageOp *textOp(const Chart &c, const QString &text)
{
    for (const PageOp &op : c.page.record.ops) {
        if (op.kind == PageOpKind::Text && op.text == text)
            return &op;
    }
    return nullptr;
}

// How one element lays out on its own, optionally changed first.
ElementLayout layoutAlone(ChartElement e, const std::function<void(ChartElement &)> &change = {})
{
    if (change)
        change(e);
    // The copy becomes the only element of a fresh document, so it takes number 1 and its layout
    // is read from index 0. The chart's own element stays unchanged.
    e.number = 1;
    ChartDocument doc;
    doc.elements.push_back(e);
    return producePage(doc, Dpi).layout.at(0);
}

QFontMetrics metricsOf(const ChartElement &e)
{
    // Fonts given in points are measured for a paint device. This one-pixel image has the page
    // image's resolution, so the widths do not depend on the screen the test runs on. It is built
    // once and reused.
    static QImage surface = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    const PageFont font{e.font.family, e.font.pointSize, e.font.bold, e.font.italic,
                        e.font.underline};
    return QFontMetrics(pageFont(font, Dpi, Dpi), &surface);
}

// Columns of the element's visible box (rows top..bottom) holding any pixel
// that is not its background: where its text has ink.
QList<int> inkColumns(const Chart &c, int number, int top, int bottom)
{
    // The box is in page coordinates, and so are the rows passed in and the columns returned.
    // Columns come out in ascending order, so first() and last() are the left and right edges of
    // the ink.
    const QRect box = pageBox(c, number);
    const QRgb background = elementOf(c, number).background.rgb();
    QList<int> columns;
    for (int x = box.left(); x <= box.right(); ++x) {
        // The given rows are clipped to the box, so a caller may pass a wider range. One differing
        // pixel is enough for a column, which includes the softened edge of a glyph.
        for (int y = std::max(top, box.top()); y <= std::min(bottom, box.bottom()); ++y) {
            if (c.image.pixel(x, y) != background) {
                columns << x;
                break;
            }
        }
    }
    return columns;
}

// A negative angle must draw exactly like the angle plus a full turn.
void drawsAsPositiveAngle(const Chart &c, int number, int negative)
{
    // For -50 the element is laid out alone twice, at -50 and at 310, and both boxes must be
    // equal. The box on the real page must then have that same size, which ties the isolated
    // layouts to what is drawn.
    const ChartElement &e = elementOf(c, number);
    QCOMPARE(e.angle, negative);
    const ElementLayout asGiven = layoutAlone(e);
    const ElementLayout turned = layoutAlone(e, [&](ChartElement &t) { t.angle = negative + 360; });
    QCOMPARE(asGiven.box, turned.box);
    const QRect box = pageBox(c, number);
    QCOMPARE(box.size(), asGiven.box.size());
    // The text starts on the box's top edge and runs down to the right.
    const PageOp *op = textOp(c, e.caption);
    QVERIFY(op);
    QCOMPARE(op->origin.y(), double(box.top()));
    QVERIFY(op->origin.x() > box.left());
    // Accepts the operation's angle in either form: -50 gives (-50 + 360) % 360 = 310, and 310
    // gives 670 % 360 = 310.
    QCOMPARE((op->angle + 360) % 360, negative + 360);
}

void drawnAtDefaultAngle(const Chart &c, int number)
{
    // The element's angle must equal DefaultAngle, while the drawing operation must carry a plain
    // 45.
    const ChartElement &e = elementOf(c, number);
    QCOMPARE(e.angle, DefaultAngle);
    const PageOp *op = textOp(c, e.caption);
    QVERIFY(op);
    QCOMPARE(op->angle, 45);
    const QRect box = pageBox(c, number);
    // At 45 degrees a text of width w and height h spans (w + h) / √2 both ways, so 100 by 16
    // gives about 82 by 82.
    QCOMPARE(box.width(), box.height()); // a square at 45 degrees
    QCOMPARE(op->origin.x(), double(box.left()));
}

// Checks the line figures of a memo and then each line's own operation. The total includes blank
// lines, and the first lines up to the drawn count must appear at steps of one pitch from the top
// of the box.
void linesDrawn(const Chart &c, int number, int drawn, int total, int pitch)
{
    const ElementLayout &l = layoutOf(c, number);
    QCOMPARE(l.linePitch, pitch);
    QCOMPARE(l.lineCount, total);
    QCOMPARE(l.linesDrawn, drawn);
    const QStringList &lines = elementOf(c, number).lines;
    for (int i = 0; i < lines.size(); ++i) {
        // A blank line is not looked up, but it keeps its index, so the text after it is still
        // expected one pitch further down.
        if (lines[i].trimmed().isEmpty())
            continue;
        const PageOp *op = textOp(c, lines[i]);
        // Works both ways: a line within the drawn count must have an operation and a line past it
        // must have none. The lookup covers the whole page, so a cut line whose text also stood in
        // another element would count as drawn.
        QVERIFY2(bool(op) == (i < drawn), qPrintable(lines[i]));
        if (op)
            QCOMPARE(op->origin.y(), double(pageBox(c, number).top() + i * pitch));
    }
}

// Later boxes lie over the earlier element's box.
void covers(const Chart &c, std::initializer_list<int> later, int earlier)
{
    const QRect under = pageBox(c, earlier);
    for (int number : later) {
        // Overlap alone does not say which box is on top; the higher number does, because elements
        // are drawn in numeric order.
        QVERIFY(number > earlier);
        QVERIFY2(pageBox(c, number).intersects(under), qPrintable(QString::number(number)));
    }
}

// Leading and trailing spaces count in the box: it is wider than the same
// element's box with its text trimmed.
void spacesWiden(const Chart &c, int number)
{
    const ChartElement &e = elementOf(c, number);
    const ElementLayout spaced = layoutAlone(e);
    // Caption and lines are both trimmed, so the same comparison serves labels and memos.
    const ElementLayout bare = layoutAlone(e, [](ChartElement &t) {
        t.caption = t.caption.trimmed();
        for (QString &line : t.lines)
            line = line.trimmed();
    });
    // The element laid out alone must match its size on the page; otherwise the width comparison
    // below would say nothing about the real page.
    QCOMPARE(layoutOf(c, number).box.size(), spaced.box.size());
    QVERIFY2(spaced.box.width() > bare.box.width(),
             qPrintable(QStringLiteral("%1 vs %2").arg(spaced.box.width()).arg(bare.box.width())));
}

// Taking the lambda as a Check converts it before it reaches the row. Streamed in directly, it
// would have its own closure type and not fit the column.
void addRow(const char *name, const Check &check)
{
    QTest::newRow(name) << check;
}

} // namespace

// The macro has to stand outside any namespace and ahead of the first addColumn or QFETCH that
// uses Check.
Q_DECLARE_METATYPE(Check)

class TestChartPages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every other slot, so the font substitutes are in place when chart()
    // first produces the pages.
    void initTestCase();

    void elementsByKind_data();
    void elementsByKind();
    void onePageOfEveryElement_data();
    void onePageOfEveryElement();
    void textsDrawnOverTheFrame_data();
    void textsDrawnOverTheFrame();

    void firstChart_data();
    void firstChart() { runCheck("first"); }
    void secondChart_data();
    void secondChart() { runCheck("second"); }

    void printKeepsEveryLine_data();
    void printKeepsEveryLine();

    void boxesAsExpected_data();
    void boxesAsExpected();
    void pageShowsEveryBox_data();
    void pageShowsEveryBox();

private:
    // Runs the check stored in the current row. A failing QVERIFY or QCOMPARE returns only from
    // the function it stands in, so a row's lambda goes on to its next statement after a helper
    // has failed.
    void runCheck(const QByteArray &name)
    {
        QFETCH(Check, check);
        check(chart(name));
    }
};

namespace {

Chart produceChart(const ChartDesign &design)
{
    Chart c;
    c.document = loadChart(design);
    c.page = producePage(c.document, Dpi);
    // The band starts where the page margins end. Converting them at the same resolution as the
    // page lets layout boxes line up with the operations and pixels.
    c.bandOrigin = QPoint(tenthsToDevice(c.document.page.leftMargin, Dpi),
                          tenthsToDevice(c.document.page.topMargin, Dpi));
    // The image's resolution must agree with Dpi, because point-sized fonts take their pixel size
    // from the device they are painted on.
    c.image = QImage(c.page.record.size, QImage::Format_RGB32);
    c.image.setDotsPerMeterX(3780);
    c.image.setDotsPerMeterY(3780);
    // A new QImage has undefined pixels. The white also serves as the bare paper that the ellipse
    // check looks for.
    c.image.fill(Qt::white);
    QPainter painter(&c.image);
    paintPage(painter, c.page.record, Dpi);
    return c;
}

// Both charts are produced on the first call, whichever name is asked for, and kept for the rest
// of the run, so references and operation pointers stay valid between tests. Any name other than
// "first" gives the second chart.
const Chart &chart(const QByteArray &name)
{
    static const Chart first = produceChart(firstChartDesign());
    static const Chart second = produceChart(secondChartDesign());
    return name == "first" ? first : second;
}

void addCharts()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("first") << QByteArray("first");
    QTest::newRow("second") << QByteArray("second");
}

QString outputDir()
{
    return QStringLiteral(QF_BINARY_DIR "/chart-pages");
}

// One line per element: number, kind, drawn box (band-relative), lines drawn.
QString boxesText(const Chart &c)
{
    QString text;
    QTextStream out(&text);
    // The leading # makes boxesAsExpected skip this line when the file serves as its reference.
    // That test also expects exactly seven fields parted by single spaces, so a change of format
    // must be made in both places.
    out << "# number kind(0 label, 1 angled, 2 memo, 3 shape) left top width height "
           "lines-drawn; band-relative units at 96 dpi\n";
    for (const ElementLayout &l : c.page.layout)
        out << l.number << ' ' << int(l.kind) << ' ' << l.box.x() << ' ' << l.box.y() << ' '
            << l.box.width() << ' ' << l.box.height() << ' ' << l.linesDrawn << '\n';
    return text;
}

} // namespace

void TestChartPages::initTestCase()
{
    // Must come before the first chart() call: the pages are produced once and kept, so fonts
    // installed later would not change them.
    common::installFontSubstitutes();
    QVERIFY(QDir().mkpath(outputDir()));
    for (const char *name : {"first", "second"}) {
        const Chart &c = chart(name);
        const QString base = outputDir() + QLatin1Char('/') + QLatin1String(name);
        // Image and box list are written before any comparison runs, so they are there to look at
        // when a later test fails.
        QVERIFY(c.image.save(base + QStringLiteral(".png")));
        QFile boxes(base + QStringLiteral("-boxes.txt"));
        QVERIFY(boxes.open(QIODevice::WriteOnly | QIODevice::Truncate));
        boxes.write(boxesText(c).toUtf8());
    }
}

void TestChartPages::elementsByKind_data()
{
    QTest::addColumn<QByteArray>("name");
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

// Checks the document that loadChart returns rather than the design itself: loading must keep the
// title, the order, the numbering and the count of each kind.
void TestChartPages::elementsByKind()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, title);
    QFETCH(int, labels);
    QFETCH(int, angled);
    QFETCH(int, memos);
    QFETCH(int, shapes);
    const ChartDocument &doc = chart(name).document;
    QCOMPARE(doc.reportTitle, title);
    std::map<ElementKind, int> counts;
    int number = 0;
    for (const ChartElement &e : doc.elements) {
        QCOMPARE(e.number, ++number);
        ++counts[e.kind];
    }
    QCOMPARE(counts[ElementKind::Label], labels);
    QCOMPARE(counts[ElementKind::AngledLabel], angled);
    QCOMPARE(counts[ElementKind::Memo], memos);
    QCOMPARE(counts[ElementKind::Shape], shapes);
    QCOMPARE(int(doc.elements.size()), labels + angled + memos + shapes);
}

void TestChartPages::onePageOfEveryElement_data()
{
    addCharts();
}

void TestChartPages::onePageOfEveryElement()
{
    QFETCH(QByteArray, name);
    const Chart &c = chart(name);
    QVERIFY(c.page.record.complete);
    // Every element must have a layout, and the loop then proves that they come in number order,
    // which layoutOf and boxesAsExpected depend on.
    QCOMPARE(c.page.layout.size(), c.document.elements.size());
    int number = 0;
    for (const ElementLayout &l : c.page.layout) {
        QCOMPARE(l.number, ++number);
        QVERIFY2(l.box.y() + l.box.height() <= LowestRow, qPrintable(QString::number(number)));
        // Both limits are relative to the band, so the boxes are used without adding bandOrigin.
        QVERIFY(l.box.x() + l.box.width() <= c.document.band.width);
    }
}

void TestChartPages::textsDrawnOverTheFrame_data()
{
    addCharts();
}

// A frame fill drawn after a text would hide it: every text's drawn box comes
// after each shape it overlaps.
void TestChartPages::textsDrawnOverTheFrame()
{
    QFETCH(QByteArray, name);
    const Chart &c = chart(name);
    // Uses the boxes as laid out, with the texts measured in the real fonts, so it also sees an
    // overlap that arises only from a text's measured size.
    for (const ElementLayout &text : c.page.layout) {
        if (text.kind == ElementKind::Shape)
            continue;
        for (const ElementLayout &shape : c.page.layout) {
            if (shape.kind == ElementKind::Shape && shape.box.intersects(text.box) &&
                shape.number > text.number)
                QFAIL(qPrintable(QStringLiteral("text %1 is drawn before shape %2 beneath it")
                                     .arg(text.number)
                                     .arg(shape.number)));
        }
    }
}

void TestChartPages::firstChart_data()
{
    QTest::addColumn<Check>("check");
    // The memo counts 17 lines and draws the first 13. At a pitch of 16 the thirteenth starts 12 *
    // 16 = 192 units below the top of the box.
    addRow("memo 111 draws 13 of its 14 text lines", [](const Chart &c) {
        linesDrawn(c, 111, 13, 17, 16);
        QVERIFY(!textOp(c, QStringLiteral("Ejercitar y Ejercicio.")));
    });
    // An overlap of two rows that ends on label 1's last row can only be its bottom two.
    addRow("label 2 covers the bottom two rows of label 1", [](const Chart &c) {
        const QRect overlap = pageBox(c, 1).intersected(pageBox(c, 2));
        QCOMPARE(overlap.height(), 2);
        QCOMPARE(overlap.bottom(), pageBox(c, 1).bottom());
    });
    addRow("memo 111 and angled label 138 cover parts of 105", [](const Chart &c) {
        covers(c, {111, 138}, 105);
    });
    addRow("166 at -50 draws as at 310", [](const Chart &c) { drawsAsPositiveAngle(c, 166, -50); });
    addRow("167 at -50 draws as at 310", [](const Chart &c) { drawsAsPositiveAngle(c, 167, -50); });
    addRow("memos 29 and 121: leading spaces count in the box", [](const Chart &c) {
        spacesWiden(c, 29);
        spacesWiden(c, 121);
    });
    addRow("memo 121's first line starts 30 spaces in", [](const Chart &c) {
        const ChartElement &e = elementOf(c, 121);
        // Measured in the memo's own font, since the width of a space depends on family, size and
        // style.
        const int spaces = metricsOf(e).horizontalAdvance(QString(30, QLatin1Char(' ')));
        const QRect box = pageBox(c, 121);
        // Rows of the first line below memo 154, which covers the box's top row.
        const QList<int> ink = inkColumns(c, 121, pageBox(c, 154).bottom() + 1,
                                          box.top() + layoutOf(c, 121).linePitch);
        QVERIFY(!ink.isEmpty());
        // One unit of slack allows for rounding and for a glyph that starts slightly left of its
        // origin.
        QVERIFY2(ink.first() >= box.left() + spaces - 1,
                 qPrintable(QStringLiteral("%1 < %2").arg(ink.first()).arg(box.left() + spaces)));
    });
    // The lookup compares whole strings, so a double space reduced to one would give null.
    addRow("double spaces in memos 43 and 73 are drawn", [](const Chart &c) {
        QVERIFY(textOp(c, QStringLiteral("Superstición,  Canivalismo, Sectas Satanicas, "
                                         "Antagonismo. ")));
        QVERIFY(textOp(c, QStringLiteral("Golpeadores, Aprovechados, Irrespetuosos, Chismosos, "
                                         "Ventajosos,  Etc.")));
    });
}

void TestChartPages::secondChart_data()
{
    QTest::addColumn<Check>("check");
    addRow("memo 23 draws all 23 lines", [](const Chart &c) { linesDrawn(c, 23, 23, 23, 16); });
    addRow("memo 40's three empty lines take three pitches", [](const Chart &c) {
        // The pitch is taken from the layout itself, so this row checks the spacing of the lines
        // and not a fixed pitch.
        const int pitch = layoutOf(c, 40).linePitch;
        linesDrawn(c, 40, 8, 8, pitch);
        const PageOp *before = textOp(c, QStringLiteral("       Enfermar."));
        const PageOp *after = textOp(c, QStringLiteral("     Don nadie."));
        QVERIFY(before && after);
        // Three empty lines between the two texts make four steps: at a pitch of 16 that would be
        // 64 units. Dropping the empty lines would leave a single step.
        QCOMPARE(after->origin.y() - before->origin.y(), 4.0 * pitch);
    });
    addRow("memo 81's spaces widen its sky-blue background", [](const Chart &c) {
        spacesWiden(c, 81);
        const ChartElement &e = elementOf(c, 81);
        QCOMPARE(e.background, QColor(166, 202, 240));
        const int spaces = metricsOf(e).horizontalAdvance(QStringLiteral("   "));
        const QRect box = pageBox(c, 81);
        // The whole height of the box is scanned, so the margins hold for the widest line of the
        // memo.
        const QList<int> ink = inkColumns(c, 81, box.top(), box.bottom());
        QVERIFY(!ink.isEmpty());
        // Three space widths of bare background on either side of the text.
        QVERIFY2(ink.first() >= box.left() + spaces - 1, qPrintable(QString::number(ink.first())));
        // Mirrors the left side: the last column of ink must leave three space widths free before
        // the right edge, again with one unit of slack.
        QVERIFY2(ink.last() <= box.right() - spaces + 1, qPrintable(QString::number(ink.last())));
    });
    addRow("memo 51's trailing space widens it", [](const Chart &c) { spacesWiden(c, 51); });
    addRow("angled labels without an angle at 45", [](const Chart &c) {
        for (int number : {91, 92, 93, 99, 105, 106, 112, 114})
            drawnAtDefaultAngle(c, number);
    });
    addRow("angled labels at -45 draw as at 315", [](const Chart &c) {
        for (int number : {94, 95, 97, 101, 103, 107, 109, 110, 111, 113})
            drawsAsPositiveAngle(c, number, -45);
    });
    addRow("angled labels at 1 degree are barely taller than a line", [](const Chart &c) {
        for (int number : {96, 100, 104, 108}) {
            const ChartElement &e = elementOf(c, number);
            QCOMPARE(e.angle, 1);
            const QFontMetrics fm = metricsOf(e);
            const QRect box = pageBox(c, number);
            // The extra height that the slope adds along the box: sin(1°) is about 0.0175, so a
            // box 100 wide rises by some 1.7 units.
            const int rise = rn(std::sin(qDegreesToRadians(1.0)) * box.width());
            QVERIFY2(box.height() >= fm.height() && box.height() <= fm.height() + rise + 1,
                     qPrintable(QStringLiteral("%1: %2").arg(number).arg(box.height())));
            QVERIFY(box.width() >= fm.horizontalAdvance(e.caption));
        }
    });
    addRow("\" Ascension.\" keeps its leading space", [](const Chart &c) {
        QVERIFY(textOp(c, QStringLiteral(" Ascension.")));
        spacesWiden(c, 111);
    });
    addRow("the ellipse is 105 by 68 and not a circle", [](const Chart &c) {
        const QRect box = pageBox(c, 50);
        QCOMPARE(box.size(), QSize(105, 68));
        // Three units in from the corner lies outside an ellipse of this size, so the paper shows
        // there; a filled rectangle would fail. The middles of the top and left edges must be
        // dark, because the outline touches the box at those points.
        QCOMPARE(c.image.pixel(box.topLeft() + QPoint(3, 3)), qRgb(255, 255, 255));
        QVERIFY(qGray(c.image.pixel(box.center().x(), box.top())) < 128);
        QVERIFY(qGray(c.image.pixel(box.left(), box.center().y())) < 128);
    });
    addRow("the bars' outlines are 6 units wide", [](const Chart &c) {
        const QRect bar = pageBox(c, 3);
        int black = 0;
        // Counts dark pixels across the left outline, from 5 units outside the box to 10 inside.
        // The row lies 300 below the top, clear of the upper outline. Each comparison adds 0 or 1.
        for (int x = bar.left() - 5; x <= bar.left() + 10; ++x)
            black += qGray(c.image.pixel(x, bar.top() + 300)) < 128;
        QCOMPARE(black, 6);
    });
    addRow("labels cover 34, 35 and 52 as designed", [](const Chart &c) {
        covers(c, {46, 47}, 34);
        covers(c, {48, 49}, 35);
        covers(c, {54}, 52);
        // The shared area ends on 52's last row, so label 54 covers that box right down to its
        // bottom edge.
        QCOMPARE(pageBox(c, 54).intersected(pageBox(c, 52)).bottom(), pageBox(c, 52).bottom());
    });
}

void TestChartPages::printKeepsEveryLine_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("dpi");
    for (const char *name : {"first", "second"}) {
        // Two charts at three resolutions make six rows, each with its own name in the test
        // output.
        for (int dpi : {300, 600, 1200})
            QTest::addRow("%s at %d dpi", name, dpi) << QByteArray(name) << dpi;
    }
}

// The printer gets the page produced afresh in its own resolution's font
// metrics; every memo must still draw the lines the preview shows.
void TestChartPages::printKeepsEveryLine()
{
    QFETCH(QByteArray, name);
    QFETCH(int, dpi);
    const Chart &c = chart(name);
    // Line heights are rounded differently at each resolution, so a memo that just fits its last
    // line on screen could lose it in print. Only the number of lines drawn is compared.
    const ProducedPage printed = producePage(c.document, dpi);
    QVERIFY(printed.record.complete);
    for (const ElementLayout &l : printed.layout) {
        QVERIFY2(l.linesDrawn == layoutOf(c, l.number).linesDrawn,
                 qPrintable(QStringLiteral("element %1: %2 lines, %3 on screen")
                                .arg(l.number)
                                .arg(l.linesDrawn)
                                .arg(layoutOf(c, l.number).linesDrawn)));
    }
}

void TestChartPages::boxesAsExpected_data()
{
    addCharts();
}

// Positions never move; text sizes may wander a unit with the font renderer.
void TestChartPages::boxesAsExpected()
{
    QFETCH(QByteArray, name);
    const Chart &c = chart(name);
    // The reference has the format boxesText writes, so a page change that is meant is accepted by
    // copying the new file over it.
    QFile file(QStringLiteral(QF_TEST_DATA "/%1-boxes.txt").arg(QLatin1String(name)));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QStringList expected;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Skips the heading and the empty piece that follows the final newline, so that index and
        // element number stay in step.
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            expected << line;
    }
    const QString hint = QStringLiteral(" (if the change is meant, copy %1/%2-boxes.txt)")
                             .arg(outputDir(), QLatin1String(name));
    // Has to come before the loop, which takes the reference line at number - 1 and would run past
    // the end of a shorter file.
    QCOMPARE(qsizetype(c.page.layout.size()), expected.size());
    for (const ElementLayout &l : c.page.layout) {
        const QStringList f = expected.at(l.number - 1).split(QLatin1Char(' '));
        QCOMPARE(f.size(), 7);
        // Shapes have no text to measure, so their size must match exactly; other elements may
        // differ by one unit in width and height.
        const int tolerance = l.kind == ElementKind::Shape ? 0 : 1;
        const QString where = QStringLiteral("element %1").arg(l.number) + hint;
        QVERIFY2(f[0].toInt() == l.number && f[1].toInt() == int(l.kind), qPrintable(where));
        // No tolerance for any kind: a box may grow or shrink by a unit, but its top-left corner
        // must stay put.
        QVERIFY2(QPoint(f[2].toInt(), f[3].toInt()) == l.box.topLeft(), qPrintable(where));
        QVERIFY2(std::abs(f[4].toInt() - l.box.width()) <= tolerance, qPrintable(where));
        QVERIFY2(std::abs(f[5].toInt() - l.box.height()) <= tolerance, qPrintable(where));
        QVERIFY2(f[6].toInt() == l.linesDrawn, qPrintable(where));
    }
}

void TestChartPages::pageShowsEveryBox_data()
{
    addCharts();
}

// On the image, each element's box shows its background (or brush) wherever no
// later element lies over it, and each text box shows ink: what was laid out
// was also painted, in the right colours and order.
void TestChartPages::pageShowsEveryBox()
{
    QFETCH(QByteArray, name);
    const Chart &c = chart(name);
    QRegion later;
    // Goes from the topmost element down, so "later" already holds every box painted over the
    // current one.
    for (auto it = c.page.layout.rbegin(); it != c.page.layout.rend(); ++it) {
        const ChartElement &e = elementOf(c, it->number);
        const QRect box = it->box.translated(c.bandOrigin);
        QRect probe = box;
        QRgb expected = e.background.rgb();
        if (e.kind == ElementKind::Shape) {
            // The inside, clear of the outline; for an ellipse its middle.
            const int inset = e.penWidth + 1;
            // A centred rectangle of half the width and height lies well inside the ellipse. For
            // 105 by 68 its corners are about 26 across and 17 down from the centre, where
            // (26/52.5)² + (17/34)² is near 0.5, and the outline is at 1.
            probe = e.shape == ShapeKind::Circle
                        ? QRect(box.center() - QPoint(box.width() / 4, box.height() / 4),
                                box.size() / 2)
                        : box.adjusted(inset, inset, -inset, -inset);
            expected = e.brush.rgb();
        }
        // An element completely covered by later ones leaves nothing here. Its area is then 0,
        // which passes for a shape and is skipped for a text.
        const QRegion visible = QRegion(probe) - later;
        int area = 0;
        int matching = 0;
        for (const QRect &r : visible) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    ++area;
                    matching += c.image.pixel(x, y) == expected;
                }
            }
        }
        const QString where =
            QStringLiteral("element %1: %2 of %3 pixels").arg(it->number).arg(matching).arg(area);
        // A shape must show its brush on 95 percent of the visible pixels. A text needs 40 percent
        // background and at least one pixel of something else, its ink: of 1000 visible pixels,
        // 400 to 999 must match. Below 30 visible pixels the ink is not required, since the
        // uncovered scrap may hold none.
        if (e.kind == ElementKind::Shape)
            QVERIFY2(matching * 100 >= area * 95, qPrintable(where));
        else if (area > 0)
            QVERIFY2(matching * 100 >= area * 40 && (matching < area || area < 30),
                     qPrintable(where));
        // Wide pens reach half their width beyond the box.
        const int reach = e.kind == ElementKind::Shape ? e.penWidth / 2 + 1 : 0;
        // Added only after the element's own check, so that it does not hide itself. A pen 6 wide
        // widens the box by 6 / 2 + 1 = 4 on each side, which keeps outline pixels out of the
        // elements beneath.
        later += box.adjusted(-reach, -reach, reach, reach);
    }
}

QTEST_MAIN(TestChartPages)
#include "tst_chartpages.moc"
