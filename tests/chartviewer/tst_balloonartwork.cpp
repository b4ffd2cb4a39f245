// The shipped picture, shape record, icon and desktop entry, checked against
// each other and against the layout the selector needs.

#include "common/imagefile.h"
#include "shaperecord.h"

#include <QtEndian>
#include <QtTest>

using namespace gorvenne;

namespace {

const QString Resources = QStringLiteral(":/gorvennesindrel/resources/");
const QRect RadioGroup(48, 60, 153, 77);
const QRect Button(152, 96, 41, 17);
const QRgb White = qRgb(255, 255, 255), Aqua = qRgb(0, 255, 255), Black = qRgb(0, 0, 0),
           Maroon = qRgb(128, 0, 0);

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint32 u32(const QByteArray &data, int offset)
{
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

quint16 u16(const QByteArray &data, int offset)
{
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

bool covers(const QRegion &region, const QRect &rect)
{
    return QRegion(rect).subtracted(region).isEmpty();
}

} // namespace

class TestBalloonArtwork : public QObject
{
    Q_OBJECT

private slots:
    void pictureFileLayout()
    {
        const QByteArray bmp = contents(Resources + QStringLiteral("balloon.bmp"));
        QCOMPARE(bmp.size(), 32722);
        QCOMPARE(bmp.left(2), QByteArray("BM"));
        QCOMPARE(u32(bmp, 2), 32722u); // file size
        QCOMPARE(u32(bmp, 10), 118u);  // pixel data offset
        QCOMPARE(u32(bmp, 14), 40u);   // information header size
        QCOMPARE(qint32(u32(bmp, 18)), 260);
        QCOMPARE(qint32(u32(bmp, 22)), 247); // positive: rows stored bottom-up
        QCOMPARE(u16(bmp, 26), 1);           // planes
        QCOMPARE(u16(bmp, 28), 4);           // bits per pixel
        QCOMPARE(u32(bmp, 30), 0u);          // no compression
        QCOMPARE(u32(bmp, 34), 32604u);      // 247 rows of 132 bytes
        QCOMPARE(u32(bmp, 46), 16u);         // palette entries

        const QList<QRgb> standard = {
            qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
        for (int i = 0; i < 16; ++i) {
            const char *entry = bmp.constData() + 54 + 4 * i; // blue, green, red, 0
            const QRgb colour = qRgb(quint8(entry[2]), quint8(entry[1]), quint8(entry[0]));
            QCOMPARE(colour, standard[i]);
            QCOMPARE(entry[3], '\0');
        }
        // Rows are 130 bytes of pixels padded to 132.
        for (int row = 0; row < 247; ++row)
            QCOMPARE(u16(bmp, 118 + row * 132 + 130), 0);
    }

    void pictureContent()
    {
        const QImage picture(Resources + QStringLiteral("balloon.bmp"));
        QCOMPARE(picture.size(), QSize(260, 247));
        QHash<QRgb, int> counts;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ++counts[picture.pixel(x, y)];
        QCOMPARE(counts.size(), 4); // white, aqua, black and maroon, nothing else
        QCOMPARE(counts.value(Maroon), 2);
        QVERIFY(counts.value(Aqua) > 15000);
        QVERIFY(counts.value(Black) > 1000);
        for (const QPoint corner : {QPoint(0, 0), QPoint(259, 0), QPoint(0, 246), QPoint(259, 246)})
            QCOMPARE(picture.pixel(corner), White);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) == Maroon)
                    QVERIFY2(picture.pixel(x - 1, y - 1) != White &&
                                 picture.pixel(x + 1, y + 1) != White,
                             "maroon pixel not inside the balloon");
        // The controls sit wholly on the aqua body.
        for (const QRect &control : {RadioGroup, Button})
            for (int y = control.top(); y <= control.bottom(); ++y)
                for (int x = control.left(); x <= control.right(); ++x)
                    QVERIFY2(picture.pixel(x, y) == Aqua,
                             qPrintable(QStringLiteral("not aqua at %1, %2").arg(x).arg(y)));
    }

    void shapeMatchesPicture()
    {
        const QImage picture(Resources + QStringLiteral("balloon.bmp"));
        const QByteArray data = contents(Resources + QStringLiteral("balloon.shape"));
        const ShapeRecord shape = ShapeRecord::read(data, picture.size());
        QCOMPARE(shape.status(), ShapeRecord::Status::Shaped);
        QCOMPARE(u32(data, 0), quint32(data.size() - 4)); // nothing after the record

        // Every aqua and maroon pixel, none of the white; black either way.
        const QRegion region = shape.region();
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb colour = picture.pixel(x, y);
                if (colour == Aqua || colour == Maroon)
                    QVERIFY2(region.contains(QPoint(x, y)), "body pixel left out");
                else if (colour == White)
                    QVERIFY2(!region.contains(QPoint(x, y)), "background pixel in the shape");
            }
        }
        QVERIFY(covers(region, RadioGroup));
        QVERIFY(covers(region, Button));

