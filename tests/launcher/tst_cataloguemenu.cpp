#include "catalogue/cataloguemenu.h"
#include "catalogue/cataloguetree.h"
#include "menucaptions.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <QUrl>

using namespace quillfare;

namespace {

using Filling = CatalogueMenu::Filling;

QAction *child(const QMenu *menu, const QString &caption, int occurrence = 1)
{
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator() && CatalogueMenu::designCaption(action) == caption &&
            --occurrence == 0)
            return action;
    }
    return nullptr;
}

// A path of designed captions from the top of the menu, " > " between them.
QMenu *submenuAt(const QMenu *root, const QString &path)
{
    const QMenu *menu = root;
    for (const QString &caption : path.split(QStringLiteral(" > "))) {
        QAction *action = menu ? child(menu, caption) : nullptr;
        if (!action || !action->menu())
            return nullptr;
        menu = action->menu();
    }
    return const_cast<QMenu *>(menu);
}

struct Item
{
    QAction *action;
    QString path;
    int level; // the items of the popup menu itself are level 1
};

void collect(const QMenu *menu, const QString &prefix, int level, QList<Item> &items)
{
    for (QAction *action : menu->actions()) {
        const QString path =
            prefix +
            (action->isSeparator() ? QStringLiteral("-") : CatalogueMenu::designCaption(action));
        items.append({action, path, level});
        if (action->menu())
            collect(action->menu(), path + QStringLiteral(" > "), level + 1, items);
    }
}

QList<Item> allItems(const QMenu *root)
{
    QList<Item> items;
    collect(root, QString(), 1, items);
    return items;
}

// The catalogue in a menu of its own, as the popup menu holds it.
struct Built
{
    QStringList opened;
    QMenu root;
    CatalogueMenu catalogue{[this](const QString &target) { opened.append(target); }};

    explicit Built(Filling filling)
    {
        catalogue.setFilling(filling);
        catalogue.insertNodes(&root, nullptr, catalogueRoots());
    }
};

} // namespace

class TestCatalogueMenu : public QObject
{
    Q_OBJECT

private slots:
    void counts();
    void submenus_data();
    void submenus();
    void flags();
    void targets();
    void sharedAndRepeatedCaptions_data();
    void sharedAndRepeatedCaptions();
    void fillingWhenShown();
    void accessKeysOnOpening_data();
    void accessKeysOnOpening();
    void accessKeysEverywhereWhenComplete();
};

void TestCatalogueMenu::counts()
{
    Built built(Filling::Complete);
    int submenus = 0, entries = 0, inert = 0, separators = 0, singles = 0, deepest = 0;
    QString deepestPath;
    int largest = 0;
    QString largestPath;
    for (const Item &item : allItems(&built.root)) {
        if (item.action->isSeparator()) {
            ++separators;
        } else if (QMenu *menu = item.action->menu()) {
            ++submenus;
            singles += menu->actions().size() == 1;
            if (menu->actions().size() > largest) {
                largest = int(menu->actions().size());
                largestPath = item.path;
            }
        } else {
            ++entries;
            if (item.level > deepest) {
                deepest = item.level;
                deepestPath = item.path;
            }
            built.opened.clear();
            item.action->trigger();
            inert += built.opened.isEmpty();
        }
    }
    QCOMPARE(submenus, 181);
    QCOMPARE(entries, 533);
    QCOMPARE(inert, 13);
    QCOMPARE(separators, 4);
    QCOMPARE(singles, 55);
    QCOMPARE(largestPath, QStringLiteral("Farrowline &Club > Eje > Social > Bookmarking"));
    QCOMPARE(largest, 36);
    QCOMPARE(deepest, 7);
    QCOMPARE(deepestPath, QStringLiteral("Farrowline &Club > Me&dio > Mi PC > Archivos > "
                                         "&Documentos > Bibliotecas > Bibliote&ka"));

    QCOMPARE(designCaptions(&built.root), (QStringList{"Farrowline &Club", "Tessavin"}));
    int perRoot[2][3] = {};
    for (int r = 0; r < 2; ++r) {
        const QList<Item> items = allItems(built.root.actions().at(r)->menu());
        for (const Item &item : items)
            ++perRoot[r][item.action->isSeparator() ? 2 : item.action->menu() ? 0 : 1];
    }
    QCOMPARE(perRoot[0][0] + 1, 176);
    QCOMPARE(perRoot[0][1], 512);
    QCOMPARE(perRoot[0][2], 4);
    QCOMPARE(perRoot[1][0] + 1, 5);
    QCOMPARE(perRoot[1][1], 21);
    QCOMPARE(perRoot[1][2], 0);
}

