// The properties a StatusNotifierItem host gets for a menu item, from the one
// rule every answer of the menu takes them from (forEachMenuProperty): for
// each kind of item, the names, types, values and order Qt's own server sends
// for a QAction of that kind, enabled and visible left out while true.
#include "tray/dbusmenuserver.h"

#include <QtTest>

using namespace quillfare;

// The data table stores entries in a column of this type, and addColumn and QFETCH need it known
// to the metatype system. The declaration has to stand at global scope, before the test class uses
// it.
Q_DECLARE_METATYPE(DBusMenuEntry)

namespace {

// "name=type:value", in the order given; "(left out)" after one not sent.
QStringList given(const DBusMenuEntry &entry)
{
    QStringList properties;
    // Strings are appended in the order the callback is called, so comparing the lists checks the
    // order of the properties too. A property with sent false is marked, not dropped, so its value
    // is still compared.
    forEachMenuProperty(entry, [&properties](const QString &name, const QVariant &value,
                                             bool sent) {
        // The type name is part of the string because the text alone can't tell an int 1 from a
        // string "1". A checked item gives "toggle-state=int:1".
        properties.append(name + u'=' + QString::fromLatin1(value.typeName()) + u':' +
                          value.toString() + (sent ? QString() : QStringLiteral(" (left out)")));
    });
    return properties;
}

// Flags not set here keep the defaults of DBusMenuEntry. The rows count on enabled and visible
// starting true, and on submenu, checkable and checked starting false.
DBusMenuEntry item(const QString &caption)
{
    DBusMenuEntry entry;
    entry.caption = caption;
    return entry;
}

DBusMenuEntry separator()
{
    DBusMenuEntry entry;
    entry.separator = true;
    return entry;
}

} // namespace

