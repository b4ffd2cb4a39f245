// Selecting a page's text: offsets from points, words, reading order, and
// what a copy of the selection says.

#include "common/designfonts.h"
#include "fixturechart.h"
#include "report/pageproducer.h"
#include "report/pagetextselection.h"
#include "report/textmeasure.h"

#include <QtTest>

using namespace report;

namespace {

// The middle of a character of the line whose text is `line`, in page units.
QPointF middleOf(const PageRecord &record, const PageTextSelection &selection, const QString &line,
                 int character)
{
    for (const PageTextLine &l : selection.flow().lines) {
        if (l.text != line)
            continue;
        TextMeasure measure(record);
        return measure.outline(record.ops[size_t(l.op)], character, character + 1)
            .boundingRect()
            .center();
    }
    qFatal("no line %s", qPrintable(line));
}

} // namespace

class TestPageTextSelection : public QObject
{
    Q_OBJECT

    PageRecord m_record;

private slots:
    void initTestCase()
    {
        common::installFontSubstitutes();
        m_record = producePage(loadChart(testing::paintingFixture()), 96).record;
    }

    // A drag from one character to another selects what lies between them as
    // the page reads: a memo's lines together, in order.
    void dragSelectsInReadingOrder_data()
    {
        QTest::addColumn<QString>("fromLine");
        QTest::addColumn<int>("fromChar");
        QTest::addColumn<QString>("toLine");
        QTest::addColumn<int>("toChar");
        QTest::addColumn<QString>("text");
        // From before the first character to the middle of the last, which
        // is not yet past it.
        QTest::newRow("within a word") << "BienCriado." << 0 << "BienCriado." << 3 << "Bie";
        QTest::newRow("backwards") << "dos" << 2 << "uno" << 1 << "no\ndo";
        QTest::newRow("down a memo") << "uno" << 0 << "tres" << 2 << "uno\ndos\ntr";
        QTest::newRow("leading spaces kept") << "  lead" << 0 << "  lead" << 5 << "  lea";
    }
    void dragSelectsInReadingOrder()
    {
        QFETCH(QString, fromLine);
        QFETCH(int, fromChar);
        QFETCH(QString, toLine);
        QFETCH(int, toChar);
        QFETCH(QString, text);
        PageTextSelection selection(m_record);
        const QPointF from = middleOf(m_record, selection, fromLine, fromChar);
        const QPointF to = middleOf(m_record, selection, toLine, toChar);
        // A press lands on a character; the drag's end on the caret nearest.
        const int start = selection.characterAt(from - QPointF(1, 0));
        QVERIFY(start >= 0 || fromLine.startsWith(u' '));
        selection.select(selection.caretAt(from - QPointF(2, 0)), selection.caretAt(to));
        QCOMPARE(selection.text(), text);
        // One piece per line touched, each outlined on the page.
        const auto pieces = selection.pieces();
        QCOMPARE(int(pieces.size()), int(text.count(u'\n')) + 1);
        for (const auto &piece : pieces)
            QVERIFY(!piece.outline.boundingRect().isEmpty());
    }

    // Where nothing is written, a point reaches the caret nearest to it on
    // the nearest line; no character lies there.
    void blankSpaceReachesTheNearestLine()
    {
        PageTextSelection selection(m_record);
        const QPointF afterDos =
            middleOf(m_record, selection, QStringLiteral("dos"), 2) + QPointF(30, 0);
        QCOMPARE(selection.characterAt(afterDos), -1);
        const int caret = selection.caretAt(afterDos);
        QCOMPARE(selection.flow().text.mid(caret - 3, 3), QStringLiteral("dos"));
        QCOMPARE(selection.characterAt(QPointF(2, 2)), -1); // the page's margin
    }

    void doubleClickSelectsAWord_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("character");
        QTest::addColumn<QString>("word");
        QTest::newRow("letters, not the full stop") << "BienCriado." << 4 << "BienCriado";
        QTest::newRow("the full stop alone") << "BienCriado." << 10 << ".";
        QTest::newRow("one of a memo's lines") << "cuatro" << 0 << "cuatro";
    }
    void doubleClickSelectsAWord()
    {
        QFETCH(QString, line);
        QFETCH(int, character);
        QFETCH(QString, word);
        PageTextSelection selection(m_record);
        const int at = selection.characterAt(middleOf(m_record, selection, line, character));
        QVERIFY(at >= 0);
        selection.selectWordAt(at);
        QCOMPARE(selection.text(), word);
    }

    // All of it reads as a screen reader reads the page; the HTML keeps each
    // line's font and colour, its text escaped.
    void selectAllAndItsHtml()
    {
        PageTextSelection selection(m_record);
        QVERIFY(selection.isEmpty());
        selection.selectAll();
        const QStringList lines = selection.text().split(u'\n');
        QCOMPARE(lines.mid(0, 3), (QStringList{"uno", "dos", "tres"}));
        QVERIFY(!lines.contains(QStringLiteral("Ejercitar y Ejercicio.")));
        QCOMPARE(int(selection.pieces().size()), int(lines.size()));

        selection.select(selection.flow().text.indexOf(QStringLiteral("MMMM")),
                         selection.flow().text.indexOf(QStringLiteral("MMMM")) + 4);
        const QString html = selection.html();
        QVERIFY2(html.contains(QStringLiteral("font-family:'Arial'")), qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("color:#ff0000\">MMMM</span>")), qPrintable(html));

        const int lead = int(selection.flow().text.indexOf(QStringLiteral("  lead")));
        selection.select(lead, lead + 6);
        QVERIFY(selection.html().contains(QStringLiteral(">  lead<")));
        QVERIFY(selection.html().contains(QStringLiteral("white-space:pre-wrap")));
    }
};

QTEST_MAIN(TestPageTextSelection)
#include "tst_pagetextselection.moc"
