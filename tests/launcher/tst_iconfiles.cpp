// Icons an application names by a file of its own are anyone's files: a
// named pipe never holds up the list (the row shows its kind's icon and the
// pipe is refused unread), a real picture comes in a moment later, and a
// small file that declares an enormous picture is not decoded.
#include "search/iconfiles.h"
#include "search/suggestionmodel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace quillfare;

namespace {

Suggestion applicationRow(const QString &icon)
{
    Suggestion row;
    row.kind = Suggestion::Kind::Application;
    row.title = QStringLiteral("Some Application");
    row.fieldText = row.title;
    row.icon = icon;
    return row;
}

QImage shown(const SuggestionModel &model)
{
    const QIcon icon = model.data(model.index(0), Qt::DecorationRole).value<QIcon>();
    return icon.pixmap(QSize(16, 16)).toImage();
}

} // namespace

class TestIconFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void namedPipeHoldsNothingUp()
    {
        const QString pipe = m_dir.filePath(QStringLiteral("icon.png"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // Should anything open the pipe to read it, this writer lets it go on
        // after a while, so that the test fails rather than hangs.
        std::atomic<bool> done{false};
        std::thread writer([&] {
            for (int i = 0; i < 30 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        });
        SuggestionModel model;
        QSignalSpy read(&model, &SuggestionModel::iconFileRead);
        QElapsedTimer timer;
        timer.start();
        model.setRows({applicationRow(pipe)});
        const QImage first = shown(model);
        const qint64 elapsed = timer.elapsed();
        QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed)));
        QVERIFY(!first.isNull()); // its kind's icon meanwhile
        QTRY_COMPARE(read.size(), 1);
        QCOMPARE(read.first().at(1).toBool(), false);
        QCOMPARE(shown(model), first);
        done = true;
        writer.join();
    }

    void pictureComesInLater()
    {
        const QString path = m_dir.filePath(QStringLiteral("red.png"));
        QImage red(48, 48, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(path, "PNG"));
        SuggestionModel model;
        model.setRows({applicationRow(path)});
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(shown(model).pixelColor(8, 8) != QColor(Qt::red));
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(shown(model).pixelColor(8, 8), QColor(Qt::red));
    }

    // Small on disk, enormous once decoded: refused by its declared size.
    void declaredGiantRefused()
    {
        const QString path = m_dir.filePath(QStringLiteral("giant.png"));
        {
            QImage giant(20000, 20000, QImage::Format_Mono);
            giant.fill(0);
            QVERIFY(giant.save(path, "PNG"));
        }
        QVERIFY(QFileInfo(path).size() < maxIconFileSize);
        SuggestionModel model;
        QSignalSpy read(&model, &SuggestionModel::iconFileRead);
        model.setRows({applicationRow(path)});
        const QImage first = shown(model);
        QTRY_COMPARE(read.size(), 1);
        QCOMPARE(read.first().at(1).toBool(), false);
        QCOMPARE(shown(model), first);
    }

    void decodedWithinBounds_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("kept");
        QTest::newRow("an icon's own size") << QSize(48, 48) << QSize(48, 48);
        QTest::newRow("a large one made smaller") << QSize(512, 256) << QSize(64, 32);
        QTest::newRow("past the bound") << QSize(maxIconSide + 1, 16) << QSize(0, 0);
    }

    void decodedWithinBounds()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, kept);
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&buffer, "PNG"));
        const QImage decoded = decodeIconFile(bytes, QStringLiteral("/icons/x.png"));
        QCOMPARE(decoded.size(), kept);
    }
};

QTEST_MAIN(TestIconFiles)
#include "tst_iconfiles.moc"
