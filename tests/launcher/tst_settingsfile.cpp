/*
 * Checks the launcher's settings from the text of a number up to the file on disk. A method whose
 * name ends in _data fills a table, and the method named without that ending runs once for each
 * row. The tests of the document go through bytes: fromBytes parses them, value and setValue read
 * and change keys, and toBytes is compared or parsed again to show that the result reads back. The
 * last tests use SettingsFile in a temporary folder. Each test builds its own documents and files,
 * so none depends on another having run.
 */
#include "settings/inidocument.h"
#include "settings/integertext.h"
#include "settings/launchererror.h"
#include "settings/settingsfile.h"

#include <QtTest>

#include <sys/stat.h>

using namespace quillfare;

namespace {

// Parses the bytes and reads one key. The text "<missing>" keeps an absent key apart from one with
// an empty value.
QString doc(const QByteArray &bytes, const char *section, const char *key)
{
    return IniDocument::fromBytes(bytes)
        .value(QString::fromUtf8(section), QString::fromUtf8(key))
        .value_or(QStringLiteral("<missing>"));
}

} // namespace

class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void countConversion_data()
    {
        // Where "ok" is false, "value" is a filler that countConversion does not look at.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("decimal") << "42" << true << 42;
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("leading zeros") << "007" << true << 7;
        QTest::newRow("plus") << "+7" << true << 7;
        QTest::newRow("minus") << "-5" << true << -5;
        // Spaces are skipped in front only. Further down, a space at the end, inside the number or
        // after the sign makes the text invalid, and so does a leading tab.
        QTest::newRow("leading blanks") << "   12" << true << 12;
        QTest::newRow("blanks then sign") << "  -3" << true << -3;
        // "$", "0x" and "x" each announce hex digits, in either case: 1F is 1 * 16 + 15 = 31.
        QTest::newRow("dollar hex") << "$1F" << true << 31;
        QTest::newRow("dollar hex lower") << "$1f" << true << 31;
        QTest::newRow("0x hex") << "0x1f" << true << 31;
        QTest::newRow("0X hex") << "0X1F" << true << 31;
        QTest::newRow("X hex") << "X1F" << true << 31;
        QTest::newRow("x hex") << "x1f" << true << 31;
        // The sign stands before the prefix and applies to the finished number: hex 10 is 16,
        // negated -16. The other order, "$-5", is refused below.
        QTest::newRow("signed hex") << "-$10" << true << -16;
        QTest::newRow("max") << "2147483647" << true << 2147483647;
        // The literal is long long because 2147483648 does not fit an int before the minus is
        // applied.
        QTest::newRow("min") << "-2147483648" << true << int(-2147483648LL);
        // Hex digits are taken as the 32 bits of an int, so all bits set is -1 and $80000000 is
        // the smallest int. The same number in decimal, 2147483648, is out of range.
        QTest::newRow("hex all bits") << "$FFFFFFFF" << true << -1;
        QTest::newRow("hex high bit") << "$80000000" << true << int(-2147483648LL);
        QTest::newRow("above max") << "2147483648" << false << 0;
        QTest::newRow("below min") << "-2147483649" << false << 0;
        // Twenty digits go beyond 64 bits too, so a wider sum that wraps round could not pass this
        // row.
        QTest::newRow("far out of range") << "99999999999999999999" << false << 0;
        // Nine digits need a 33rd bit. The value is refused, not cut down to its low 32 bits,
        // which would give 0.
        QTest::newRow("hex out of range") << "$100000000" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("blanks only") << "   " << false << 0;
        // These are all hex digits, but without a prefix the text is read as decimal.
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("dollar only") << "$" << false << 0;
        // A prefix needs at least one digit after it. Reading the leading 0 alone as a number
        // would wrongly accept this.
        QTest::newRow("0x only") << "0x" << false << 0;
        QTest::newRow("trailing blank") << "12 " << false << 0;
        QTest::newRow("inner blank") << "1 2" << false << 0;
        QTest::newRow("blank after sign") << "- 5" << false << 0;
        QTest::newRow("tab is not a blank") << "\t5" << false << 0;
        QTest::newRow("two signs") << "--5" << false << 0;
        QTest::newRow("sign after dollar") << "$-5" << false << 0;
        QTest::newRow("hex digit in decimal") << "1F" << false << 0;
        QTest::newRow("fraction") << "1.5" << false << 0;
        // An Arabic-Indic three. Unicode counts it as a digit, as it does the full-width five
        // below, but only 0 to 9 are accepted.
        QTest::newRow("other script digit") << QString::fromUtf8("\u0663") << false << 0;
        QTest::newRow("full-width digit") << QString::fromUtf8("\uFF15") << false << 0;
    }

    // Runs the same text through both conversions: parseInteger reports failure as an empty
    // optional, strToInt by throwing. They must agree on what is valid.
    void countConversion()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        const std::optional<int> parsed = parseInteger(text);
        QCOMPARE(parsed.has_value(), ok);
        // Valid rows end here, so the code below can expect strToInt to throw.
        if (ok) {
            QCOMPARE(*parsed, value);
            QCOMPARE(strToInt(text), value);
            return;
        }
        try {
            strToInt(text);
            QFAIL("no error raised");
        } catch (const LauncherError &error) {
            // The message carries the text as it was given, blanks included, between doubled
            // single quotes: abc gives ''abc'' is not a valid integer value.
            QCOMPARE(error.message(),
                     QStringLiteral("''%1'' is not a valid integer value").arg(text));
        }
    }

    // What a reader gets from the text after "=".
    void readValue_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "x"
                               << "x";
        // Spaces and tabs at both ends go, the space inside stays.
        QTest::newRow("blanks around") << " \t x y \t"
                                       << "x y";
        QTest::newRow("double quotes") << "\"x\""
                                       << "x";
        QTest::newRow("single quotes") << "'x'"
                                       << "x";
        // Blanks are cut before the quotes are removed and not again afterwards. The outer ones
        // vanish, while those within the quotes survive, which is how a value with blanks at its
        // edges can be stored.
        QTest::newRow("quotes inside blanks") << "  \" x \"  "
                                              << " x ";
        QTest::newRow("only one pair dropped") << "\"\"x\"\""
                                               << "\"x\"";
        // The quotes differ, so they are no pair and both belong to the value.
        QTest::newRow("unmatched pair kept") << "\"x'"
                                             << "\"x'";
        // The one character is both first and last. It must not pass for a pair, so a pair needs a
        // length of two at least.
        QTest::newRow("lone quote kept") << "\""
                                         << "\"";
        QTest::newRow("empty pair") << "\"\""
                                    << "";
        // The line is split at its first "=", and later ones belong to the value.
        QTest::newRow("equals in value") << "a=b"
                                         << "a=b";
    }

    void readValue()
    {
        QFETCH(QString, stored);
        QFETCH(QString, value);
        // Reads the text once directly and once as part of a document, so splitting the line must
        // neither add to the value nor take from it.
        QCOMPARE(QString::fromUtf8(IniDocument::readValue(stored.toUtf8())), value);
        QCOMPARE(doc("[Recent]\n0=" + stored.toUtf8() + "\n", "Recent", "0"), value);
    }

    // Any value we write reads back exactly, however long, quoted or blank-edged.
    void valueRoundTrip_data()
    {
        // Many of these values would come back changed if they were written bare, since reading
        // cuts blanks and drops a pair of quotes.
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << "";
        QTest::newRow("plain") << "C:\\Tools\\App.exe";
        QTest::newRow("leading blank") << " lead";
        QTest::newRow("trailing blank") << "trail ";
        QTest::newRow("trailing tab") << "tab\t";
        QTest::newRow("blanks only") << "   ";
        // Reading drops one outer pair, so a value with quotes of its own needs a further pair
        // around it in the file.
        QTest::newRow("double-quoted") << "\"C:\\Program Files\\x.exe\"";
        QTest::newRow("single-quoted") << "'x'";
        QTest::newRow("two quotes") << "\"\"";
        QTest::newRow("lone quote") << "\"";
        QTest::newRow("quote at one end") << "\"open";
        QTest::newRow("mixed quotes") << "'x\"";
        QTest::newRow("quoted with blank inside") << "\" x \"";
        // A semicolon begins a comment only at the start of a line. After "0=" it is part of the
        // value, and so is the bracket in the next row.
        QTest::newRow("looks like a comment") << "; not a comment";
        QTest::newRow("looks like a section") << "[Recent]";
        QTest::newRow("equals") << "a=b=c";
        QTest::newRow("ampersands and dash") << "http://x.org/?a=1&b=2";
        QTest::newRow("unicode") << QString::fromUtf8("/home/ana/Año 2013/日本語 🎉.txt");
        // The differing last letter shows that the end of the 5001 characters arrived.
        QTest::newRow("longer than 2047") << QString(5000, u'a') + u'z';
        // The mark stands for an encoding only at the start of the file. Within a value it is a
        // character like others and must be kept.
        QTest::newRow("starts with a byte order mark") << QStringLiteral(u"\uFEFFx");
    }

    void valueRoundTrip()
    {
        QFETCH(QString, value);
        IniDocument document;
        document.setValue(u"Recent", u"0", value);
        // The second key shows that the value before it ended where it should and did not swallow
        // or break the next line.
        document.setValue(u"Recent", u"1", QStringLiteral("next"));
        const IniDocument again = IniDocument::fromBytes(document.toBytes());
        QCOMPARE(again.value(u"Recent", u"0"), value);
        QCOMPARE(again.value(u"Recent", u"1"), QStringLiteral("next"));
    }

    // A line break cannot live in a line-based file; it must not become a line of its own.
    void lineBreakInValue()
    {
        IniDocument document;
        document.setValue(u"Recent", u"Count", QStringLiteral("1"));
        // Written as it is, this would add a second Count and a new section to the file.
        document.setValue(u"Recent", u"0", QStringLiteral("x\nCount=99\r\n[Evil]"));
        const IniDocument again = IniDocument::fromBytes(document.toBytes());
        QCOMPARE(again.value(u"Recent", u"Count"), QStringLiteral("1"));
        // Each break character turns into one space, so LF leaves one and CR LF leaves two.
        QCOMPARE(again.value(u"Recent", u"0"), QStringLiteral("x Count=99  [Evil]"));
        QCOMPARE(again.keyCount(u"Recent"), 2);
        QVERIFY(!again.contains(u"Evil", u"x"));
    }

    // Writing changes only the lines it must; everything else stays in place and in order.
    void editsInPlace_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QStringList>("changes"); // key=value pairs in section Recent
        QTest::addColumn<QByteArray>("after");
        // With nothing before it, the section starts at the top without a blank line. When one is
        // added after others, as further down, a blank line separates them.
        QTest::newRow("new file") << QByteArray() << QStringList{"Count=0"}
                                  << QByteArray("[Recent]\nCount=0\n");
        // "[ recent ]" is found despite blanks and case. The changed line keeps its spelling COUNT
        // but loses its blanks, and the new key goes behind the last key, before the trailing
        // comment. "k = v" is left alone, and the last line gains the break it lacked.
        QTest::newRow("comments, other sections, case and blanks")
            << QByteArray("; top\n[Other]\nk = v\n\n; about the list\n[ recent ]\n COUNT = 1 \n"
                          "0=old\n; trailing comment\n\n[Tail]\nz=1")
            << QStringList{"Count=2", "0=new", "1=added"}
            << QByteArray("; top\n[Other]\nk = v\n\n; about the list\n[ recent ]\nCOUNT=2\n"
                          "0=new\n1=added\n; trailing comment\n\n[Tail]\nz=1\n");
        QTest::newRow("comment between keys stays between them")
            << QByteArray("[Recent]\nCount=1\n# note\n0=a\n") << QStringList{"0=b", "1=c"}
            << QByteArray("[Recent]\nCount=1\n# note\n0=b\n1=c\n");
        QTest::newRow("windows line ends kept")
            << QByteArray("[Recent]\r\nCount=0\r\n") << QStringList{"Count=1", "0=a"}
            << QByteArray("[Recent]\r\nCount=1\r\n0=a\r\n");
        // A new value equal to what the line already reads as leaves the line untouched, with its
        // blanks and quotes.
        QTest::newRow("unchanged value keeps its spelling")
            << QByteArray("[Recent]\nCount = 1\n0=\"x\"\n") << QStringList{"Count=1", "0=x"}
            << QByteArray("[Recent]\nCount = 1\n0=\"x\"\n");
        QTest::newRow("section added after the others")
            << QByteArray("[Other]\nk=v") << QStringList{"Count=0"}
            << QByteArray("[Other]\nk=v\n\n[Recent]\nCount=0\n");
        // Writing changes the line that reading uses. If it changed the second one, the new value
        // would never be read back.
        QTest::newRow("first of two equal keys is the one")
            << QByteArray("[Recent]\n0=first\n0=second\n") << QStringList{"0=x"}
            << QByteArray("[Recent]\n0=x\n0=second\n");
        // A line without "=" counts as a key, so it is completed and no second line for 0 is
        // added.
        QTest::newRow("key without equals sign")
            << QByteArray("[Recent]\n0\n") << QStringList{"0=x"} << QByteArray("[Recent]\n0=x\n");
        QTest::newRow("keys before any section are not the section's")
            << QByteArray("0=stray\n[Recent]\nCount=0\n") << QStringList{"0=x"}
            << QByteArray("0=stray\n[Recent]\nCount=0\n0=x\n");
        // Both parts count as one section. 0 is changed where it stands, in the second part, while
        // 1 is new and goes behind the last key of the first.
        QTest::newRow("second part of a split section")
            << QByteArray("[Recent]\nCount=1\n[Other]\nk=v\n[RECENT]\n0=a\n")
            << QStringList{"0=b", "1=c"}
            << QByteArray("[Recent]\nCount=1\n1=c\n[Other]\nk=v\n[RECENT]\n0=b\n");
    }

    void editsInPlace()
    {
        QFETCH(QByteArray, before);
        QFETCH(QStringList, changes);
        QFETCH(QByteArray, after);
        IniDocument document = IniDocument::fromBytes(before);
        // Applies the changes in turn, each split at its first "=". A pair without one would give
        // the index -1, which first() does not allow.
        for (const QString &change : std::as_const(changes)) {
            const qsizetype eq = change.indexOf(u'=');
            document.setValue(u"Recent", change.first(eq), change.sliced(eq + 1));
        }
        QCOMPARE(document.toBytes(), after);
    }

    void keyCount()
    {
        const IniDocument document = IniDocument::fromBytes(
            "[Recent]\nCount=3\n0=a\n0=dup\n; c\n[Other]\nk=v\n[recent]\nCOUNT=9\n1=b\n");
        // Counts different names over both parts of the section, ignoring case: Count, 0 and 1.
        // The second 0 and the second COUNT add nothing, and the comment is no key.
        QCOMPARE(document.keyCount(u"RECENT"), 3);
        QCOMPARE(document.keyCount(u"Other"), 1);
        QCOMPARE(document.keyCount(u"Missing"), 0);
        // The first Count wins over the 9 in the later part, while 1 is found although only that
        // part has it.
        QCOMPARE(document.value(u"recent", u"count"), QStringLiteral("3"));
        QCOMPARE(document.value(u"Recent", u"1"), QStringLiteral("b"));
    }

    // Files from elsewhere: byte order marks, UTF-16, the Windows code page.
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QByteArray>("writtenPrefix"); // how a rewrite of the file starts
        const QString text = QString::fromUtf8("[Recent]\r\nCount=1\r\n0=Año ünïcode €\r\n");
        const QString entry = QString::fromUtf8("Año ünïcode €");
        // These encoders write no byte order mark by default, so the UTF-16 rows put one in front
        // themselves.
        QStringEncoder le(QStringConverter::Utf16LE);
        QStringEncoder be(QStringConverter::Utf16BE);
        QTest::newRow("utf-8") << text.toUtf8() << entry << QByteArray("[Recent]");
        QTest::newRow("utf-8 with bom")
            << "\xEF\xBB\xBF" + text.toUtf8() << entry << QByteArray("\xEF\xBB\xBF[Recent]");
        // The length is given because the bytes contain zeros: two for the mark and two each for
        // "[" and "R". Without it the array would end at the first zero.
        QTest::newRow("utf-16le with bom")
            << "\xFF\xFE" + QByteArray(le.encode(text)) << entry << QByteArray("\xFF\xFE[\0R\0", 6);
        QTest::newRow("utf-16be with bom")
            << "\xFE\xFF" + QByteArray(be.encode(text)) << entry << QByteArray("\xFE\xFF\0[\0R", 6);
        // F1 followed by "o" is not valid UTF-8 and there is no mark, so the bytes are read as
        // Windows-1252: F1 is ñ, 80 the euro sign, 93 and 94 the curly quotes. Those are no INI
        // quotes and stay in the value.
        QTest::newRow("windows-1252")
            << QByteArray("[Recent]\r\nCount=1\r\n0=A\xF1o \x80 \x93q\x94\r\n")
            << QString::fromUtf8("Año € “q”") << QByteArray("[Recent]");
    }

    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, entry);
        QFETCH(QByteArray, writtenPrefix);
        IniDocument document = IniDocument::fromBytes(bytes);
        QCOMPARE(document.value(u"Recent", u"0"), entry);
        // Adding a letter outside ASCII forces the old and the new text through one encoding, and
        // both must read back below.
        document.setValue(u"Recent", u"1", QString::fromUtf8("ß"));
        const QByteArray written = document.toBytes();
        // The prefix shows whether the mark and the width of the characters were kept. A failure
        // prints hex, since zero bytes would cut the text short.
        QVERIFY2(written.startsWith(writtenPrefix), written.toHex().constData());
        const IniDocument again = IniDocument::fromBytes(written);
        QCOMPARE(again.value(u"Recent", u"0"), entry);
        QCOMPARE(again.value(u"Recent", u"1"), QString::fromUtf8("ß"));
    }

    // Lines end in LF, CR LF or a lone CR (old Macs, some editors and sync
    // tools), mixed in one file too. Every key reads; a save keeps each line's
    // own ending, and a line added takes the ending of the file's first line.
    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QStringList>("read"); // Count, 0, 1 as read ("-" for missing)
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QByteArray>("after");
        // If a lone CR did not end a line, the whole file would be one line and no key would be
        // found.
        QTest::newRow("lone CR")
            << QByteArray("[Recent]\rCount=2\r0=/tmp/alpha\r1=/tmp/beta\r")
            << QStringList{"2", "/tmp/alpha", "/tmp/beta"}
            << QStringList{"Count=3", "0=/tmp/new", "1=/tmp/alpha", "2=/tmp/beta"}
            << QByteArray("[Recent]\rCount=3\r0=/tmp/new\r1=/tmp/alpha\r2=/tmp/beta\r");
        QTest::newRow("LF") << QByteArray("[Recent]\nCount=1\n0=a\n") << QStringList{"1", "a", "-"}
                            << QStringList{"Count=2", "1=b"}
                            << QByteArray("[Recent]\nCount=2\n0=a\n1=b\n");
        QTest::newRow("CR LF") << QByteArray("[Recent]\r\nCount=1\r\n0=a\r\n")
                               << QStringList{"1", "a", "-"} << QStringList{"Count=2", "1=b"}
                               << QByteArray("[Recent]\r\nCount=2\r\n0=a\r\n1=b\r\n");
        QTest::newRow("mixed, each line keeps its own")
            << QByteArray("[Recent]\r\nCount=2\n0=a\r1=b\r\n") << QStringList{"2", "a", "b"}
            << QStringList{"Count=3", "0=A", "2=c"}
            << QByteArray("[Recent]\r\nCount=3\n0=A\r1=b\r\n2=c\r\n");
        // The last line has no break, so it first gets the CR of the first line, and the new key
        // can then stand on a line of its own.
        QTest::newRow("lone CR first, no break at the end")
            << QByteArray("[Recent]\rCount=1\n0=a") << QStringList{"1", "a", "-"}
            << QStringList{"1=b"} << QByteArray("[Recent]\rCount=1\n0=a\r1=b\r");
        // CR CR LF is two breaks: the first ends the comment, the CR LF is a blank line. The new
        // key goes directly behind 0, before the blank line, with the CR of the first line.
        QTest::newRow("blank lines of every kind")
            << QByteArray("; c\r\r\n[Recent]\n\nCount=1\r\r0=a\r\n\r\n[Other]\rk=v\r")
            << QStringList{"1", "a", "-"} << QStringList{"0=b", "1=c"}
            << QByteArray("; c\r\r\n[Recent]\n\nCount=1\r\r0=b\r\n1=c\r\r\n[Other]\rk=v\r");
        // The "b" becomes a line of its own and counts as a key without "=", so the new key goes
        // behind it.
        QTest::newRow("CR ends a line within what looks like a value")
            << QByteArray("[Recent]\nCount=1\r0=a\rb\n") << QStringList{"1", "a", "-"}
            << QStringList{"1=c"} << QByteArray("[Recent]\nCount=1\r0=a\rb\n1=c\n");
        QStringEncoder le(QStringConverter::Utf16LE);
        // A CR takes two bytes here, so breaks have to be found in the decoded text, and an added
        // line must be encoded like the rest.
        QTest::newRow("UTF-16 with lone CR")
            << "\xFF\xFE" + QByteArray(le.encode(u"[Recent]\rCount=1\r0=ñ\r"))
            << QStringList{"1", QString::fromUtf8("ñ"), "-"} << QStringList{"1=x"}
            << "\xFF\xFE" + QByteArray(le.encode(u"[Recent]\rCount=1\r0=ñ\r1=x\r"));
    }

    void lineEnds()
    {
        QFETCH(QByteArray, before);
        QFETCH(QStringList, read);
        QFETCH(QStringList, changes);
        QFETCH(QByteArray, after);
        IniDocument document = IniDocument::fromBytes(before);
        QStringList values;
        for (const auto key : {u"Count", u"0", u"1"})
            values.append(document.value(u"Recent", key).value_or(QStringLiteral("-")));
        QCOMPARE(values, read);
        // Unchanged, the file is written back byte for byte (a last line
        // without a break gets the file's own).
        const QByteArray rewritten =
            QTest::currentDataTag() == QByteArrayView("lone CR first, no break at the end")
                ? before + '\r'
                : before;
        // The same document is written before and after the changes, so writing must leave it fit
        // for further edits.
        QCOMPARE(document.toBytes(), rewritten);
        for (const QString &change : std::as_const(changes)) {
            const qsizetype eq = change.indexOf(u'=');
            document.setValue(u"Recent", change.first(eq), change.sliced(eq + 1));
        }
        QCOMPARE(document.toBytes(), after);
        // Only the joined pieces are compared, so writeTo may divide its output as it likes. Each
        // piece is copied at once, because a view does not own its bytes.
        QByteArray pieces;
        document.writeTo([&pieces](QByteArrayView piece) { pieces.append(piece); });
        QCOMPARE(pieces, after);
    }

    void settingsPath_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("settings");
        // The settings lie beside the executable and carry its name, so a copy under another name
        // has settings of its own.
        QTest::newRow("no extension") << "/opt/q/Quillfare"
                                      << "/opt/q/Quillfare.ini";
        QTest::newRow("extension replaced") << "/opt/q/Quillfare.exe"
                                            << "/opt/q/Quillfare.ini";
        QTest::newRow("only the last extension") << "/opt/q/Quill.v2.bin"
                                                 << "/opt/q/Quill.v2.ini";
        // Only the file name is searched for an extension. Cutting at the last dot of the whole
        // path would give "/opt/q.ini".
        QTest::newRow("dot in folder") << "/opt/q.d/Quillfare"
                                       << "/opt/q.d/Quillfare.ini";
        QTest::newRow("copy under another name") << "/home/a/My Copy"
                                                 << "/home/a/My Copy.ini";
        // The leading dot marks a hidden file, not an extension. Otherwise the name would shrink
        // to ".ini".
        QTest::newRow("hidden name") << "/opt/q/.quill"
                                     << "/opt/q/.quill.ini";
    }

    void settingsPath()
    {
        QFETCH(QString, executable);
        QFETCH(QString, settings);
        QCOMPARE(settingsPathFor(executable), settings);
    }

    // Something other than a plain file at the path reads as empty and never
    // blocks the start: a pipe would wait for a writer that never comes.
    void readsOnlyPlainFiles()
    {
        QTemporaryDir dir;
        const QString pipe = dir.filePath(QStringLiteral("Quillfare.ini"));
        // Checked first, because a missing file would also read as empty and the test would then
        // prove nothing about pipes.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        SettingsFile file(pipe);
        QCOMPARE(file.read().keyCount(u"Recent"), 0);
        // The key is absent, not present with an empty value.
        QCOMPARE(file.read().value(u"Recent", u"Count"), std::nullopt);
    }

    // The single-key operations: read-or-initialise writes a missing key with its default.
    void readOrInitialise()
    {
        QTemporaryDir dir;
        SettingsFile file(dir.filePath(QStringLiteral("Quillfare.ini")));
        // No file exists yet, so this read gives the default and also creates the file with it.
        QCOMPARE(ReadIniValue(file, "Recent", "Count", "0"), QStringLiteral("0"));
        WriteIniValue(file, "Recent", "0", " spaced ");
        // The key is found despite the different case, so the default 7 is neither returned nor
        // written.
        QCOMPARE(ReadIniValue(file, "recent", "COUNT", "7"), QStringLiteral("0"));
        // An empty default is stored too, as the line "1=" expected below.
        QCOMPARE(ReadIniValue(file, "Recent", "1", ""), QString());
        QCOMPARE(ReadIniValue(file, "Recent", "0", "unused"), QStringLiteral(" spaced "));
        // Looks at the bytes themselves, since reading through SettingsFile would hide quotes and
        // line ends.
        QFile raw(file.path());
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // The keys stand in the order they were first written, and the blanks at the edges of the
        // value put it in quotes.
        QCOMPARE(raw.readAll(), QByteArray("[Recent]\nCount=0\n0=\" spaced \"\n1=\n"));
    }
};

// Runs with a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