void TestCatalogueMenu::submenus_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("items"); // "-" marks a separator

    QTest::newRow("catalogue root")
        << "Farrowline &Club"
        << QStringList{
               "Eje",          "F&unción",  "Re&curso",   "Me&dio",         "&Multiversidad", "-",
               "Conglomerado", "&Empresa",  "&Formacion", "Score",          "Web Bros",       "-",
               "Vacación",     "Logística", "Asunto",     "Corresponsable", "Bienes Raices"};
    QTest::newRow("Eje") << "Farrowline &Club > Eje"
                         << QStringList{"Social", "&Economica", "&Autoridad", "&Etica (Vennick)"};
    QTest::newRow("Informatica") << "Farrowline &Club > Me&dio > Mi PC > Informatica"
                                 << QStringList{"Firm&Ware", "Soft&Ware", "Hard&Ware",
                                                "Smart&Ware"};
    QTest::newRow("Mi PC, entry after submenus")
        << "Farrowline &Club > Me&dio > Mi PC"
        << QStringList{"Informatica", "Quillfare Web", "Motores",  "Web App",
                       "Antivirus",   "Archivos",      "Laptop Pc"};
    QTest::newRow("Sport Play separators")
        << "Farrowline &Club > &Multiversidad > Sport Play"
        << QStringList{"Nutrición", "Deporteismo", "Ejercicio", "EnerGym", "Olimpia",
                       "Universo",  "-",           "Mitología", "-",       "Olimpicos",
                       "Olim&pico", "Mundiales",   "Titan"};
    QTest::newRow("seventh level")
        << "Farrowline &Club > Me&dio > Mi PC > Archivos > &Documentos > Bibliotecas"
        << QStringList{"Bibliote&ka", "Que de &Libros"};
    QTest::newRow("Aereo with inert entries")
        << "Farrowline &Club > Me&dio > Transporte > Aereo"
        << QStringList{"Aeromar", "Aeromexico",        "Volaris",        "Aviacsa",
                       "Varig",   "American Airlines", "United Airlines"};
    QTest::newRow("Deportivo, WBC twice")
        << "Farrowline &Club > &Multiversidad > Sport Play > EnerGym > Deportivo"
        << QStringList{"IFBB", "Lucha Libre AAA", "CMLL", "WWE", "WBC", "Formula 1", "WBC"};
    QTest::newRow("trailing space")
        << "Farrowline &Club > F&unción > &Religión > MX > Nueva Era" << QStringList{"&Nueva Era "};
    QTest::newRow("backtick and percent")
        << "Farrowline &Club > &Empresa > Restaurante"
        << QStringList{"Vips", "100x100 Natural", "100 Natural", "Dominos`Pizzas", "100% Natural"};
    QTest::newRow("acute accent in a submenu caption")
        << "Farrowline &Club > Me&dio > Mi PC > Archivos > &Video > &TV´s"
        << QStringList{"&Intertelevision", "Freee&tv", "AppSpot", "WiiTv", "SigaTv"};
    QTest::newRow("plus signs") << "Farrowline &Club > &Empresa > Funeraria"
                                << QStringList{"Santa Cruz +", "San Antonio", "Santa Cruz ++",
                                               "San José"};
    QTest::newRow("tilde") << "Farrowline &Club > Corresponsable"
                           << QStringList{"LiveStation", "CCTV",    "RT",     "RTVE Directo",
                                          "Milenio",     "Foro Tv", "Efekto", "UNO tv",
                                          "Teleformula", "PressTv", "CNN~",   "TV Publica",
                                          "RTG"};
    QTest::newRow("Tessavin") << "Tessavin"
                              << QStringList{"Web Site", "Blog", "Social Media", "ShareWare"};
    QTest::newRow("Tessavin social media")
        << "Tessavin > Social Media"
        << QStringList{"LinkedIn", "Twitter",    "FaceBook",   "MySpace", "YouTube",
                       "Hi5",      "Sonico",     "FourSquare", "Meneame", "Pinterest",
                       "Forbes",   "Familiares", "FriendFeed"};
}

void TestCatalogueMenu::submenus()
{
    QFETCH(QString, path);
    QFETCH(QStringList, items);
    Built built(Filling::Complete);
    QMenu *menu = submenuAt(&built.root, path);
    QVERIFY(menu);
    QCOMPARE(designCaptions(menu), items);
}

void TestCatalogueMenu::flags()
{
    Built built(Filling::Complete);
    QAction *club = built.root.actions().at(0);
    QAction *tessavin = built.root.actions().at(1);

    QVERIFY(club->isCheckable());
    QVERIFY(club->isChecked());
    club->trigger();
    club->toggle();
    QVERIFY(club->isChecked());

    QCOMPARE(built.root.defaultAction(), tessavin);
    QVERIFY(tessavin->font().bold());
    QVERIFY(!tessavin->isCheckable());

    for (const Item &item : allItems(&built.root)) {
        if (item.action == club || item.action == tessavin)
            continue;
        QVERIFY2(!item.action->isCheckable(), qPrintable(item.path));
        QVERIFY2(!item.action->font().bold(), qPrintable(item.path));
        if (item.action->menu())
            QVERIFY2(!item.action->menu()->defaultAction(), qPrintable(item.path));
    }
    QVERIFY(built.opened.isEmpty());
}

