// The menu object as a host reads it over a private session bus, from a small
// model given as a table: every way a host reads an item (the layout,
// GetGroupProperties, GetProperty, ItemsPropertiesUpdated) gives what the one
// property rule gives; the layout to each depth, the revision and its
// announcements; the events a host sends reach the model; wrong calls get the
// protocol's errors.
#include "heardsignals.h"
#include "hostcall.h"
#include "hostmenunode.h"
#include "privatebus.h"
#include "requiredtools.h"
#include "tray/dbusmenuserver.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QtTest>

#include <limits>

using namespace quillfare;

namespace {

// 0: [1 "&Abrir", 2 separator, 3 "E&je" >, 4 "En &Bandeja" (checked, disabled)]
// 3: [5 "&Social", 6 "Su&b" >]     6: [7 "Deep" (hidden)]
class TableModel : public DBusMenuModel
{
public:
    // Indexing creates each entry with its defaults, and only what differs is set. Id 0 gets
    // children but no entry, so entry() returns false for the root just as it does for an unknown
    // id.
    TableModel()
    {
        entries[1].caption = QStringLiteral("&Abrir");
        entries[2].separator = true;
        entries[3].caption = QStringLiteral("E&je");
        entries[3].submenu = true;
        entries[4].caption = QStringLiteral("En &Bandeja");
        entries[4].checkable = entries[4].checked = true;
        entries[4].enabled = false;
        entries[5].caption = QStringLiteral("&Social");
        entries[6].caption = QStringLiteral("Su&b");
        entries[6].submenu = true;
        entries[7].caption = QStringLiteral("Deep");
        entries[7].visible = false;
        kids = {{0, {1, 2, 3, 4}}, {3, {5, 6}}, {6, {7}}};
    }

    // An id without children, known or not, gives an empty list.
    QList<int> children(int id) override { return kids.value(id); }
    bool entry(int id, DBusMenuEntry &entry) override
    {
        if (!entries.contains(id))
            return false;
        entry = entries.value(id);
        return true;
    }
    // The three kinds of call go into one list, so a test can compare their order across kinds and
    // not just their number.
    void aboutToShow(int id) override { calls.append(QStringLiteral("aboutToShow %1").arg(id)); }
    void closed(int id) override { calls.append(QStringLiteral("closed %1").arg(id)); }
    void clicked(int id) override { calls.append(QStringLiteral("clicked %1").arg(id)); }

    QMap<int, DBusMenuEntry> entries;
    QMap<int, QList<int>> kids;
    QStringList calls;
};

// The rule's properties of an entry: those sent, or all of them.
QVariantMap ruleFor(const DBusMenuEntry &entry, bool alsoLeftOut = false)
{
    QVariantMap properties;
    forEachMenuProperty(entry, [&](const QString &name, const QVariant &value, bool sent) {
        if (sent || alsoLeftOut)
            properties.insert(name, value);
    });
    return properties;
}

// Searches depth first, the node itself before its children. The result points into the tree
// passed in, so the caller must keep that tree alive while using it.
const HostMenuNode *findNode(const HostMenuNode &node, int id)
{
    if (node.id == id)
        return &node;
    for (const HostMenuNode &child : node.children) {
        if (const HostMenuNode *found = findNode(child, id))
            return found;
    }
    return nullptr;
}

// The tree's shape: "id[children...]".
QString shape(const HostMenuNode &node)
{
    // A node without children is written as its bare id. A submenu whose items were not read
    // therefore looks like a plain item: the menu read to depth 1 gives "0[1 2 3 4]", to depth 2
    // "0[1 2 3[5 6] 4]".
    QStringList children;
    for (const HostMenuNode &child : node.children)
        children.append(shape(child));
    return QString::number(node.id) +
           (children.isEmpty() ? QString() : u'[' + children.join(u' ') + u']');
}

} // namespace

