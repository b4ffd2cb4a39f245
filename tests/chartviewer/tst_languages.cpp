// Qt's own texts in the user's language, as the chart viewer sets itself up:
// a table of locales, each checked on one standard button, and the layout
// direction that language reads in. The selector's designed layout and
// captions stay as they are.

#include "common/translations.h"
#include "program.h"
#include "radiogroup.h"
#include "tform1.h"

#include <QtTest>
#include <QtWidgets>

using namespace gorvenne;

class TestLanguages : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        common::installQtTranslations(QLocale(QLocale::English));
    }

    void standardButton_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("German") << "de_DE"
                                << "Abbrechen" << Qt::LeftToRight;
        QTest::newRow("French") << "fr_FR"
                                << "Annuler" << Qt::LeftToRight;
        QTest::newRow("Spanish") << "es_ES"
                                 << "Cancelar" << Qt::LeftToRight;
        QTest::newRow("Brazilian Portuguese") << "pt_BR"
                                              << "Cancelar" << Qt::LeftToRight;
        QTest::newRow("Russian") << "ru_RU"
                                 << QString::fromUtf8("\u041e\u0442\u043c\u0435\u043d\u0430")
                                 << Qt::LeftToRight;
        QTest::newRow("Arabic") << "ar_EG" << QString::fromUtf8("\u0623\u0644\u063a\u0650")
                                << Qt::RightToLeft;
        QTest::newRow("Hebrew") << "he_IL" << QString::fromUtf8("\u05d1\u05d9\u05d8\u05d5\u05dc")
                                << Qt::RightToLeft;
        QTest::newRow("English") << "en_GB"
                                 << "Cancel" << Qt::LeftToRight;
        // No catalogue at all: Qt's English, read left to right.
        QTest::newRow("Welsh") << "cy_GB"
                               << "Cancel" << Qt::LeftToRight;
    }

    void standardButton()
    {
        QFETCH(QString, locale);
        QFETCH(QString, cancel);
        QFETCH(Qt::LayoutDirection, direction);
        QLocale::setDefault(QLocale(locale));
        Program::setUpApplication(); // as the program starts for this user

        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), cancel);
        QCOMPARE(QApplication::layoutDirection(), direction);
        QMessageBox box;
        QCOMPARE(box.layoutDirection(), direction);

        // The selector keeps its designed layout and captions.
        TForm1 selector;
        QCOMPARE(selector.layoutDirection(), Qt::LeftToRight);
        QCOMPARE(selector.BitBtn1->text(), QStringLiteral("Ejercer"));
        QCOMPARE(selector.BitBtn1->geometry(), QRect(152, 96, 41, 17));
        // Its items read "0 Salir" whichever way the language reads.
        QRadioButton *item = selector.RadioGroup1->item(0);
        const QImage shown = item->grab().toImage();
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QCOMPARE(item->grab().toImage(), shown);
    }
};

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
