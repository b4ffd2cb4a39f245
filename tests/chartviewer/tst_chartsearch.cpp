// Search over both charts' pages as the preview runs it: typed without
// accents or capitals, the chart's words are found all the same.

#include "charts/firstchart.h"
#include "charts/secondchart.h"
#include "common/designfonts.h"
#include "report/pageproducer.h"
#include "report/pagesearch.h"

#include <QtTest>

using namespace gorvenne;
using namespace report;

class TestChartSearch : public QObject
{
    Q_OBJECT

private slots:
    // The fonts have to be in place before any page is produced, as in the other page tests.
    void initTestCase() { common::installFontSubstitutes(); }

    void findsWhatReadersType_data()
    {
        QTest::addColumn<QByteArray>("chart");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QStringList>("found"); // the texts holding each match, in reading order
        QTest::newRow("bendicion")
            << QByteArray("first") << "bendicion" << QStringList{QStringLiteral("Bendición.")};
        QTest::newRow("the caption")
            << QByteArray("first") << "EXISTENCIALIDAD DEL"
            << QStringList{QStringLiteral("Existencialidad del Gorvenne.")};
        QTest::newRow("visiones salvificas") << QByteArray("first") << "visiones salvificas"
                                             << QStringList{QStringLiteral("Visiónes Salvificas.")};
        QTest::newRow("otono") << QByteArray("second") << "otono"
                               << QStringList{QStringLiteral("Otoño.")};
        // Two texts contain the word, so this row also fixes how many matches come back and in
        // which order.
        QTest::newRow("calificacion") << QByteArray("second") << "calificacion"
                                      << QStringList{QStringLiteral("-Buena Calificación-"),
                                                     QStringLiteral("-Mala Calificación-")};
    }
    void findsWhatReadersType()
    {
        QFETCH(QByteArray, chart);
        QFETCH(QString, phrase);
        QFETCH(QStringList, found);
        // The page is produced afresh for each row; only its record of drawing operations is
        // searched, and nothing is painted.
        const ChartDocument doc =
            loadChart(chart == "first" ? firstChartDesign() : secondChartDesign());
        const PageRecord page = producePage(doc, 96).record;
        QStringList texts;
        for (const SearchMatch &m : findText(page, phrase)) {
            // A match names its text by index into the page's operations. Trimming removes the
            // spaces some captions carry at their ends, so the rows can list plain words.
            texts << page.ops[size_t(m.op)].text.trimmed();
            // The length counts characters of the phrase as typed: "bendicion" has 9 and so has
            // "Bendición". Ignoring accents must therefore not lengthen or shorten a match.
            QCOMPARE(m.length, int(phrase.size()));
        }
        // Compares the complete list, so a surplus match fails just as a missing one does.
        QCOMPARE(texts, found);
    }
};

QTEST_MAIN(TestChartSearch)
#include "tst_chartsearch.moc"