// The server and the host live in one process but use two connections to the same private bus, so
// calls and signals really cross it. One server and one model serve all the tests: revisions,
// recorded calls and heard signals carry over, and a test that depends on them first clears them
// or asks for a new revision.
class TestDBusMenuServer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after the directory it is started in, so it is destroyed before that directory is
    // removed.
    PrivateBus m_bus;
    // QDBusConnection has no default constructor, so it needs a name here. initTestCase replaces
    // it once the bus has an address.
    QDBusConnection m_host{QString()};
    TableModel m_model;
    // Holds a pointer to m_model. The model is declared first and so outlives the server.
    std::unique_ptr<DBusMenuServer> m_server;
    HeardSignals m_heard;

    // The call goes to the unique name of the server's connection, so no service name has to be
    // registered. The last parameter lets the same helper reach the standard properties and
    // introspection interfaces.
    QDBusMessage call(const QString &method, const QVariantList &arguments = {},
                      const QString &interface = QStringLiteral("com.canonical.dbusmenu"))
    {
        QDBusMessage message =
            QDBusMessage::createMethodCall(QDBusConnection::sessionBus().baseService(),
                                           QStringLiteral("/MenuBar"), interface, method);
        message.setArguments(arguments);
        return callAsHost(m_host, message);
    }

    HostMenuNode layout(int parent, int depth, uint *revision = nullptr)
    {
        // The list of property names is empty, and the tests expect every property the rule sends
        // in answer to that.
        const QDBusMessage reply =
            call(QStringLiteral("GetLayout"), {parent, depth, QStringList()});
        // The signature is checked before anything is unpacked. On an error or an unexpected reply
        // the caller gets a default node and its revision stays untouched, so the comparisons that
        // follow are made against those.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != u"u(ia{sv}av)")
            return {};
        if (revision)
            *revision = reply.arguments().at(0).toUInt();
        return readHostMenuNode(reply.arguments().at(1).value<QDBusArgument>());
    }

    // Every signal the server sent before now has been heard, and is dropped.
    void forgetHeard()
    {
        // The value is not used; the call is a round trip. D-Bus keeps the order of messages
        // between two connections, so once the reply is here, signals sent before it have arrived
        // too, and processEvents delivers those still queued.
        call(QStringLiteral("GetProperty"), {1, QStringLiteral("label")});
        QCoreApplication::processEvents();
        m_heard.forget();
    }

    // Lists the parent of each LayoutUpdated heard since the last forget, in order. A signal at
    // another revision counts as -1 instead of being skipped, so it makes the caller's comparison
    // fail. Nothing is dropped here: a caller that wants only later signals must forget first.
    QList<int> announcedLevels(uint revision)
    {
        // The same round trip as in forgetHeard, this time to be sure that announcements following
        // a layout reply have come in before they are counted.
        call(QStringLiteral("GetProperty"), {1, QStringLiteral("label")});
        QCoreApplication::processEvents();
        QList<int> parents;
        for (const QDBusMessage &signal : m_heard.heard(QStringLiteral("LayoutUpdated"))) {
            if (signal.arguments().value(0).toUInt() == revision)
                parents.append(signal.arguments().value(1).toInt());
            else
                parents.append(-1); // at a revision the host has not read
        }
        return parents;
    }

