#include "common/designfonts.h"
#include "fixturechart.h"
#include "report/pageproducer.h"
#include "report/reportfile.h"

#include <cstring>
#include <QTemporaryDir>
#include <QtTest>

using namespace gorvenne;

namespace {

PageRecord fixturePage()
{
    return producePage(loadChart(testing::paintingFixture()), 96).record;
}

void putU32(QByteArray &bytes, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char(value >> (8 * i));
}

quint32 getU32(const QByteArray &bytes, int offset)
{
    quint32 v = 0;
    for (int i = 0; i < 4; ++i)
        v |= quint32(quint8(bytes[offset + i])) << (8 * i);
    return v;
}

// Re-seals a payload edited in place, so only the edit is wrong.
QByteArray reseal(QByteArray bytes)
{
    putU32(bytes, 12, quint32(bytes.size() - 20));
    putU32(bytes, 16, reportCrc32(QByteArrayView(bytes).sliced(20)));
    return bytes;
}

// Offset of the operation count in the fixture's payload: header, title, six fields.
int countOffset(const PageRecord &record)
{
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
        QVERIFY2(saveReport(page, name, &error), qPrintable(error));
        const ReportReadResult back = loadReport(name, &error);
        QCOMPARE(back.error, ReportReadError::None);
        QCOMPARE(back.record.ops.size(), page.ops.size());
        QVERIFY(back.record == page);
        // And the text survives, accents and spaces included.
        QByteArray encoded = encodeReport(page);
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
        QTest::newRow("header cut") << good.left(14) << int(ReportReadError::Truncated);
        QTest::newRow("payload cut")
            << good.left(good.size() - 7) << int(ReportReadError::Truncated);
        QByteArray newer = good;
        newer[8] = char(2);
        QTest::newRow("newer version") << newer << int(ReportReadError::NewerVersion);
        QByteArray flipped = good;
        flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x40);
        QTest::newRow("flipped bit") << flipped << int(ReportReadError::Corrupt);
        QTest::newRow("trailing bytes")
            << good + QByteArray(3, 'x') << int(ReportReadError::Corrupt);

        const int count = countOffset(page);
        QCOMPARE(getU32(good, count), quint32(page.ops.size()));
        QByteArray huge = good;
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
    }
    void refusesBadFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, error);
        const ReportReadResult r = decodeReport(bytes);
        QCOMPARE(int(r.error), error);
        QVERIFY(r.record.ops.empty());
        QVERIFY(!reportReadMessage(r.error).isEmpty());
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
        QVERIFY(!saveReport(fixturePage(), name, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(name));
    }
};

QTEST_MAIN(TestReportFile)
#include "tst_reportfile.moc"
