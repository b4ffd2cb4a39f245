// The text field's search without a widget: how a typed text matches a name
// (word start, substring, letters with gaps, one typo, case and accents), and
// the order of what is offered when recent targets, applications and the
// catalogue's sites all answer, use lifting a target above better matches.
#include "applications/applicationlist.h"
#include "common/textfold.h"
#include "recent/usehistory.h"
#include "search/cataloguesites.h"
#include "search/finder.h"
#include "search/textmatch.h"
#include "settings/inidocument.h"

#include <QDateTime>
#include <QtTest>

using namespace quillfare;

// The macro must stand at global scope, outside any namespace. It makes MatchKind known to Qt's
// meta-type system, so the data table of match_data() can hold it and QFETCH can take it out
// again.
Q_DECLARE_METATYPE(quillfare::MatchKind)

namespace {

// Builds a fresh list on each call and hands it out as const, so a test that wants one entry more
// has to copy it first, as applicationRows() does.
std::shared_ptr<const ApplicationList> fixtureApplications()
{
    auto list = std::make_shared<ApplicationList>();
    // The id and file are derived from the name: "Rhythmbox" gets the id "Rhythmbox.desktop" and
    // the file "/apps/Rhythmbox.desktop", the path applicationRows() expects back. Renaming an
    // entry changes both.
    const auto add = [&list](const char *name, const char *generic, QStringList keywords,
                             const char *executable) {
        ApplicationEntry entry;
        entry.name = QString::fromUtf8(name);
        entry.id = entry.name + QLatin1String(".desktop");
        entry.file = QLatin1String("/apps/") + entry.id;
        entry.genericName = QString::fromUtf8(generic);
        entry.keywords = std::move(keywords);
        entry.executable = QString::fromUtf8(executable);
        list->append(entry);
    };
    // Sorted by name, as the index gives them.
    add("Calculator", "", {"calc", "math"}, "gnome-calculator");
    add("Configuración", "Settings", {}, "gnome-control-center");
    add("Firefox ESR", "Web Browser", {"Internet", "WWW"}, "firefox-esr");
    add("GNOME Calendar", "", {"agenda"}, "gnome-calendar");
    add("LibreOffice Calc", "Spreadsheet", {"Excel"}, "libreoffice");
    add("Rhythmbox", "Music Player", {"Audio", "MP3"}, "rhythmbox");
    add("Text Editor", "", {"Plain", "Notepad"}, "gnome-text-editor");
    return list;
}

// Each target's openings and the days since the last.
using Uses = QList<QPair<int, double>>;

// Paths that match none of the typed texts and serve to set a target's place in the recent list:
// appended to filler(20) it stands at index 20, put before it at index 0.
QStringList filler(int count)
{
    QStringList entries;
    for (int i = 0; i < count; ++i)
        entries.append(QStringLiteral("/filler/%1").arg(i));
    return entries;
}

// Writes each row as "title | detail", the form of the expected lists. mid() stops at the end of
// the rows, so too few suggestions give a shorter list and a failed comparison, not a read out of
// range.
QStringList titles(const QList<Suggestion> &rows, int first)
{
    QStringList shown;
    for (const Suggestion &row : rows.mid(0, first))
        shown.append(row.title + QLatin1String(" | ") + row.detail);
    return shown;
}

} // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name ending in
// _data fills a table. The slots share no members: each builds its own Finder, list or history, so
// their order does not matter.
class TestSearch : public QObject
{
    Q_OBJECT
private slots:
    void match_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        // Values streamed into a row must follow the order and types of these columns. Plain
        // string literals may go into the QString columns, since Qt Test converts them.
        QTest::addColumn<MatchKind>("kind");
        QTest::newRow("the same") << "calculator"
                                  << "Calculator" << MatchKind::Exact;
        QTest::newRow("the beginning") << "fire"
                                       << "Firefox ESR" << MatchKind::Prefix;
        QTest::newRow("a later word") << "esr"
                                      << "Firefox ESR" << MatchKind::WordStart;
        // The dash ends a word just as a blank does, so "notes" begins one in "quick-notes.txt".
        QTest::newRow("a word after a dash") << "notes"
                                             << "quick-notes.txt" << MatchKind::WordStart;
        QTest::newRow("words in another order") << "editor text"
                                                << "Text Editor" << MatchKind::WordStart;
        QTest::newRow("inside a word") << "fox"
                                       << "Firefox" << MatchKind::Substring;
        // "text" begins a word but "itor" lies inside "Editor"; the weaker of the two decides the
        // kind for the whole text.
        QTest::newRow("a word inside, another at a start") << "text itor"
                                                           << "Text Editor" << MatchKind::Substring;
        // The letters are found in order at positions 0, 4 and 6 of "firefox", the first of them
        // at a word start.
        QTest::newRow("letters with gaps") << "ffx"
                                           << "Firefox" << MatchKind::Gaps;
        // i, f and x do occur in order, at 1, 4 and 6, but the i is inside the word, which rules
        // the match out.
        QTest::newRow("gaps begin at a word start") << "ifx"
                                                    << "Firefox" << MatchKind::None;
        // With f at 0 and x at 6, the next s is at 13: three letters strewn over 14 characters,
        // where "ffx" above needs 7.
        QTest::newRow("gaps strewn too far") << "fxs"
                                             << "Firefox Extras Suite" << MatchKind::None;
        // The first e, at 3, is inside "Xfce" and may not begin a match. The search has to go on
        // to the e at 5, from where s, r and x follow at 6, 7 and 10.
        QTest::newRow("gaps over a later start") << "esrx"
                                                 << "Xfce Esr Extra" << MatchKind::Gaps;
        // Without the blank this would be the "ffx" found above; the blank makes two words, and
        // the gap match may not join them.
        QTest::newRow("gaps not across typed words") << "ff x"
                                                     << "Firefox" << MatchKind::None;
        // A letter missing leaves the others in order: found with gaps, better than a typo.
        QTest::newRow("a letter missing") << "firefx"
                                          << "Firefox" << MatchKind::Gaps;
        QTest::newRow("a letter wrong") << "firefoz"
                                        << "Firefox" << MatchKind::Typo;
        // The third f has no partner in "Firefox", so the letters are not all there in order and
        // the gap match cannot take this one first.
        QTest::newRow("a letter too many") << "fireffox"
                                           << "Firefox" << MatchKind::Typo;
        // Exchanging the neighbours e and r counts as one typo, although two positions differ.
        QTest::newRow("two letters swapped") << "fierfox"
                                             << "Firefox" << MatchKind::Typo;
        QTest::newRow("a typo in a later word") << "edotor"
                                                << "Text Editor" << MatchKind::Typo;
        // The typed text is held against the beginning of the name: "rhytnm" differs from "rhythm"
        // in one letter, and the missing "box" does not count.
        QTest::newRow("a typo while still typing") << "rhytnm"
                                                   << "Rhythmbox" << MatchKind::Typo;
        // y for r and z for x make two errors, one more than is forgiven.
        QTest::newRow("two typos") << "fiyefoz"
                                   << "Firefox" << MatchKind::None;
        // One letter away from "Calc", but four letters are too few for a typo to be forgiven.
        QTest::newRow("no typo under five letters") << "calx"
                                                    << "Calc" << MatchKind::None;
        QTest::newRow("case ignored") << "FIREFOX"
                                      << "firefox" << MatchKind::Exact;
        QTest::newRow("accents ignored") << "configuracion"
                                         << "Configuración" << MatchKind::Exact;
        QTest::newRow("accents typed, none in the name") << "café"
                                                         << "Cafe Bar" << MatchKind::Prefix;
        QTest::newRow("every typed word must match") << "text banana"
                                                     << "Text Editor" << MatchKind::None;
        // Blanks leave no word to look for, and that must not count as every word having matched.
        QTest::newRow("blanks alone match nothing") << "  "
                                                    << "Text" << MatchKind::None;
    }

    void match()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(MatchKind, kind);
        // Both sides are folded before they are compared, so the rows on case and accents test
        // foldText() and matchText() together.
        QCOMPARE(matchText(common::foldText(typed), common::foldText(name)).kind, kind);
    }

    // Catalogue captions are found as the user reads them, without the
    // access-key "&", each with the menu path it sits under.
    void catalogueSites()
    {
        // The qualified name is needed: inside the class, the slot of the same name hides the
        // function.
        const std::vector<CatalogueSite> &sites = quillfare::catalogueSites();
        QCOMPARE(sites.size(),
                 size_t(520 + 2)); // every entry with a target, "Acerca", "Descubre Internet"
        // Looked up by address because captions are not unique; order_data() expects two sites
        // called "Twitter".
        const auto facebook = std::find_if(sites.begin(), sites.end(), [](const auto &site) {
            return site.target == QLatin1String("https://www.facebook.com/Tessavin");
        });
        // Must come before the lines below, which read through the iterator: on failure QVERIFY
        // leaves the slot.
        QVERIFY(facebook != sites.end());
        QCOMPARE(facebook->caption, QStringLiteral("FaceBook"));
        QCOMPARE(
            facebook->path,
            QStringLiteral("Farrowline Club \u203a Eje \u203a Social \u203a Social Networking"));
        for (const CatalogueSite &site : sites)
            QVERIFY2(!site.caption.contains(u'&'), qPrintable(site.caption));
    }

    // The first rows offered, in order, for a typed text with every source on.
    void order_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("recent");
        // The length of this list is also the number of rows compared; what is offered after them
        // is left open.
        QTest::addColumn<QStringList>("first");
        const QStringList none;
        // "calc" begins the name "Calculator" but only the second word of "LibreOffice Calc", and
        // a beginning ranks higher.
        QTest::newRow("a name's beginning before a later word")
            << "calc" << none
            << QStringList{"Calculator | Application",
                           "LibreOffice Calc | Application \u00b7 Spreadsheet"};
        QTest::newRow("two words")
            << "text editor" << none << QStringList{"Text Editor | Application"};
        QTest::newRow("generic name")
            << "music" << none << QStringList{"Rhythmbox | Application \u00b7 Music Player"};
        QTest::newRow("keyword") << "notepad" << none << QStringList{"Text Editor | Application"};
        QTest::newRow("program of Exec")
            << "libreoffice" << none
            << QStringList{"LibreOffice Calc | Application \u00b7 Spreadsheet"};
        QTest::newRow("letters with gaps")
            << "ffx" << none << QStringList{"Firefox ESR | Application \u00b7 Web Browser"};
        QTest::newRow("one typo") << "rhythnbox" << none
                                  << QStringList{"Rhythmbox | Application \u00b7 Music Player"};
        QTest::newRow("accents") << "configuracion" << none
                                 << QStringList{"Configuración | Application \u00b7 Settings"};
        QTest::newRow("a site by its caption, access key left out")
            << "twitter" << none
            << QStringList{
                   "Twitter | Farrowline Club \u203a Eje \u203a Social \u203a Social Networking",
                   "Twitter | Tessavin \u203a Social Media"};
        QTest::newRow("a site by its address")
            << "twitter.com/tessavin" << none
            << QStringList{"Twitter | Tessavin \u203a Social Media"};
        // "calendar" begins a word in "GNOME Calendar" and lies inside "scalendar". After 20
        // fillers the file is last in the recent list, too far down to make up for that.
        QTest::newRow("a word start beats a substring used long ago")
            << "calendar" << (filler(20) << "~/docs/scalendar.txt")
            << QStringList{"GNOME Calendar | Application", "~/docs/scalendar.txt | Recent"};
        // The same two targets as in the row before, with the file now at the head of the recent
        // list. order() sets no use history, so this place alone turns the result round.
        QTest::newRow("a recent target used often beats a better match never used")
            << "calendar" << (QStringList{"~/docs/scalendar.txt"} + filler(20))
            << QStringList{"~/docs/scalendar.txt | Recent", "GNOME Calendar | Application"};
        QTest::newRow("more recent first among equals")
            << "notes" << QStringList{"~/b-notes.txt", "~/a-notes.txt"}
            << QStringList{"~/b-notes.txt | Recent", "~/a-notes.txt | Recent"};
        // The recent list holds an application under its name. That lifts the later-word match
        // above "Calculator", reversing the first row of this table.
        QTest::newRow("an application used lately rises")
            << "calc" << QStringList{"LibreOffice Calc"}
            << QStringList{"LibreOffice Calc | Application \u00b7 Spreadsheet",
                           "Calculator | Application"};
        // The row left is the application's, not the recent one. That no Recent row repeats it
        // further down is checked by the loop in order().
        QTest::newRow("an application in the recent list is shown once")
            << "editor" << QStringList{"Text Editor"} << QStringList{"Text Editor | Application"};
        // The second recent address contains "twitter.com/t" but does not begin with the typed
        // text, so it may not take either of the first two places.
        QTest::newRow("an address is completed, not searched")
            << "https://twitter.com/t"
            << QStringList{"https://twitter.com/tessavin-old", "https://x.org/twitter.com/t"}
            << QStringList{"https://twitter.com/tessavin-old | Recent",
                           "Twitter | Tessavin \u203a Social Media"};
    }

    void order()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, recent);
        QFETCH(QStringList, first);
        Finder finder([recent] { return recent; });
        finder.setApplications(fixtureApplications());
        // The second argument, the names read from a folder, is empty here; listedRows() covers
        // it.
        const QList<Suggestion> rows = finder.suggest(typed, {});
        QCOMPARE(titles(rows, int(first.size())), first);
        QSet<QString> fieldTexts;
        for (const Suggestion &row : rows) {
            // A Recent row may not repeat the field text of any row above it, whatever that row's
            // kind and ignoring case. Rows of other kinds are recorded but not checked themselves.
            if (row.kind == Suggestion::Kind::Recent)
                QVERIFY2(!fieldTexts.contains(row.fieldText.toLower()), qPrintable(row.fieldText));
            fieldTexts.insert(row.fieldText.toLower());
        }
    }

    // Ranking by use: how often and how lately each target was opened, with
    // the match's quality. `uses` gives each target's openings and the days
    // since the last; the recent list holds them in the order given.
    void byUse_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("recent");
        QTest::addColumn<Uses>("uses");
        QTest::addColumn<QStringList>("first");
        // The file opened once comes first, so the recent list's order speaks for it and use has
        // to overcome that.
        const QStringList both{"~/docs/once-notes.txt", "~/docs/often-notes.txt"};
        // The pairs belong to the recent targets by index: one opening 0.001 days ago, about 86
        // seconds, against 50 openings a day ago.
        QTest::newRow("used often beats used once but later")
            << "notes" << both << Uses{{1, 0.001}, {50, 1}}
            << QStringList{"~/docs/often-notes.txt | Recent", "~/docs/once-notes.txt | Recent"};
        QTest::newRow("without use, the later first")
            << "notes" << both << Uses{}
            << QStringList{"~/docs/once-notes.txt | Recent", "~/docs/often-notes.txt | Recent"};
        // Three openings just now outweigh 50 that lie 150 days back, so the count must lose
        // weight with age.
        QTest::newRow("much use long ago fades")
            << "notes" << both << Uses{{3, 0.001}, {50, 150}}
            << QStringList{"~/docs/once-notes.txt | Recent", "~/docs/often-notes.txt | Recent"};
        QTest::newRow("use lifts a weaker match above a better one")
            << "calendar" << QStringList{"~/docs/scalendar.txt"} << Uses{{30, 0.5}}
            << QStringList{"~/docs/scalendar.txt | Recent", "GNOME Calendar | Application"};
        // The file matches "calc" only with gaps, and two openings three days ago are not enough
        // to lift it over a name that begins with the text.
        QTest::newRow("a match still counts: a name's beginning over use of a gap")
            << "calc" << QStringList{"~/c-a-l-c-x.txt"} << Uses{{2, 3}}
            << QStringList{"Calculator | Application"};
    }

    void byUse()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, recent);
        QFETCH(Uses, uses);
        QFETCH(QStringList, first);
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        QByteArray ini = "[Use]\nCount=" + QByteArray::number(uses.size()) + "\n";
        // Writes a line of index, count, time in seconds and target: the pair {50, 1} at index 1
        // becomes "1=50", the time now less 86400, then the path. There may be no more uses than
        // recent targets, since both are read at i.
        for (qsizetype i = 0; i < uses.size(); ++i) {
            ini += QByteArray::number(i) + "=" + QByteArray::number(uses.at(i).first) + " " +
                   QByteArray::number(now - qint64(uses.at(i).second * 86400)) + " " +
                   recent.at(i).toUtf8() + "\n";
        }
        UseHistory history;
        history.read(IniDocument::fromBytes(ini));
        // Makes sure every line was accepted; a dropped one would otherwise show up as a puzzling
        // ranking.
        QCOMPARE(history.uses().size(), size_t(uses.size()));
        Finder finder([recent] { return recent; });
        finder.setApplications(fixtureApplications());
        // The finder gets a pointer to the local history, which is declared before it and
        // therefore destroyed after it.
        finder.setUseHistory(&history);
        QCOMPARE(titles(finder.suggest(typed, {}), int(first.size())), first);
    }

    // Kept across saves in its own section, bounded, the least worth going.
    void useHistoryKept()
    {
        // Five openings of one target plus maxUseEntries + 10 different ones make maxUseEntries +
        // 11 targets, so eleven have to go. The target's own " = " tests that the key's separator
        // is not confused with the text.
        UseHistory history;
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        for (int i = 0; i < 5; ++i)
            history.record(QStringLiteral("/often used = yes"), now - 3600);
        for (int i = 0; i < maxUseEntries + 10; ++i)
            history.record(QStringLiteral("/once/%1").arg(i), now - 86400 * (maxUseEntries - i));
        QCOMPARE(history.uses().size(), size_t(maxUseEntries));
        // The document already has a [Recent] section, to show that writing the history leaves it
        // alone.
        IniDocument document = IniDocument::fromBytes("[Recent]\nCount=1\n0=/x\n");
        history.write(document);
        UseHistory again;
        // Goes through bytes rather than the document in memory, so the written text itself has to
        // be readable again.
        again.read(IniDocument::fromBytes(document.toBytes()));
        QCOMPARE(again.uses().size(), size_t(maxUseEntries));
        QCOMPARE(again.uses().front().target, QStringLiteral("/often used = yes"));
        QCOMPARE(again.uses().front().times, 5);
        QVERIFY(again.worth(QStringLiteral("/once/0"), now) == 0); // the oldest went
        QVERIFY(again.worth(QStringLiteral("/often used = yes"), now) > 0);
        // [Recent] keeps its own keys and rules.
        QCOMPARE(document.value(u"Recent", u"0"), QStringLiteral("/x"));
        // The two keys are Count and 0; a use entry written into this section would raise the
        // number.
        QCOMPARE(document.keyCount(u"Recent"), 2);
    }

    // Folders and files read for a path come after recent targets that begin
    // with it, in the order they were read; a target already offered is not
    // offered twice.
    void listedRows()
    {
        Finder finder([] { return QStringList{"/data/beta/", "/data/alpha.txt"}; });
        // "/data/alpha.txt" is both recent and listed: it must appear once, as Recent. Of the
        // others, the slash at the end of "/data/Gamma/" makes it a Folder, and "/data/zeta"
        // without one a File.
        const QList<Suggestion> rows = finder.suggest(
            QStringLiteral("/data/"), {"/data/alpha.txt", "/data/Gamma/", "/data/zeta"});
        QStringList shown;
        for (const Suggestion &row : rows)
            shown.append(row.fieldText + u' ' + row.detail);
        QCOMPARE(shown, (QStringList{"/data/beta/ Recent", "/data/alpha.txt Recent",
                                     "/data/Gamma/ Folder", "/data/zeta File"}));
        // The typed text is no path here, so the listed name is offered as a Program; it is looked
        // for in the last row because listed names follow the other sources.
        const QList<Suggestion> programs =
            finder.suggest(QStringLiteral("gnome-ca"), {"gnome-calendar"});
        QCOMPARE(programs.last().detail, QStringLiteral("Program"));
    }

    // An application row knows its entry, for Enter; the index finds the one
    // application of a name for the open request.
    void applicationRows()
    {
        Finder finder([] { return QStringList(); });
        const auto apps = fixtureApplications();
        finder.setApplications(apps);
        const QList<Suggestion> rows = finder.suggest(QStringLiteral("rhythm"), {});
        QVERIFY(!rows.isEmpty());
        QCOMPARE(rows.first().kind, Suggestion::Kind::Application);
        QCOMPARE(rows.first().fieldText, QStringLiteral("Rhythmbox"));
        QCOMPARE(rows.first().desktopFile, QStringLiteral("/apps/Rhythmbox.desktop"));
        // onlyOneNamed() gives an index into the list, here for a name typed in lower case, and
        // text() reads the entry's file at it.
        QCOMPARE(apps->text(apps->onlyOneNamed(u"rhythmbox"), ApplicationList::File),
                 QStringLiteral("/apps/Rhythmbox.desktop"));
        // The beginning of a name is enough for a suggestion but not for this lookup, which wants
        // the whole name and answers -1.
        QCOMPARE(apps->onlyOneNamed(u"Rhythm"), -1);

        // A copy, as the shared list is const. Its added entry differs from "Rhythmbox" only in
        // case, so two now carry the name, and the answer is -1 rather than the first of them.
        auto twice = std::make_shared<ApplicationList>(*apps);
        ApplicationEntry again;
        again.name = QStringLiteral("rhythmbox");
        twice->append(again);
        QCOMPARE(twice->onlyOneNamed(u"Rhythmbox"), -1);
    }
};

// Supplies main(), which creates the application object and runs the slots. The moc output is
// included after it because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestSearch)
#include "tst_search.moc"