private slots:
    void initTestCase()
    {
        // EventGroup takes a list of these structures, and Qt can only marshal types registered
        // with it, both the element and the list.
        qDBusRegisterMetaType<DBusMenuEvent>();
        qDBusRegisterMetaType<QList<DBusMenuEvent>>();
        // The bus has to run before the first use of sessionBus(), because Qt opens that
        // connection once and then keeps it.
        QVERIFY2(m_bus.start(m_dir.path()), "the private session bus did not start");
        m_server = std::make_unique<DBusMenuServer>(&m_model);
        QVERIFY(m_server->serve(QDBusConnection::sessionBus(), QStringLiteral("/MenuBar")));
        m_host = QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("host"));
        QVERIFY(m_host.isConnected());
        // The host subscribes before any test runs, so no signal a test waits for can be sent too
        // early to be heard.
        QVERIFY(m_heard.listen(
            m_host, QDBusConnection::sessionBus().baseService(), QStringLiteral("/MenuBar"),
            QStringLiteral("com.canonical.dbusmenu"),
            {QStringLiteral("LayoutUpdated"), QStringLiteral("ItemsPropertiesUpdated")}));
    }

    void cleanupTestCase()
    {
        // Taken down in the reverse of the order of setup: the server while its bus still runs,
        // then the host's connection, and the daemon last.
        m_server.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("host"));
        m_bus.stop();
    }

    void everyReadingGivesTheRule_data()
    {
        QTest::addColumn<int>("id");
        for (const int id : {1, 2, 3, 4, 5, 6, 7})
            QTest::addRow("item %d", id) << id;
    }

    void everyReadingGivesTheRule()
    {
        QFETCH(int, id);
        // The expected values come from the rule itself, so this test checks that the ways of
        // reading agree, not what the rule says. For item 1 the map holds just label "_Abrir".
        const QVariantMap rule = ruleFor(m_model.entries.value(id));

        // The whole tree is read because item 7 lies three levels below the root.
        const HostMenuNode root = layout(0, -1);
        const HostMenuNode *node = findNode(root, id);
        QVERIFY(node);
        QCOMPARE(node->properties, rule);

        const QDBusMessage group = call(QStringLiteral("GetGroupProperties"),
                                        {QVariant::fromValue(QList<int>{id}), QStringList()});
        QCOMPARE(group.signature(), QStringLiteral("a(ia{sv})"));
        QCOMPARE(readItemProperties(group.arguments().at(0)), (QMap<int, QVariantMap>{{id, rule}}));

        // One by one, those left out of the rest too.
        const QVariantMap all = ruleFor(m_model.entries.value(id), true);
        // GetProperty also answers for values the other readings omit: for item 1 it gives enabled
        // and visible as true, though the layout carries neither.
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            const QDBusMessage one = call(QStringLiteral("GetProperty"), {id, it.key()});
            QCOMPARE(one.signature(), QStringLiteral("v"));
            QCOMPARE(one.arguments().at(0).value<QDBusVariant>().variant(), it.value());
        }

        m_server->propertiesChanged({id});
        const QDBusMessage updated = m_heard.next(QStringLiteral("ItemsPropertiesUpdated"));
        QCOMPARE(updated.signature(), QStringLiteral("a(ia{sv})a(ias)"));
        QCOMPARE(readItemProperties(updated.arguments().at(0)),
                 (QMap<int, QVariantMap>{{id, rule}}));
        // Whatever the rule sends for some item but not for this one is said to be gone.
        QStringList absent = {"children-display", "enabled", "label",  "toggle-state",
                              "toggle-type",      "type",    "visible"};
        // Removing keeps the alphabetical order, which the comparison needs. Item 4 sends enabled,
        // label and the toggle pair, so children-display, type and visible remain. Visible is
        // named although it is true: a host that had been told false must go back to the default.
        absent.removeIf([&rule](const QString &name) { return rule.contains(name); });
        QCOMPARE(readItemPropertyNames(updated.arguments().at(1)),
                 (QMap<int, QStringList>{{id, absent}}));
    }

    // A property an item does not have, and an item that is not there.
    void getPropertyOfNothing()
    {
        // Item 2 is a separator and has no label. Both this and the unknown id 99 are answered
        // with an empty string, not with an error.
        const QDBusMessage missing =
            call(QStringLiteral("GetProperty"), {2, QStringLiteral("label")});
        QCOMPARE(missing.arguments().at(0).value<QDBusVariant>().variant(), QVariant(QString()));
        const QDBusMessage gone =
            call(QStringLiteral("GetProperty"), {99, QStringLiteral("label")});
        QCOMPARE(gone.arguments().at(0).value<QDBusVariant>().variant(), QVariant(QString()));
    }

    void layoutToEachDepth_data()
    {
        QTest::addColumn<int>("parent");
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole menu") << 0 << -1 << "0[1 2 3[5 6[7]] 4]";
        QTest::newRow("root's level") << 0 << 1 << "0[1 2 3 4]";
        QTest::newRow("two levels") << 0 << 2 << "0[1 2 3[5 6] 4]";
        // As Qt's server does: the root lists its items whatever the depth,
        // and those below it to every depth.
        QTest::newRow("root at depth 0") << 0 << 0 << "0[1 2 3[5 6[7]] 4]";
        QTest::newRow("a submenu's level") << 3 << 1 << "3[5 6]";
        QTest::newRow("a submenu whole") << 3 << -1 << "3[5 6[7]]";
        // Unlike the root, a submenu asked for at depth 0 comes back without its items.
        QTest::newRow("a submenu at depth 0") << 3 << 0 << "3";
        QTest::newRow("an item") << 1 << -1 << "1";
        // An unknown id is not an error here: the reply is a bare node carrying the id that was
        // asked for.
        QTest::newRow("an item that is not there") << 99 << -1 << "99";
    }

    void layoutToEachDepth()
    {
        QFETCH(int, parent);
        QFETCH(int, depth);
        QFETCH(QString, expected);
        uint revision = 0;
        const HostMenuNode node = layout(parent, depth, &revision);
        QCOMPARE(shape(node), expected);
        QCOMPARE(revision, m_server->revision());
        // The node asked for carries no properties but the root's own.
        const QVariantMap own = parent == 0
                                    ? QVariantMap{{"children-display", QStringLiteral("submenu")}}
                                    : QVariantMap();
        QCOMPARE(node.properties, own);
        // Only the direct children are compared here, whatever depth the row asked for.
        for (const HostMenuNode &child : node.children)
            QCOMPARE(child.properties, ruleFor(m_model.entries.value(child.id)));
    }

    // A host that reads a level at a time hears of each submenu its answer
    // named without its items, at the revision it read, once; a host that
    // read the whole tree hears nothing.
    void unreadSubmenusAnnounced_data()
    {
        QTest::addColumn<int>("parent");
        QTest::addColumn<int>("depth");
        QTest::addColumn<QList<int>>("announced");
        // Submenu 3 is named but its items are not. Submenu 6 is not announced, as this answer
        // doesn't name it.
        QTest::newRow("root's level") << 0 << 1 << QList<int>{3};
        QTest::newRow("two levels") << 0 << 2 << QList<int>{6};
        QTest::newRow("a submenu's level") << 3 << 1 << QList<int>{6};
        // The only item there is 7, which is no submenu, so the host has nothing left to read.
        QTest::newRow("the last level") << 6 << 1 << QList<int>();
        QTest::newRow("whole menu") << 0 << -1 << QList<int>();
        QTest::newRow("root at depth 0") << 0 << 0 << QList<int>();
        // The answer names nothing below 3, and the node asked for is not itself announced.
        QTest::newRow("a submenu at depth 0") << 3 << 0 << QList<int>();
        QTest::newRow("an item") << 1 << 1 << QList<int>();
    }

    void unreadSubmenusAnnounced()
    {
        QFETCH(int, parent);
        QFETCH(int, depth);
        QFETCH(QList<int>, announced);
        // A submenu is announced once per revision, so rows sharing a revision would disturb each
        // other: "two levels" and "a submenu's level" both expect 6, and the second would hear
        // nothing. forgetHeard then drops the LayoutUpdated this call sends, which would otherwise
        // be counted too.
        m_server->layoutChanged(0); // a revision of its own
        forgetHeard();
        uint revision = 0;
        layout(parent, depth, &revision);
        QCOMPARE(revision, m_server->revision());
        QCOMPARE(announcedLevels(revision), announced);
        // Read again at the same revision: nothing new to say.
        m_heard.forget();
        // The first reading's signals are forgotten, so anything counted now would come from this
        // second, identical request.
        layout(parent, depth);
        QCOMPARE(announcedLevels(revision), QList<int>());
    }

    void changesAreAnnounced()
    {
        // Announcements left from earlier tests must go first, or one of them could be taken for
        // the signal of layoutChanged(3).
        forgetHeard();
        const uint before = m_server->revision();
        m_server->layoutChanged(3);
        const QDBusMessage layoutUpdated = m_heard.next(QStringLiteral("LayoutUpdated"));
        QCOMPARE(layoutUpdated.signature(), QStringLiteral("ui"));
        // One change raises the revision by exactly one and names the level that changed. The
        // layout read below must carry the same number, since a host matches the two.
        QCOMPARE(layoutUpdated.arguments(), (QVariantList{before + 1, 3}));
        uint revision = 0;
        layout(0, 1, &revision);
        QCOMPARE(revision, before + 1);

        // The root and items that are gone are left out of an announcement.
        m_server->propertiesChanged({0, 99, 5});
        const QDBusMessage updated = m_heard.next(QStringLiteral("ItemsPropertiesUpdated"));
        QCOMPARE(readItemProperties(updated.arguments().at(0)).keys(), QList<int>{5});
        QCOMPARE(readItemPropertyNames(updated.arguments().at(1)).keys(), QList<int>{5});
    }

    void eventsReachTheModel()
    {
        // The model is shared, so calls recorded by earlier tests would spoil the comparison at
        // the end.
        m_model.calls.clear();
        const QVariant data = QVariant::fromValue(QDBusVariant(QString()));
        QCOMPARE(call(QStringLiteral("Event"), {5, QStringLiteral("clicked"), data, 0u}).type(),
                 QDBusMessage::ReplyMessage);
        call(QStringLiteral("Event"), {3, QStringLiteral("closed"), data, 0u});
        // Accepted but not passed on: the list compared at the end has no entry for it.
        call(QStringLiteral("Event"), {5, QStringLiteral("hovered"), data, 0u});

        const QDBusMessage group = call(QStringLiteral("EventGroup"),
                                        {QVariant::fromValue(QList<DBusMenuEvent>{
                                            {1, QStringLiteral("clicked"), QDBusVariant(0), 0},
                                            {6, QStringLiteral("closed"), QDBusVariant(0), 0}})});
        QCOMPARE(group.signature(), QStringLiteral("ai"));

        const QDBusMessage shown = call(QStringLiteral("AboutToShow"), {3});
        // The host is told that the menu needs no update after aboutToShow.
        QCOMPARE(shown.arguments(), QVariantList{false});
        const QDBusMessage shownGroup =
            call(QStringLiteral("AboutToShowGroup"), {QVariant::fromValue(QList<int>{0, 6})});
        QCOMPARE(shownGroup.signature(), QStringLiteral("aiai"));
        // The model sees the calls in the order they were sent, also within a group. The root's id
        // 0 reaches aboutToShow like any other.
        QCOMPARE(m_model.calls, (QStringList{"clicked 5", "closed 3", "clicked 1", "closed 6",
                                             "aboutToShow 3", "aboutToShow 0", "aboutToShow 6"}));
    }

    // What one call may ask: ids beyond what any menu holds are refused,
    // each id is answered once, any depth below 0 is the whole tree, and a
    // group of events chooses one item at most.
    void boundedCalls()
    {
        // The same id 200000 times would come down to one item, yet the call is refused: the limit
        // applies to the list as sent, before repeats are removed.
        QList<int> many(200000, 5);
        QDBusMessage reply =
            call(QStringLiteral("GetGroupProperties"), {QVariant::fromValue(many), QStringList()});
        QCOMPARE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.LimitsExceeded"));
        reply = call(QStringLiteral("AboutToShowGroup"), {QVariant::fromValue(many)});
        QCOMPARE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.LimitsExceeded"));

        const QList<int> repeated{5, 1, 5, 5, 1, 99, 1};
        reply = call(QStringLiteral("GetGroupProperties"),
                     {QVariant::fromValue(repeated), QStringList()});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        // Of seven ids, three are distinct, and 99 is left out because no such item exists. The
        // map sorts its keys, so the order asked for, 5 before 1, doesn't show.
        QCOMPARE(readItemProperties(reply.arguments().at(0)).keys(), (QList<int>{1, 5}));
        m_model.calls.clear();
        call(QStringLiteral("AboutToShowGroup"), {QVariant::fromValue(QList<int>{3, 3, 3})});
        // Repeats are removed before the model is asked, so it hears of submenu 3 once.
        QCOMPARE(m_model.calls, QStringList{"aboutToShow 3"});

        // The lowest int must mean the same as -1. Counting it down by one per level would
        // overflow.
        QCOMPARE(shape(layout(0, std::numeric_limits<int>::min())), shape(layout(0, -1)));
        QCOMPARE(shape(layout(3, -7)), QStringLiteral("3[5 6[7]]"));

        m_model.calls.clear();
        // Twenty equal clicks and then a close: the first click goes through, the other nineteen
        // are dropped, and the close after them still arrives.
        QList<DBusMenuEvent> clicks(20, {1, QStringLiteral("clicked"), QDBusVariant(0), 0});
        clicks.append({6, QStringLiteral("closed"), QDBusVariant(0), 0});
        reply = call(QStringLiteral("EventGroup"), {QVariant::fromValue(clicks)});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(m_model.calls, (QStringList{"clicked 1", "closed 6"}));
        const QList<DBusMenuEvent> flood(5000, {6, QStringLiteral("closed"), QDBusVariant(0), 0});
        reply = call(QStringLiteral("EventGroup"), {QVariant::fromValue(flood)});
        QCOMPARE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.LimitsExceeded"));
        // The size is still 2 from the group before, so an oversized group is refused as a whole
        // and none of its 5000 events reaches the model.
        QCOMPARE(m_model.calls.size(), 2);
    }

    void wrongCalls_data()
    {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("error");
        const QString menu = QStringLiteral("com.canonical.dbusmenu");
        const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
        QTest::newRow("no such method")
            << menu << "Rebuild" << QVariantList() << "org.freedesktop.DBus.Error.UnknownMethod";
        QTest::newRow("another interface")
            << "org.kde.StatusNotifierItem"
            << "Activate" << QVariantList{0, 0} << "org.freedesktop.DBus.Error.UnknownMethod";
        // A string stands where the parent id belongs, and the other two arguments are absent.
        QTest::newRow("layout of a name") << menu << "GetLayout" << QVariantList{"root"}
                                          << "org.freedesktop.DBus.Error.InvalidArgs";
        QTest::newRow("property without a name")
            << menu << "GetProperty" << QVariantList{1} << "org.freedesktop.DBus.Error.InvalidArgs";
        // Status does exist on the menu, so the error says it can't be written, not that it is
        // unknown.
        QTest::newRow("a property set")
            << properties << "Set"
            << QVariantList{menu, "Status", QVariant::fromValue(QDBusVariant(QString()))}
            << "org.freedesktop.DBus.Error.PropertyReadOnly";
        // An item's label is read with the menu's own GetProperty. The standard interface knows
        // just the properties of the menu object itself.
        QTest::newRow("an item's property on the menu")
            << properties << "Get" << QVariantList{menu, "label"}
            << "org.freedesktop.DBus.Error.UnknownProperty";
        // Status is also the name of a menu property, so this row shows that the interface is
        // checked along with the name.
        QTest::newRow("a property of another interface")
            << properties << "Get" << QVariantList{"org.kde.StatusNotifierItem", "Status"}
            << "org.freedesktop.DBus.Error.UnknownProperty";
    }

    void wrongCalls()
    {
        QFETCH(QString, interface);
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, error);
        const QDBusMessage reply = call(method, arguments, interface);
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), error);
    }

    // The menu's own properties, one by one and all at once, and its
    // interface as introspection gives it.
    void menuProperties()
    {
        const QVariantMap expected = {{"Version", 4u},
                                      {"TextDirection", QStringLiteral("ltr")},
                                      {"Status", QStringLiteral("normal")},
                                      {"IconThemePath", QStringList()}};
        const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
        const QString menu = QStringLiteral("com.canonical.dbusmenu");
        const QDBusMessage all = call(QStringLiteral("GetAll"), {menu}, properties);
        QCOMPARE(all.signature(), QStringLiteral("a{sv}"));
        QVariantMap got;
        // A map arrives as an undecoded QDBusArgument and has to be streamed out before it can be
        // compared.
        all.arguments().at(0).value<QDBusArgument>() >> got;
        QCOMPARE(got, expected);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QDBusMessage one = call(QStringLiteral("Get"), {menu, it.key()}, properties);
            QCOMPARE(one.arguments().at(0).value<QDBusVariant>().variant(), it.value());
        }
        // For a foreign interface GetAll gives an empty map, while Get on the same interface is an
        // error in wrongCalls.
        const QDBusMessage none = call(QStringLiteral("GetAll"),
                                       {QStringLiteral("org.kde.StatusNotifierItem")}, properties);
        QVariantMap nothing;
        none.arguments().at(0).value<QDBusArgument>() >> nothing;
        QVERIFY(nothing.isEmpty());

        const QDBusMessage xml = call(QStringLiteral("Introspect"), {},
                                      QStringLiteral("org.freedesktop.DBus.Introspectable"));
        const QString text = xml.arguments().value(0).toString();
        // The whole XML is the failure message, since a failed search would not show what the
        // server sent instead.
        QVERIFY2(
            text.contains(u"<interface name=\"com.canonical.dbusmenu\">") &&
                text.contains(u"<arg type=\"(ia{sv}av)\" name=\"layout\" direction=\"out\"/>") &&
                text.contains(u"org.freedesktop.DBus.Properties"),
            qPrintable(text));
    }
};

// Written out instead of using a QTest main macro, so that the check for the bus daemon comes
// before anything else. A result of 0 or more ends the run with that status; a negative one lets
// the tests start.
int main(int argc, char *argv[])
{
    if (const int status = missingTools({"dbus-daemon"}); status >= 0)
        return status;
    // Created before the test object and so destroyed after it: Qt's D-Bus connections need an
    // application object for delivering calls and signals.
    QCoreApplication app(argc, argv);
    TestDBusMenuServer test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_dbusmenuserver.moc"
