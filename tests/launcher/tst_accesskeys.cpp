/*
 * Table-driven checks of two functions: assignAccessKeys, which takes the captions of one menu
 * level and settles their '&' marks so that no two share a key, and captionPlainText, which takes
 * the marks out. Each _data slot fills rows that Qt Test feeds one by one to the slot of the same
 * name, so the rows hold the rules and the slots only compare.
 */
#include "catalogue/accesskeys.h"

#include <QTest>

using namespace quillfare;

class TestAccessKeys : public QObject
{
    Q_OBJECT

private slots:
    void assign_data();
    void assign();
    void plainText_data();
    void plainText();
};

void TestAccessKeys::assign_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("shown");

    // The catalogue's two levels whose designed marks clash.
    QTest::newRow("Eje") << QStringList{"Social", "&Economica", "&Autoridad", "&Etica (Vennick)"}
                         << QStringList{"&Social", "&Economica", "&Autoridad", "E&tica (Vennick)"};
    // All four mark W and the first keeps it. The others fall back to their first free letter: S,
    // H, and M for the last, as S is gone by then.
    QTest::newRow("Informatica") << QStringList{"Firm&Ware", "Soft&Ware", "Hard&Ware", "Smart&Ware"}
                                 << QStringList{"Firm&Ware", "&SoftWare", "&HardWare",
                                                "S&martWare"};
    // A designed mark later in the level is not taken by an automatic key.
    QTest::newRow("designed marks first") << QStringList{"Eje", "F&unción", "&Empresa"}
                                          << QStringList{"E&je", "F&unción", "&Empresa"};
    QTest::newRow("letters compare without case")
        << QStringList{"&abc", "&Abc", "ABC"} << QStringList{"&abc", "A&bc", "AB&C"};
    // "4 Seasons" finds 4 taken and skips the blank to S; "++4" has nothing else to offer and gets
    // no key.
    QTest::newRow("digits count, punctuation does not")
        << QStringList{"4Shared", "4 Seasons", "++4"}
        << QStringList{"&4Shared", "4 &Seasons", "++4"};
    QTest::newRow("accented letters")
        << QStringList{"Información", "Inglés"} << QStringList{"&Información", "I&nglés"};
    // In "&&x" the new mark goes after the literal pair, which gives three ampersands in a row.
    QTest::newRow("literal ampersand stays literal")
        << QStringList{"R&&D", "&&x"} << QStringList{"&R&&D", "&&&x"};
    QTest::newRow("nothing free: no key")
        << QStringList{"&Ab", "&Ba", "ab"} << QStringList{"&Ab", "&Ba", "ab"};
    QTest::newRow("clash with nothing free drops the mark")
        << QStringList{"&Ab", "&Ba", "&ab"} << QStringList{"&Ab", "&Ba", "ab"};
    QTest::newRow("trailing space kept")
        << QStringList{"&Nueva Era "} << QStringList{"&Nueva Era "};
    // An ampersand with nothing after it marks no letter, so it is doubled to stay visible and T
    // gets the key.
    QTest::newRow("lone trailing ampersand") << QStringList{"Tom&"} << QStringList{"&Tom&&"};
    QTest::newRow("empty caption") << QStringList{""} << QStringList{""};
}

void TestAccessKeys::assign()
{
    QFETCH(QStringList, captions);
    QFETCH(QStringList, shown);
    QCOMPARE(assignAccessKeys(captions), shown);
}

void TestAccessKeys::plainText_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("plain");
    QTest::newRow("mark") << "Farrowline &Club"
                          << "Farrowline Club";
    QTest::newRow("literal") << "R&&D"
                             << "R&D";
    QTest::newRow("symbols") << "&TV´s"
                             << "TV´s";
    QTest::newRow("none") << "Dominos`Pizzas"
                          << "Dominos`Pizzas";
}

void TestAccessKeys::plainText()
{
    QFETCH(QString, caption);
    QFETCH(QString, plain);
    QCOMPARE(captionPlainText(caption), plain);
}

QTEST_APPLESS_MAIN(TestAccessKeys)
#include "tst_accesskeys.moc"
