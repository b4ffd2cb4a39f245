// Documents other programs opened lately, from recently-used.xbel as GTK
// writes it: the local files, newest first and bounded; a huge, truncated or
// broken file read without a hang; the file replaced while the launcher
// runs (as GTK saves it) read again.
#include "recent/recentdocuments.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace quillfare;

namespace {

// Both arguments go into the XML as they stand, so they must already be percent-encoded and
// XML-escaped. The one stamp serves as modified and visited, while added stays fixed.
QByteArray bookmark(const QByteArray &href, const QByteArray &modified)
{
    return "  <bookmark href=\"" + href + "\" added=\"2026-01-01T10:00:00.000000Z\" modified=\"" +
           modified + "\" visited=\"" + modified +
           "\">\n    <info><metadata owner=\"http://freedesktop.org\"><mime:mime-type "
           "type=\"text/plain\"/><bookmark:applications><bookmark:application name=\"Text "
           "Editor\" exec=\"&apos;gnome-text-editor %u&apos;\" "
           "modified=\"2026-01-01T10:00:00Z\" count=\"1\"/></bookmark:applications>"
           "</metadata></info>\n  </bookmark>\n";
}

QByteArray xbel(const QByteArray &bookmarks)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\" "
           "xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\" "
           "xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n" +
           bookmarks + "</xbel>\n";
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the paths.
QStringList paths(const RecentDocumentList &documents)
{
    QStringList all;
    for (const RecentDocument &document : documents)
        all.append(document.path);
    return all;
}

// The bytes are complete under the temporary name before the path gets them, so a reader never
// finds a half-written file there. A failed QVERIFY leaves only this helper; the calling test goes
// on.
void replaceFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path + QLatin1String(".tmp"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // QFile::rename does not overwrite, so the old file must go first. On the first call there is
    // none, hence the unchecked result.
    QFile::remove(path);
    QVERIFY(QFile::rename(path + QLatin1String(".tmp"), path));
}

} // namespace

// The parsing tests hand bytes straight to parseRecentDocuments; keptCurrent goes through a
// running RecentDocuments and a real file in m_dir.
class TestRecentDocuments : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Must run before filePath() is asked for, so that the tests work in the temporary folder and
    // not on the user's own list.
    void initTestCase() { qputenv("XDG_DATA_HOME", m_dir.path().toUtf8()); }

    void parsed_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("documents");
        // The older entry stands first, so the expected order is the reverse of the file's. The
        // stamps come with and without fractions of a second.
        const QByteArray two =
            bookmark("file:///home/u/Informe%20final.odt", "2026-01-03T09:00:00.000000Z") +
            bookmark("file:///home/u/notes.txt", "2026-01-04T09:00:00Z");
        QTest::newRow("as GTK writes it, newest first")
            << xbel(two) << QStringList{"/home/u/notes.txt", "/home/u/Informe final.odt"};
        QTest::newRow("only local files")
            << xbel(bookmark("https://example.org/x", "2026-01-04T09:00:00Z") +
                    bookmark("sftp://host/y.txt", "2026-01-04T09:00:00Z") + two)
            << QStringList{"/home/u/notes.txt", "/home/u/Informe final.odt"};
        // These are stamped a day later than the newest of the two, so they would head the list if
        // accepted.
        QTest::newRow("only absolute paths")
            << xbel(bookmark("file:notes.txt", "2026-01-05T09:00:00Z") +
                    bookmark("file:../x/y.txt", "2026-01-05T09:00:00Z") + two)
            << QStringList{"/home/u/notes.txt", "/home/u/Informe final.odt"};
        // Twenty bytes from "notes.txt" end the text at added="20, inside the second bookmark's
        // start tag; only the first bookmark is whole.
        QTest::newRow("truncated: what stands before the break")
            << xbel(two).first(xbel(two).indexOf("notes.txt") + 20)
            << QStringList{"/home/u/Informe final.odt"};
        // The length is explicit because the leading zero byte would otherwise end the array at
        // once.
        QTest::newRow("not XML") << QByteArray("\x00\xff garbage <<<", 15) << QStringList{};
        QTest::newRow("empty") << QByteArray() << QStringList{};
    }

    void parsed()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, documents);
        QCOMPARE(paths(parseRecentDocuments(file)), documents);
    }

    // Many entries: the newest kept, in bounded time and memory.
    void bounded()
    {
        QByteArray many;
        // Stamps rise by one second per entry, so the newest stand last in the file.
        for (int i = 0; i < 20000; ++i) {
            many += bookmark("file:///d/" + QByteArray::number(i) + ".txt",
                             QDateTime::fromSecsSinceEpoch(1700000000 + i)
                                 .toUTC()
                                 .toString(Qt::ISODate)
                                 .toLatin1());
        }
        QElapsedTimer timer;
        timer.start();
        const RecentDocumentList documents = parseRecentDocuments(xbel(many));
        QCOMPARE(documents.size(), size_t(maxRecentDocuments));
        QCOMPARE(documents.front().path, QStringLiteral("/d/19999.txt"));
        // 19999 down to 19000 is 1000 entries; this name must change along with
        // maxRecentDocuments.
        QCOMPARE(documents.back().path, QStringLiteral("/d/19000.txt"));
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    }

    // Written while the launcher runs, replaced as GTK replaces it; a file
    // past the size bound is not read at all.
    void keptCurrent()
    {
        const QString path = RecentDocuments::filePath();
        QCOMPARE(QFileInfo(path).path(), m_dir.path());
        RecentDocuments documents;
        // The spy is set up before start() so that the first signal is counted. That signal comes
        // even though no file exists yet.
        QSignalSpy changed(&documents, &RecentDocuments::changed);
        documents.start();
        QTRY_COMPARE(changed.size(), 1);
        QVERIFY(documents.documents()->empty());

        replaceFile(path, xbel(bookmark("file:///home/u/carta.odt", "2026-01-04T09:00:00Z")));
        // At least 2, not exactly: removal and rename may be noticed separately.
        QTRY_VERIFY(changed.size() >= 2 &&
                    paths(*documents.documents()) == QStringList{"/home/u/carta.odt"});

        // Blanks after the root element keep the XML well formed, so huge.txt would be listed if
        // the size did not rule the file out.
        QByteArray huge = xbel(bookmark("file:///home/u/huge.txt", "2026-01-05T09:00:00Z"));
        huge.append(QByteArray(maxRecentDocumentsFileSize, ' '));
        const qsizetype before = changed.size();
        replaceFile(path, huge);
        QTRY_VERIFY(changed.size() > before && documents.documents()->empty());
    }
};

QTEST_MAIN(TestRecentDocuments)
#include "tst_recentdocuments.moc"