        // Banded form at its tidiest: no band repeats the spans of the band
        // right above it. (Sorting, touching and overlaps the reader checks.)
        const std::vector<QRect> &rects = shape.rects();
        QList<QPair<int, int>> previousSpans;
        int previousBottom = -1;
        for (size_t i = 0; i < rects.size();) {
            QList<QPair<int, int>> spans;
            size_t end = i;
            for (; end < rects.size() && rects[end].top() == rects[i].top(); ++end)
                spans.append({rects[end].left(), rects[end].right()});
            QVERIFY2(
                rects[i].top() != previousBottom + 1 || spans != previousSpans,
                qPrintable(QStringLiteral("band at %1 repeats the one above").arg(rects[i].top())));
            previousSpans = spans;
            previousBottom = rects[i].bottom();
            i = end;
        }
    }

    void icon()
    {
        const QImage icon(Resources + QStringLiteral("gorvennesindrel.png"));
        QCOMPARE(icon.size(), QSize(32, 32));
        QCOMPARE(icon.depth(), 32);
        QVERIFY(icon.hasAlphaChannel());
        QCOMPARE(qAlpha(icon.pixel(0, 31)), 0); // a shape, not a square
        QCOMPARE(icon.pixel(15, 12), Aqua);
        // The windows' icon is the same picture, alpha and all.
        const QImage windowIcon =
            common::readImageFile(Resources + QStringLiteral("gorvennesindrel.bmp"), "BMP");
        QCOMPARE(windowIcon.convertToFormat(QImage::Format_ARGB32),
                 icon.convertToFormat(QImage::Format_ARGB32));
    }

    void desktopEntry()
    {
        const QString entry =
            QStringLiteral(QF_SOURCE_DIR "/chartviewer/resources/gorvennesindrel.desktop");
        QProcess validate;
        validate.start(QStringLiteral("desktop-file-validate"), {entry});
        QVERIFY(validate.waitForFinished());
        QCOMPARE(validate.readAll(), QByteArray());
        QCOMPARE(validate.exitCode(), 0);
        const QByteArray text = contents(entry);
        QVERIFY(text.contains("\nExec=GorvenneSindrel\n"));
        QVERIFY(text.contains("\nIcon=gorvennesindrel\n"));
    }

    // The checked-in files are what the generator in tools/ makes today.
    void generatorReproducesResources()
    {
        QTemporaryDir out;
        QVERIFY(out.isValid());
        QProcess tool;
        tool.start(QStringLiteral("python3"),
                   {QStringLiteral(QF_SOURCE_DIR "/tools/balloon.py"), out.path()});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        for (const QString &name :
             {QStringLiteral("balloon.bmp"), QStringLiteral("balloon.shape"),
              QStringLiteral("gorvennesindrel.png"), QStringLiteral("gorvennesindrel.bmp")})
            QVERIFY2(contents(out.filePath(name)) == contents(Resources + name), qPrintable(name));
    }
};

QTEST_GUILESS_MAIN(TestBalloonArtwork)
#include "tst_balloonartwork.moc"