// Each row pairs an entry with the full list expected of it. properties() turns the entry into
// strings through given() and compares the two, so a property missing, added, retyped or moved
// fails the row.
class TestDBusMenuProperties : public QObject
{
    Q_OBJECT

private slots:
    void properties_data()
    {
        QTest::addColumn<DBusMenuEntry>("entry");
        QTest::addColumn<QStringList>("expected");

        // The entry is taken by value, changed through the reference the lambda gets, and
        // returned, so a row can be written as one expression. The auto parameter lets each row
        // pass its own lambda.
        const auto with = [](DBusMenuEntry entry, auto change) {
            change(entry);
            return entry;
        };
        QTest::newRow("item") << item("&Mostrar")
                              << QStringList{"enabled=bool:true (left out)",
                                             "label=QString:_Mostrar",
                                             "visible=bool:true (left out)"};
        QTest::newRow("access key inside")
            << item("S&alir")
            << QStringList{"enabled=bool:true (left out)", "label=QString:S_alir",
                           "visible=bool:true (left out)"};
        QTest::newRow("only the first mark becomes _")
            << item("A&B&C")
            << QStringList{"enabled=bool:true (left out)", "label=QString:A_B&C",
                           "visible=bool:true (left out)"};
        // Only the first & is replaced and the second stays as text, so the pair is not folded
        // into one literal ampersand: "Mail&&Co" gives "Mail_&Co".
        QTest::newRow("a doubled mark as Qt turns it")
            << item("Mail&&Co")
            << QStringList{"enabled=bool:true (left out)", "label=QString:Mail_&Co",
                           "visible=bool:true (left out)"};
        // A mark with no character after it has no letter to point at, so it is not turned into an
        // underscore.
        QTest::newRow("a last mark stays")
            << item("Salir&")
            << QStringList{"enabled=bool:true (left out)", "label=QString:Salir&",
                           "visible=bool:true (left out)"};
        QTest::newRow("no mark, underscores kept")
            << item("x__y_")
            << QStringList{"enabled=bool:true (left out)", "label=QString:x__y_",
                           "visible=bool:true (left out)"};
        // An empty label is still sent. Only enabled and visible are held back, and only while
        // true.
        QTest::newRow("empty caption")
            << item(QString())
            << QStringList{"enabled=bool:true (left out)",
                           "label=QString:", "visible=bool:true (left out)"};
        QTest::newRow("submenu") << with(item("E&je"), [](DBusMenuEntry &e) { e.submenu = true; })
                                 << QStringList{"children-display=QString:submenu",
                                                "enabled=bool:true (left out)",
                                                "label=QString:E_je",
                                                "visible=bool:true (left out)"};
        QTest::newRow("disabled") << with(item("Re-Abrir"),
                                          [](DBusMenuEntry &e) { e.enabled = false; })
                                  << QStringList{"enabled=bool:false", "label=QString:Re-Abrir",
                                                 "visible=bool:true (left out)"};
        QTest::newRow("hidden") << with(item("Ocultar"),
                                        [](DBusMenuEntry &e) { e.visible = false; })
                                << QStringList{"enabled=bool:true (left out)",
                                               "label=QString:Ocultar", "visible=bool:false"};
        QTest::newRow("checked") << with(item("En &Bandeja"),
                                         [](DBusMenuEntry &e) { e.checkable = e.checked = true; })
                                 << QStringList{"enabled=bool:true (left out)",
                                                "label=QString:En _Bandeja", "toggle-state=int:1",
                                                "toggle-type=QString:checkmark",
                                                "visible=bool:true (left out)"};
        // The toggle pair depends on checkable alone: state 0 is sent, not left out as a default.
        QTest::newRow("checkable, not checked")
            << with(item("En &Bandeja"), [](DBusMenuEntry &e) { e.checkable = true; })
            << QStringList{"enabled=bool:true (left out)", "label=QString:En _Bandeja",
                           "toggle-state=int:0", "toggle-type=QString:checkmark",
                           "visible=bool:true (left out)"};
        QTest::newRow("checked but not checkable")
            << with(item("Club"), [](DBusMenuEntry &e) { e.checked = true; })
            << QStringList{"enabled=bool:true (left out)", "label=QString:Club",
                           "visible=bool:true (left out)"};
        // Each flag is turned away from its default, which shows the whole order for an item:
        // alphabetical by name, with nothing left out.
        QTest::newRow("everything") << with(item("Farrowline &Club"), [](DBusMenuEntry &e) {
            e.submenu = e.checkable = e.checked = true;
            e.enabled = e.visible = false;
        }) << QStringList{"children-display=QString:submenu", "enabled=bool:false",
                          "label=QString:Farrowline _Club",   "toggle-state=int:1",
                          "toggle-type=QString:checkmark",    "visible=bool:false"};
        QTest::newRow("separator")
            << separator() << QStringList{"type=QString:separator", "visible=bool:true (left out)"};
        QTest::newRow("hidden separator")
            << with(separator(), [](DBusMenuEntry &e) { e.visible = false; })
            << QStringList{"type=QString:separator", "visible=bool:false"};
        // A separator carries nothing else, whatever else the entry says.
        QTest::newRow("separator with an item's flags") << with(separator(), [](DBusMenuEntry &e) {
            // On an ordinary item these fields would give children-display, enabled, label and the
            // toggle pair. The entry stays visible, so the result equals that of the plain
            // separator.
            e.caption = QStringLiteral("&x");
            e.submenu = e.checkable = e.checked = true;
            e.enabled = false;
        }) << QStringList{"type=QString:separator", "visible=bool:true (left out)"};
    }

    void properties()
    {
        QFETCH(DBusMenuEntry, entry);
        QFETCH(QStringList, expected);
        QCOMPARE(given(entry), expected);
    }
};

// The rule is called as a plain function, with no bus and no event loop, so no application object
// is created.
QTEST_APPLESS_MAIN(TestDBusMenuProperties)
#include "tst_dbusmenuproperties.moc"
