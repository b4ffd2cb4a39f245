// Search in the preview reads as readers of Spanish expect: case and accents
// make no difference, whichever way the accents were typed or stored, and a
// match covers the characters that show it.

#include "common/designfonts.h"
#include "report/pagesearch.h"

#include <QtTest>

using namespace report;

namespace {

// Puts one text operation on the page for each string, 40 units below the last, so an operation's
// index equals the string's index in the list.
PageRecord pageOf(const QStringList &texts, int angle = 0)
{
    PageRecord record;
    record.dotsPerInch = 96;
    record.size = QSize(1435, 2191);
    int y = 10;
    for (const QString &text : texts) {
        PageOp op;
        op.kind = PageOpKind::Text;
        op.origin = QPointF(100, y);
        op.ascent = 12;
        op.angle = angle;
        op.font.family = QStringLiteral("Arial");
        op.text = text;
        record.ops.push_back(op);
        y += 40;
    }
    return record;
}

} // namespace

// Each test puts known strings on a page made by hand and checks what findText reports for them.
// No chart is produced, but the font substitutes are still installed first, since the size of an
// outline depends on the font.
class TestPageSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { common::installFontSubstitutes(); }

    void ignoresCaseAndAccents_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("phrase");
        // start and length count UTF-16 units of the stored text, not of the phrase: a phrase
        // typed with a combining mark below is nine units long, yet its match is eight.
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length"); // -1: no match
        QTest::newRow("plain letters find accents") << "Bendición."
                                                    << "bendicion" << 0 << 9;
        QTest::newRow("capitals with an accent") << "Bendición."
                                                 << "BENDICIÓN" << 0 << 9;
        QTest::newRow("tilde") << "El Dueño."
                               << "dueno" << 3 << 5;
        QTest::newRow("diaeresis") << "Pingüino"
                                   << "PINGUINO" << 0 << 8;
        QTest::newRow("accent typed as a combining mark")
            << "Visiónes Salvificas." << QStringLiteral("visio\u0301nes") << 0 << 8;
        // The stored mark is a unit of its own, so R, a, z, o, mark and n make 6.
        QTest::newRow("accent stored as a combining mark")
            << QStringLiteral("Razo\u0301n") << "razón" << 0 << 6;
        // The match takes in the mark after its last letter, giving 5 for a phrase of 4; otherwise
        // the accent would fall outside the match.
        QTest::newRow("match ends on the letter its mark follows")
            << QStringLiteral("Razo\u0301n") << "razo" << 0 << 5;
        QTest::newRow("ordinal indicator") << "1ª Parte"
                                           << "1a parte" << 0 << 8;
        // One stored character answers two letters of the phrase, so three letters match two
        // units.
        QTest::newRow("ligature character") << QStringLiteral("\ufb01n") << "fin" << 0 << 2;
        QTest::newRow("inside a word") << "Corrupción."
                                       << "upcio" << 4 << 5;
        QTest::newRow("other letters do not match") << "Bendición."
                                                    << "bendicien" << 0 << -1;
        QTest::newRow("blank phrase") << "Bendición."
                                      << "   " << 0 << -1;
    }
    void ignoresCaseAndAccents()
    {
        QFETCH(QString, text);
        QFETCH(QString, phrase);
        QFETCH(int, start);
        QFETCH(int, length);
        const std::vector<SearchMatch> matches = findText(pageOf({text}), phrase);
        // Rows with -1 expect no match at all, and their start is not looked at.
        if (length < 0) {
            QVERIFY(matches.empty());
            return;
        }
        QCOMPARE(int(matches.size()), 1);
        QCOMPARE(matches[0].start, start);
        QCOMPARE(matches[0].length, length);
        QVERIFY(!matches[0].outline.boundingRect().isEmpty());
    }

    void everyMatchInReadingOrder()
    {
        const PageRecord page = pageOf({QStringLiteral("Sí. Sí."), QStringLiteral("si")});
        const std::vector<SearchMatch> matches = findText(page, QStringLiteral("SI"));
        QCOMPARE(int(matches.size()), 3);
        QCOMPARE(matches[0].op, 0);
        QCOMPARE(matches[1].op, 0);
        // Both matches lie in the first operation, at 0 and 4, so the outlines' left edges tell
        // which comes first.
        QVERIFY(matches[0].outline.boundingRect().left() <
                matches[1].outline.boundingRect().left());
        QCOMPARE(matches[2].op, 1);
    }

    void outlineTurnsWithTheText()
    {
        const PageRecord page = pageOf({QStringLiteral("Bendición.")}, 90);
        const std::vector<SearchMatch> matches = findText(page, QStringLiteral("bendicion"));
        QCOMPARE(int(matches.size()), 1);
        const QRectF box = matches[0].outline.boundingRect();
        // A line of ten characters is much longer than it is high, so once turned its outline must
        // be much taller than wide. The factor of 3 avoids tying the test to exact font widths.
        QVERIFY2(box.height() > 3 * box.width(),
                 qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));
        // Turned counterclockwise: the text runs up from its origin.
        QVERIFY(box.bottom() <= page.ops[0].origin.y() + 1);
    }
};

QTEST_MAIN(TestPageSearch)
#include "tst_pagesearch.moc"