void TestCatalogueMenu::targets()
{
    Built built(Filling::Complete);
    QHash<QString, QStringList> pathsByTarget;
    int withTarget = 0;
    for (const Item &item : allItems(&built.root)) {
        if (item.action->isSeparator() || item.action->menu())
            continue;
        built.opened.clear();
        item.action->trigger();
        if (built.opened.isEmpty())
            continue;
        QCOMPARE(built.opened.size(), 1);
        ++withTarget;
        const QString target = built.opened.first();
        const QUrl url(target, QUrl::StrictMode);
        QVERIFY2(url.isValid() && !url.isRelative() && !url.host().isEmpty(), qPrintable(target));
        QVERIFY2(url.scheme() == u"https" || url.scheme() == u"http", qPrintable(target));
        QVERIFY2(target.size() <= 247, qPrintable(target));
        pathsByTarget[target].append(item.path);
    }
    QCOMPARE(withTarget, 520);

    QHash<QString, QStringList> shared;
    for (auto it = pathsByTarget.cbegin(); it != pathsByTarget.cend(); ++it) {
        if (it.value().size() > 1)
            shared.insert(it.key(), it.value());
    }
    QCOMPARE(shared.size(), 2);
    const QStringList facebook{"Farrowline &Club > Eje > Social > Social Networking > Face&Book",
                               "Tessavin > Social Media > FaceBook"};
    const QStringList youtube{
        "Farrowline &Club > Me&dio > Mi PC > Archivos > &Video > Ca&nales > YouTube",
        "Tessavin > Social Media > YouTube"};
    QList<QStringList> pairs = shared.values();
    std::sort(pairs.begin(), pairs.end());
    QCOMPARE(pairs, (QList<QStringList>{facebook, youtube}));
    // The shared Facebook entry opens the publisher's own page there.
    QCOMPARE(shared.key(facebook), QStringLiteral("https://www.facebook.com/Tessavin"));
}

void TestCatalogueMenu::sharedAndRepeatedCaptions_data()
{
    QTest::addColumn<QStringList>("paths"); // entries that must each open their own address
    QStringList ajp;
    for (const char *level :
         {"Familiar", "Fiscal", "Mercantil", "Penal", "Civil", "Laboral", "Seguro"})
        ajp << QStringLiteral("Farrowline &Club > Asunto > %1 > AJP").arg(QLatin1String(level));
    QTest::newRow("AJP") << ajp;
    QTest::newRow("Universo") << QStringList{
        "Farrowline &Club > &Multiversidad > Sport Play > Universo",
        "Farrowline &Club > Web Bros > Belleza > Universo"};
    QTest::newRow("Nueva Era") << QStringList{
        "Farrowline &Club > F&unción > &Religión > MX > Nueva Era > &Nueva Era ",
        "Farrowline &Club > F&unción > &Religión > Va > Nueva Era"};
    QTest::newRow("Fiscal") << QStringList{"Farrowline &Club > Asunto > Fiscal > Fiscal",
                                           "Farrowline &Club > Asunto > Fiscal > AJP"};
    QTest::newRow("in both catalogues")
        << QStringList{"Farrowline &Club > Eje > Social > Social Networking > LinkedIn",
                       "Tessavin > Social Media > LinkedIn",
                       "Farrowline &Club > Eje > Social > Social Networking > MySpace",
                       "Tessavin > Social Media > MySpace",
                       "Farrowline &Club > Eje > Social > Bookmarking > Pinterest",
                       "Tessavin > Social Media > Pinterest"};
}

void TestCatalogueMenu::sharedAndRepeatedCaptions()
{
    QFETCH(QStringList, paths);
    Built built(Filling::Complete);
    QSet<QString> targets;
    for (const QString &path : paths) {
        const qsizetype cut = path.lastIndexOf(QStringLiteral(" > "));
        QMenu *menu = submenuAt(&built.root, path.left(cut));
        QVERIFY2(menu, qPrintable(path));
        QAction *entry = child(menu, path.mid(cut + 3));
        QVERIFY2(entry && !entry->menu(), qPrintable(path));
        built.opened.clear();
        entry->trigger();
        QCOMPARE(built.opened.size(), 1);
        targets.insert(built.opened.first());
    }
    // The second WBC of Deportivo is a node of its own, not looked up by caption.
    QMenu *deportivo = submenuAt(
        &built.root, "Farrowline &Club > &Multiversidad > Sport Play > EnerGym > Deportivo");
    QVERIFY(deportivo);
    built.opened.clear();
    child(deportivo, "WBC", 1)->trigger();
    child(deportivo, "WBC", 2)->trigger();
    QCOMPARE(built.opened.size(), 2);
    QVERIFY(built.opened.at(0) != built.opened.at(1));

    QCOMPARE(targets.size(), paths.size());
}

