// The installed applications as the field finds them, from desktop entries in
// temporary XDG folders: names, generic names, keywords and the program of
// Exec, in the user's language; entries a menu would not show are left out;
// an entry written or removed while the launcher runs is seen without a
// restart; the open request's rule finds exactly one application by name.
#include "applications/applicationindex.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace quillfare;

namespace {

void writeEntry(const QString &path, const QByteArray &keys)
{
    QFile file(path + QLatin1String(".new"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\n" + keys);
    file.close();
    // Replaced whole, as package managers do, so GIO never reads half a file.
    QFile::remove(path);
    QVERIFY(QFile::rename(path + QLatin1String(".new"), path));
}

struct Row
{
    QString name, generic, keywords, executable, icon, id;
};

QList<Row> rows(const ApplicationList &list)
{
    QList<Row> all;
    for (qsizetype i = 0; i < list.size(); ++i) {
        all.append({list.text(i, ApplicationList::Name).toString(),
                    list.text(i, ApplicationList::GenericName).toString(),
                    list.text(i, ApplicationList::Keywords).toString(),
                    list.text(i, ApplicationList::Executable).toString(),
                    list.text(i, ApplicationList::Icon).toString(),
                    list.text(i, ApplicationList::Id).toString()});
    }
    return all;
}

QStringList names(const ApplicationList &list)
{
    QStringList all;
    for (const Row &row : rows(list))
        all.append(row.name);
    return all;
}

} // namespace

class TestApplicationIndex : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_user;   // XDG_DATA_HOME/applications
    QString m_system; // the one XDG_DATA_DIRS folder's applications
    QString m_bin;

private slots:
    void initTestCase()
    {
        // Before anything reads the XDG folders: GLib reads them once.
        m_user = m_dir.filePath(QStringLiteral("home/applications"));
        m_system = m_dir.filePath(QStringLiteral("system/applications"));
        m_bin = m_dir.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(m_user) && QDir().mkpath(m_system) && QDir().mkpath(m_bin));
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("home")).toUtf8());
        qputenv("XDG_DATA_DIRS", m_dir.filePath(QStringLiteral("system")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        qputenv("LANGUAGE", "es");
        qputenv("LC_ALL", "C.UTF-8");
        qputenv("PATH", (m_bin + QLatin1String(":/usr/bin:/bin")).toUtf8());
        // GIO lists an entry only when the program of its Exec is there.
        for (const char *name : {"visor-app", "gnome-calculator", "helper", "gone", "kde-only",
                                 "gnome-only", "not-gnome", "x", "a", "b", "twin", "newcomer"}) {
            QFile program(m_bin + u'/' + QLatin1String(name));
            QVERIFY(program.open(QIODevice::WriteOnly));
            program.write("#!/bin/sh\n");
            program.close();
            program.setPermissions(program.permissions() | QFile::ExeOwner);
        }

        writeEntry(m_system + QLatin1String("/visor.desktop"),
                   "Name=Visor\nGenericName=Image Viewer\nKeywords=photo;picture;\n"
                   "Exec=visor-app %F\nIcon=visor\n");
        writeEntry(m_system + QLatin1String("/calc.desktop"),
                   "Name=Calculator\nName[es]=Calculadora\nGenericName=Calculator\n"
                   "GenericName[es]=Calculadora científica\nKeywords=math;\n"
                   "Keywords[es]=matemáticas;sumar;\nExec=gnome-calculator\n"
                   "Icon=/opt/calc/calc.png\n");
        writeEntry(m_system + QLatin1String("/nodisplay.desktop"),
                   "Name=Helper\nNoDisplay=true\nExec=helper\n");
        writeEntry(m_system + QLatin1String("/hidden.desktop"),
                   "Name=Gone\nHidden=true\nExec=gone\n");
        writeEntry(m_system + QLatin1String("/kde-only.desktop"),
                   "Name=Only KDE\nOnlyShowIn=KDE;\nExec=kde-only\n");
        writeEntry(m_system + QLatin1String("/gnome-only.desktop"),
                   "Name=Only GNOME\nOnlyShowIn=GNOME;\nExec=gnome-only\n");
        writeEntry(m_system + QLatin1String("/not-gnome.desktop"),
                   "Name=Not GNOME\nNotShowIn=GNOME;\nExec=not-gnome\n");
        writeEntry(m_system + QLatin1String("/tryexec-missing.desktop"),
                   "Name=Missing TryExec\nTryExec=no-such-program-here\nExec=x\n");
        writeEntry(m_system + QLatin1String("/tryexec-there.desktop"),
                   "Name=Present TryExec\nTryExec=visor-app\nExec=visor-app\n");
        // The user's own entry of the same id hides the system's.
        writeEntry(m_system + QLatin1String("/shadowed.desktop"), "Name=System Copy\nExec=a\n");
        writeEntry(m_user + QLatin1String("/shadowed.desktop"), "Name=User Copy\nExec=b\n");
        writeEntry(m_user + QLatin1String("/twin-1.desktop"), "Name=Twin\nExec=twin\n");
        writeEntry(m_user + QLatin1String("/twin-2.desktop"), "Name=twin\nExec=twin\n");
    }

    // Read off the window's thread, only once asked for.
    void notReadUntilStarted()
    {
        ApplicationIndex &index = ApplicationIndex::instance();
        QCOMPARE(index.list()->size(), 0);
        // The bound: a read begun at construction would be in within these
        // 100 ms, as the dozen entries here are read far quicker.
        QTest::qWait(100);
        QCOMPARE(index.list()->size(), 0);
        QSignalSpy changed(&index, &ApplicationIndex::changed);
        index.start();
        QTRY_VERIFY(!changed.isEmpty());
        QVERIFY(index.list()->size() > 0);
    }

    void whatIsListed()
    {
        const std::shared_ptr<const ApplicationList> list = ApplicationIndex::instance().listNow();
        QStringList listed = names(*list);
        std::sort(listed.begin(), listed.end()); // the twins may come either way
        QCOMPARE(listed, (QStringList{"Calculadora", "Only GNOME", "Present TryExec", "Twin",
                                      "User Copy", "Visor", "twin"}));
        const QList<Row> all = rows(*list);
        const Row &calc = all.at(0);
        QCOMPARE(calc.generic, QStringLiteral("Calculadora científica"));
        QCOMPARE(calc.keywords, QStringLiteral("matemáticas;sumar"));
        QCOMPARE(calc.executable, QStringLiteral("gnome-calculator"));
        QCOMPARE(calc.icon, QStringLiteral("/opt/calc/calc.png"));
        QCOMPARE(calc.id, QStringLiteral("calc.desktop"));
        const Row &visor = all.last();
        QCOMPARE(visor.generic, QStringLiteral("Image Viewer"));
        QCOMPARE(visor.keywords, QStringLiteral("photo;picture"));
        QCOMPARE(visor.executable, QStringLiteral("visor-app"));
        QCOMPARE(visor.icon, QStringLiteral("visor"));
        // Folded once, when read.
        QCOMPARE(list->text(0, ApplicationList::FoldedKeywords),
                 QStringLiteral("matematicas;sumar"));
    }

    // The monitor has the list read again when an entry comes or goes.
    void changesSeenWithoutRestart()
    {
        ApplicationIndex &index = ApplicationIndex::instance();
        index.listNow();
        QSignalSpy changed(&index, &ApplicationIndex::changed);
        writeEntry(m_user + QLatin1String("/newcomer.desktop"),
                   "Name=Newcomer\nKeywords=fresh;\nExec=newcomer\n");
        QTRY_VERIFY_WITH_TIMEOUT(names(*index.list()).contains(QStringLiteral("Newcomer")), 10000);
        QVERIFY(!changed.isEmpty());
        QVERIFY(QFile::remove(m_user + QLatin1String("/newcomer.desktop")));
        QTRY_VERIFY_WITH_TIMEOUT(!names(*index.list()).contains(QStringLiteral("Newcomer")), 10000);
    }

    // An entry is anyone's file: a field of megabytes is cut when read, so
    // that typing never folds and matches all of it.
    void longFieldsCut()
    {
        ApplicationIndex &index = ApplicationIndex::instance();
        index.listNow();
        const QByteArray name = "Long " + QByteArray(10 << 20, 'n');
        QByteArray keywords;
        for (int i = 0; i < 1000; ++i)
            keywords += "word" + QByteArray::number(i) + QByteArray(200, 'k') + ';';
        // A name of two-unit characters cut between its halves would end broken.
        const QByteArray generic = QByteArray(maxNameLength - 1, 'g') + "\xf0\x9f\x98\x80tail";
        writeEntry(m_user + QLatin1String("/long.desktop"),
                   "Name=" + name + "\nGenericName=" + generic + "\nKeywords=" + keywords +
                       "\nExec=newcomer\nIcon=/" + QByteArray(1 << 20, 'i') + "\n");
        const auto find = [&index]() -> std::optional<Row> {
            for (const Row &row : rows(*index.list())) {
                if (row.name.startsWith(QLatin1String("Long ")))
                    return row;
            }
            return std::nullopt;
        };
        QTRY_VERIFY_WITH_TIMEOUT(find().has_value(), 10000);
        const Row row = *find();
        QCOMPARE(row.name.size(), maxNameLength);
        QCOMPARE(row.name, QString::fromLatin1(name.first(maxNameLength)));
        QCOMPARE(row.generic, QString(maxNameLength - 1, u'g'));
        const QStringList words = row.keywords.split(u';');
        QCOMPARE(words.size(), maxKeywords);
        QCOMPARE(words.first(), QStringLiteral("word0") + QString(maxKeywordLength - 5, u'k'));
        QCOMPARE(row.icon.size(), maxPathLength);
        QVERIFY(QFile::remove(m_user + QLatin1String("/long.desktop")));
        QTRY_VERIFY_WITH_TIMEOUT(!find().has_value(), 10000);
    }

    // The open request's last rule: the name of exactly one application.
    void onlyOneNamed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("its name in the user's language") << "Calculadora"
                                                         << "calc.desktop";
        QTest::newRow("case ignored") << "calculadora"
                                      << "calc.desktop";
        QTest::newRow("the untranslated name is not it") << "Calculator"
                                                         << "";
        QTest::newRow("a part is not the name") << "Calcula"
                                                << "";
        QTest::newRow("two of that name") << "Twin"
                                          << "";
        QTest::newRow("left out of the menu") << "Helper"
                                              << "";
        QTest::newRow("the user's copy") << "User Copy"
                                         << "shadowed.desktop";
    }

    void onlyOneNamed()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        const QString found = ApplicationIndex::instance().fileOfOnlyOneNamed(name);
        QCOMPARE(QFileInfo(found).fileName(), file);
    }

    // 2,000 entries, as a well-stocked desktop has, take little memory.
    void compact()
    {
        ApplicationList list;
        for (int i = 0; i < 2000; ++i) {
            ApplicationEntry entry;
            entry.id = QStringLiteral("org.example.Application%1.desktop").arg(i);
            entry.file = QStringLiteral("/usr/share/applications/") + entry.id;
            entry.name = QStringLiteral("Example Application %1").arg(i);
            entry.genericName = QStringLiteral("Generic Tool");
            entry.keywords = {QStringLiteral("example"), QStringLiteral("tool"),
                              QStringLiteral("número%1").arg(i)};
            entry.executable = QStringLiteral("example-%1").arg(i);
            entry.icon = QStringLiteral("org.example.Application%1").arg(i);
            list.append(entry);
        }
        list.shrinkToFit();
        QVERIFY2(list.bytes() < 3 * 1024 * 1024, qPrintable(QString::number(list.bytes())));
        QCOMPARE(list.text(1999, ApplicationList::Name),
                 QStringLiteral("Example Application 1999"));
        QCOMPARE(list.text(1999, ApplicationList::FoldedKeywords),
                 QStringLiteral("example;tool;numero1999"));
    }
};

QTEST_MAIN(TestApplicationIndex)
#include "tst_applicationindex.moc"
