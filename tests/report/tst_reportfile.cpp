/*
 * Writes page records, alone or with their chart, into the report format and reads them back, then
 * gives the reader damaged bytes and paths that are not ordinary files. A file is a 20-byte
 * header, with the payload's length at 12 and its CRC-32 at 16, then the payload: title, page
 * fields, operations and, if given, the chart. Many refusal rows change a good encoding and seal
 * it again, so that the checksum passes and the changed value itself has to be refused. Their
 * offsets are sums of field sizes and must follow any change to the format.
 */
#include "common/designfonts.h"
#include "fixturechart.h"
#include "report/pageproducer.h"
#include "report/reportfile.h"
#include "unreadablefile.h"

#include <cstring>
#include <memory>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace report;

namespace {

PageRecord fixturePage()
{
    return producePage(loadChart(testing::paintingFixture()), 96).record;
}

ChartDocument fixtureDocument()
{
    return loadChart(testing::paintingFixture());
}

// A chart of one memo, so the offsets of its fields are plain.
ChartDocument oneMemo()
{
    // The title "M" and the family "Arial" take 1 and 5 bytes, which the offset sums in
    // refusesBadFiles_data count on.
    ChartDocument doc;
    doc.reportTitle = QStringLiteral("M");
    ChartElement memo;
    memo.number = 1;
    memo.kind = ElementKind::Memo;
    memo.font.family = QStringLiteral("Arial");
    memo.textColour = Qt::black;
    memo.background = Qt::white;
    memo.lines = {QStringLiteral("uno"), QStringLiteral("dos")};
    doc.elements.push_back(memo);
    return doc;
}

void putU16(QByteArray &bytes, int offset, quint16 value)
{
    bytes[offset] = char(value);
    bytes[offset + 1] = char(value >> 8);
}

void putU32(QByteArray &bytes, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char(value >> (8 * i));
}

quint32 getU32(const QByteArray &bytes, int offset)
{
    quint32 v = 0;
    // The cast to quint8 matters where char is signed: 0xF0 would widen to 0xFFFFFFF0 and set the
    // bits of all higher bytes.
    for (int i = 0; i < 4; ++i)
        v |= quint32(quint8(bytes[offset + i])) << (8 * i);
    return v;
}

// Re-seals a payload edited in place, so only the edit is wrong.
QByteArray reseal(QByteArray bytes)
{
    // The checksum covers byte 20 onwards, so writing the length does not alter it. The array must
    // hold a full header; it is a copy, so the caller's bytes stay as they were.
    putU32(bytes, 12, quint32(bytes.size() - 20));
    putU32(bytes, 16, reportCrc32(QByteArrayView(bytes).sliced(20)));
    return bytes;
}

// Offset of the operation count in the fixture's payload: header, title, six fields.
int countOffset(const PageRecord &record)
{
    // The title is counted in UTF-8 bytes, because an accented letter takes two. Its four-byte
    // length stands before it; five four-byte fields and a single byte follow. Edits below count
    // back from here: the resolution, for one, starts at count - 1 - 12.
    return 20 + 4 + int(record.title.toUtf8().size()) + 5 * 4 + 1;
}

} // namespace

class TestReportFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { common::installFontSubstitutes(); }

    void roundTripKeepsThePageRecord()
    {
        const PageRecord page = fixturePage();
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("page.QRP"));
        QString error;
        QVERIFY2(saveReport(page, nullptr, name, &error), qPrintable(error));
        const ReportReadResult back = loadReport(name);
        QCOMPARE(back.error, ReportReadError::None);
        QCOMPARE(back.record.ops.size(), page.ops.size());
        QVERIFY(back.record == page);
        // And the text survives, accents and spaces included.
        QByteArray encoded = encodeReport(page);
        // Only drawn lines reach the record, so the memo's cut-off line must be missing from the
        // bytes, while a drawn line stands there with its leading spaces.
        QVERIFY(encoded.contains("Ejercitar") == false);
        QVERIFY(encoded.contains("  lead"));
    }

    void refusesBadFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("error");
        const PageRecord page = fixturePage();
        const QByteArray good = encodeReport(page);

        QTest::newRow("empty") << QByteArray() << int(ReportReadError::NotOurs);
        QTest::newRow("a PDF") << QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj")
                               << int(ReportReadError::NotOurs);
        QTest::newRow("text") << QByteArray("GSQRP\n") << int(ReportReadError::NotOurs);
        // Fourteen bytes end inside the length field, so the file must count as cut short, not as
        // foreign.
        QTest::newRow("header cut") << good.left(14) << int(ReportReadError::Truncated);
        QTest::newRow("payload cut")
            << good.left(good.size() - 7) << int(ReportReadError::Truncated);
        QByteArray newer = good;
        // Byte 8 holds the version. It lies outside the checksum, so the row needs no resealing.
        newer[8] = char(reportFileVersion + 1);
        QTest::newRow("newer version") << newer << int(ReportReadError::NewerVersion);
        QByteArray flipped = good;
        // Not resealed, so the stored checksum no longer matches the payload.
        flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x40);
        QTest::newRow("flipped bit") << flipped << int(ReportReadError::Corrupt);
        QTest::newRow("trailing bytes")
            << good + QByteArray(3, 'x') << int(ReportReadError::Corrupt);

        const int count = countOffset(page);
        // Proves the computed offset before the rows below edit at it; with a wrong one they would
        // damage some other field.
        QCOMPARE(getU32(good, count), quint32(page.ops.size()));
        QByteArray huge = good;
        // A reader that made room for this many operations before checking would ask for far too
        // much memory.
        putU32(huge, count, 0xFFFFFFF0u);
        QTest::newRow("huge count") << reseal(huge) << int(ReportReadError::Corrupt);
        QByteArray more = good;
        putU32(more, count, quint32(page.ops.size() + 1));
        QTest::newRow("count past the end") << reseal(more) << int(ReportReadError::Corrupt);
        QByteArray longTitle = good;
        putU32(longTitle, 20, 0x7FFFFFFFu);
        QTest::newRow("title past the end") << reseal(longTitle) << int(ReportReadError::Corrupt);
        QByteArray dpi = good;
        putU32(dpi, count - 1 - 12, 0);
        QTest::newRow("zero resolution") << reseal(dpi) << int(ReportReadError::Corrupt);
        QByteArray paper = good;
        putU32(paper, count - 1 - 20, 2000000000u);
        QTest::newRow("absurd paper") << reseal(paper) << int(ReportReadError::Corrupt);
        // The first operation's width (after kind, x and y) made negative.
        QByteArray width = good;
        putU32(width, count + 4 + 1 + 8, 0x80000000u);
        QTest::newRow("negative width") << reseal(width) << int(ReportReadError::Corrupt);

        // Sizes that would make the view or Copy page allocate without bound.
        QByteArray bigPage = good;
        // The paper stays 3797 tenths wide, about 1435 units at 96 dpi, so a page of 100000 cannot
        // belong to it.
        putU32(bigPage, count - 1 - 8, 100000);
        putU32(bigPage, count - 1 - 4, 100000);
        QTest::newRow("page far larger than its paper")
            << reseal(bigPage) << int(ReportReadError::Corrupt);
        QByteArray bigPaper = good;
        // Paper and page agree here, since 100000 tenths of a millimetre at 96 dpi are 37795
        // units; it is the size itself that has to be refused.
        putU32(bigPaper, count - 1 - 20, 100000);
        putU32(bigPaper, count - 1 - 16, 100000);
        putU32(bigPaper, count - 1 - 8, 37795);
        putU32(bigPaper, count - 1 - 4, 37795);
        QTest::newRow("paper ten metres a side")
            << reseal(bigPaper) << int(ReportReadError::Corrupt);
        QByteArray fineDpi = good;
        // The page size is raised along with the resolution: 3797 * 4800 / 254 = 71754 across.
        putU32(fineDpi, count - 1 - 12, 4800);
        putU32(fineDpi, count - 1 - 8, 71754);
        putU32(fineDpi, count - 1 - 4, 109554);
        QTest::newRow("resolution past any screen")
            << reseal(fineDpi) << int(ReportReadError::Corrupt);
        QByteArray farOff = good;
        putU32(farOff, count + 4 + 1, 1000000);
        QTest::newRow("operation far off the page")
            << reseal(farOff) << int(ReportReadError::Corrupt);
        PageRecord longText = page;
        for (PageOp &op : longText.ops) {
            if (op.kind == PageOpKind::Text) {
                // encodeReport seals this record itself, so the length of one line is all that
                // sets it apart from the good page.
                op.text = QString(5000, QLatin1Char('M'));
                break;
            }
        }
        QTest::newRow("a line longer than a page holds")
            << encodeReport(longText) << int(ReportReadError::Corrupt);

        // The chart that goes with the page.
        const ChartDocument memo = oneMemo();
        const QByteArray withMemo = encodeReport(page, &memo);
        // The chart is appended right after the operations, so it starts where the encoding
        // without a chart ends.
        const int docStart = int(good.size());
        // The title's length, the letter M, six 8-byte and three 4-byte fields come before the
        // element count.
        const int elementCount = docStart + 4 + 1 + 6 * 8 + 3 * 4;
        QCOMPARE(getU32(withMemo, elementCount), 1u);
        QByteArray elements = withMemo;
        putU32(elements, elementCount, 0xFFFFFFFFu);
        QTest::newRow("four billion elements declared")
            << reseal(elements) << int(ReportReadError::Corrupt);
        // After the element count come 1 and 16 bytes, the family's length and 5 letters, the
        // 2-byte font size and 9 bytes more. Reading back 2, the memo's number of lines, confirms
        // the sum.
        const int lineCount = elementCount + 4 + 1 + 16 + 4 + 5 + 2 + 1 + 4 + 4;
        QCOMPARE(getU32(withMemo, lineCount), 2u);
        QByteArray lines = withMemo;
        putU32(lines, lineCount, 1000000);
        QTest::newRow("a million memo lines declared")
            << reseal(lines) << int(ReportReadError::Corrupt);
        QByteArray lineLength = withMemo;
        putU32(lineLength, lineCount + 4, 0x40000000u);
        QTest::newRow("a memo line of a gigabyte declared")
            << reseal(lineLength) << int(ReportReadError::Corrupt);
        QByteArray fontSize = withMemo;
        // The same sum, stopped after the family name, lands on the font size.
        putU16(fontSize, elementCount + 4 + 1 + 16 + 4 + 5, 60000);
        QTest::newRow("a font of 60000 points")
            << reseal(fontSize) << int(ReportReadError::Corrupt);
        ChartDocument margins = memo;
        // A left margin as wide as the paper leaves no width for the content.
        margins.page.leftMargin = margins.page.width;
        QTest::newRow("margins wider than the paper")
            << encodeReport(page, &margins) << int(ReportReadError::Corrupt);
        // Resealing after the cut makes length and checksum fit the shorter bytes, so only reading
        // the chart can reveal the missing three.
        QTest::newRow("chart cut short")
            << reseal(withMemo.left(withMemo.size() - 3)) << int(ReportReadError::Corrupt);
    }
    void refusesBadFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, error);
        const ReportReadResult r = decodeReport(bytes);
        QCOMPARE(int(r.error), error);
        // A refused file hands over nothing, neither operations read before the error nor a chart.
        QVERIFY(r.record.ops.empty());
        QVERIFY(!r.document);
        QVERIFY(!reportReadMessage(r, QStringLiteral("x.QRP")).isEmpty());
    }

    void theChartGoesWithItsPage()
    {
        const PageRecord page = fixturePage();
        const ChartDocument document = fixtureDocument();
        const QByteArray bytes = encodeReport(page, &document);
        const ReportReadResult back = decodeReport(bytes);
        QCOMPARE(back.error, ReportReadError::None);
        QVERIFY(back.record == page);
        QVERIFY(back.document);
        // Encoding again compares the whole chart at once: a stored field that changed on the way
        // would change the bytes.
        QCOMPARE(encodeReport(back.record, &*back.document), bytes);
        QCOMPARE(back.document->elements.size(), document.elements.size());
        QCOMPARE(back.document->elements.back().number, int(document.elements.size()));
        // What was read produces the same page at any resolution.
        for (int dpi : {96, 300, 1200})
            QVERIFY2(producePage(*back.document, dpi).record == producePage(document, dpi).record,
                     qPrintable(QString::number(dpi)));
        // A page saved alone still reads, without a chart.
        const ReportReadResult alone = decodeReport(encodeReport(page));
        QCOMPARE(alone.error, ReportReadError::None);
        QVERIFY(!alone.document);
    }

    void loadReadsOnlyRegularFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("named pipe") << "pipe"
                                    << "it is not a regular file";
        QTest::newRow("folder") << "folder"
                                << "it is a folder";
        QTest::newRow("endless device") << "/dev/zero"
                                        << "it is not a regular file";
        QTest::newRow("empty device") << "/dev/null"
                                      << "it is not a regular file";
        QTest::newRow("past the size cap") << "large"
                                           << "it is larger than 4 MiB";
        QTest::newRow("missing") << "missing"
                                 << "No such file or directory";
    }
    void loadReadsOnlyRegularFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString name = dir.filePath(QStringLiteral("page.QRP"));
        if (kind == QLatin1String("large")) {
            // A valid start and a hole: the size alone refuses it.
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(encodeReport(fixturePage()));
            // One byte over the limit is the smallest size that must be refused.
            QVERIFY(file.resize(maxReportFileSize + 1));
        } else {
            name = testing::makeUnreadable(name, kind);
            QVERIFY(!name.isEmpty());
        }
        // Run aside, so that a reader stuck on the pipe fails here rather
        // than hanging the test; the writer opened then lets it go.
        ReportReadResult result;
        // The lambda uses result and name by reference, so result may be read only after wait()
        // has returned true.
        std::unique_ptr<QThread> reader(QThread::create([&] { result = loadReport(name); }));
        reader->start();
        if (!reader->wait(10000)) {
            QFile writer(name);
            writer.open(QIODevice::WriteOnly);
            // The thread must have ended before QFAIL leaves the function, since its lambda refers
            // to locals and destroying a running QThread is fatal.
            reader->wait();
            QFAIL("loading blocked");
        }
        QCOMPARE(result.error, ReportReadError::Unreadable);
        QVERIFY(result.record.ops.empty());
        QCOMPARE(reportReadMessage(result, name),
                 QStringLiteral("The file \u201c%1\u201d cannot be opened: %2.").arg(name, reason));
    }

    void checksumIsCrc32()
    {
        // The standard check value of CRC-32/IEEE, so other tools can verify files.
        QCOMPARE(reportCrc32("123456789"), 0xCBF43926u);
    }

    void saveToAMissingFolderFails()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("missing/page.QRP"));
        QString error;
        // Saving does not create the folder: it must return false, give a reason and leave no file
        // behind.
        QVERIFY(!saveReport(fixturePage(), nullptr, name, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(name));
    }
};

QTEST_MAIN(TestReportFile)
#include "tst_reportfile.moc"