void TestCatalogueMenu::fillingWhenShown()
{
    Built lazy(Filling::WhenShown);
    QMenu *club = lazy.root.actions().at(0)->menu();
    QVERIFY(club && club->actions().isEmpty());
    QCOMPARE(lazy.catalogue.pendingSubmenus(), 2);

    emit club->aboutToShow();
    QCOMPARE(club->actions().size(), 17);
    QCOMPARE(lazy.catalogue.pendingSubmenus(), 1 + 15);
    QVERIFY(submenuAt(&lazy.root, "Farrowline &Club > Eje")->actions().isEmpty());
    emit club->aboutToShow(); // opening again adds nothing
    QCOMPARE(club->actions().size(), 17);

    // Once complete (as for a menu handed over D-Bus) it matches one built complete at once.
    lazy.catalogue.setFilling(Filling::Complete);
    QCOMPARE(lazy.catalogue.pendingSubmenus(), 0);
    Built complete(Filling::Complete);
    const QList<Item> a = allItems(&lazy.root), b = allItems(&complete.root);
    QCOMPARE(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        QCOMPARE(a.at(i).path, b.at(i).path);
        QCOMPARE(a.at(i).action->text(), b.at(i).action->text());
    }
    QVERIFY(lazy.opened.isEmpty());
}

void TestCatalogueMenu::accessKeysOnOpening_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("Eje") << "Farrowline &Club > Eje"
                         << QStringList{"&Social", "&Economica", "&Autoridad", "E&tica (Vennick)"};
    QTest::newRow("Informatica") << "Farrowline &Club > Me&dio > Mi PC > Informatica"
                                 << QStringList{"Firm&Ware", "&SoftWare", "&HardWare",
                                                "S&martWare"};
}

void TestCatalogueMenu::accessKeysOnOpening()
{
    QFETCH(QString, path);
    QFETCH(QStringList, shown);
    Built built(Filling::WhenShown);
    // Open each level on the way down, as the user does.
    QMenu *menu = &built.root;
    CatalogueMenu::keepAccessKeys(menu);
    const QStringList steps = path.split(QStringLiteral(" > "));
    for (const QString &step : steps) {
        QAction *action = child(menu, step);
        QVERIFY2(action && action->menu(), qPrintable(step));
        menu = action->menu();
        emit menu->aboutToShow();
    }
    QStringList texts, keys;
    for (const QAction *action : menu->actions()) {
        texts.append(action->text());
        keys.append(QKeySequence::mnemonic(action->text()).toString());
    }
    QCOMPARE(texts, shown);
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    // The designed captions stay readable for anyone who needs them.
    QCOMPARE(CatalogueMenu::designCaption(menu->actions().at(1)),
             steps.last() == u"Eje" ? QStringLiteral("&Economica") : QStringLiteral("Soft&Ware"));
}

void TestCatalogueMenu::accessKeysEverywhereWhenComplete()
{
    Built built(Filling::Complete);
    CatalogueMenu::applyAccessKeys(&built.root);
    QList<const QMenu *> levels{&built.root};
    for (const Item &item : allItems(&built.root)) {
        if (item.action->menu())
            levels.append(item.action->menu());
    }
    for (const QMenu *level : levels) {
        QSet<int> keys;
        QList<const QAction *> keyless;
        for (const QAction *action : level->actions()) {
            if (action->isSeparator())
                continue;
            // Only "&" marks differ from the design.
            QCOMPARE(action->text().remove(u'&'),
                     CatalogueMenu::designCaption(action).remove(u'&'));
            const int key = QKeySequence::mnemonic(action->text())[0].toCombined();
            if (key == 0) {
                keyless.append(action);
                continue;
            }
            QVERIFY2(!keys.contains(key), qPrintable(action->text()));
            keys.insert(key);
        }
        // An item goes without a key only when every letter and digit of it is taken
        // (as in "Bookmarking", which has more entries than there are letters).
        for (const QAction *action : keyless) {
            for (const QChar c : action->text()) {
                if (c.isLetter() || c.isDigit())
                    QVERIFY2(keys.contains(int(Qt::ALT) | int(c.toUpper().unicode())),
                             qPrintable(action->text()));
            }
        }
    }
}

QTEST_MAIN(TestCatalogueMenu)
#include "tst_cataloguemenu.moc"
