// The global shortcut's text from the settings file, and the two forms the
// desktop's services take it in: an X keysym and the portal's trigger text.
#include "shortcut/hotkey.h"

#include <QtTest>

using namespace quillfare;

class TestHotkey : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("key");
        QTest::addColumn<quint32>("keysym");
        QTest::addColumn<QString>("trigger");
        const int meta = Qt::MetaModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier,
                  shift = Qt::ShiftModifier;
        QTest::newRow("default") << "Meta+R" << true << meta << int(Qt::Key_R) << 0x72u << "LOGO+r";
        QTest::newRow("lower case text")
            << "meta+r" << true << meta << int(Qt::Key_R) << 0x72u << "LOGO+r";
        QTest::newRow("three modifiers") << "Ctrl+Alt+Shift+T" << true << (ctrl | alt | shift)
                                         << int(Qt::Key_T) << 0x74u << "SHIFT+CTRL+ALT+t";
        QTest::newRow("function key alone")
            << "F12" << true << 0 << int(Qt::Key_F12) << 0xffc9u << "F12";
        QTest::newRow("digit") << "Meta+1" << true << meta << int(Qt::Key_1) << 0x31u << "LOGO+1";
        QTest::newRow("space") << "Meta+Space" << true << meta << int(Qt::Key_Space) << 0x20u
                               << "LOGO+space";
        QTest::newRow("return") << "Ctrl+Return" << true << ctrl << int(Qt::Key_Return) << 0xff0du
                                << "CTRL+Return";
        QTest::newRow("page down")
            << "Alt+PgDown" << true << alt << int(Qt::Key_PageDown) << 0xff56u << "ALT+Next";
        QTest::newRow("punctuation")
            << "Meta+," << true << meta << int(Qt::Key_Comma) << 0x2cu << "LOGO+comma";
        QTest::newRow("empty") << "" << false << 0 << 0 << 0u << "";
        QTest::newRow("modifier alone") << "Meta" << false << 0 << 0 << 0u << "";
        QTest::newRow("two keys") << "Meta+R, Meta+S" << false << 0 << 0 << 0u << "";
        QTest::newRow("unknown name") << "Meta+Rr" << false << 0 << 0 << 0u << "";
        QTest::newRow("keypad key") << "Meta+Num+5" << false << 0 << 0 << 0u << "";
        QTest::newRow("a key we cannot bind") << "Meta+VolumeUp" << false << 0 << 0 << 0u << "";
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, usable);
        QFETCH(int, modifiers);
        QFETCH(int, key);
        QFETCH(quint32, keysym);
        QFETCH(QString, trigger);
        const std::optional<QKeyCombination> keys = parseHotkey(text);
        QCOMPARE(keys.has_value(), usable);
        if (!keys)
            return;
        QCOMPARE(int(keys->keyboardModifiers()), modifiers);
        QCOMPARE(int(keys->key()), key);
        QCOMPARE(keysymFor(keys->key()), keysym);
        QCOMPARE(portalTrigger(*keys), trigger);
    }

    // Every letter and function key has its keysym, in X's order.
    void keysymRanges()
    {
        for (int i = 0; i < 26; ++i)
            QCOMPARE(keysymFor(Qt::Key(Qt::Key_A + i)), quint32('a' + i));
        for (int i = 0; i < 35; ++i)
            QCOMPARE(keysymFor(Qt::Key(Qt::Key_F1 + i)), quint32(0xffbe + i));
        QCOMPARE(keysymFor(Qt::Key_VolumeUp), 0u);
    }
};

QTEST_GUILESS_MAIN(TestHotkey)
#include "tst_hotkey.moc"
