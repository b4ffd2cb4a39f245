// The shipped picture, shape record, icon and desktop entry, checked against
// each other and against the layout the selector needs; and the bitmap reader
// that reads the picture and the icon at start, against Qt's own.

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

struct BmpLayout
{
    int bits = 4;
    int width = 7;
    int height = 4; // negative: rows stored top-down
    quint32 compression = 0;
    quint32 headerSize = 40;
    int paletteEntries = 16;
};

} // namespace

Q_DECLARE_METATYPE(BmpLayout)

namespace {

// A bitmap file of `layout` with made-up pixels: palette indexes, or colours
// whose fourth byte varies (alpha where the file says so, noise where not).
QByteArray bmpFile(const BmpLayout &layout)
{
    const int rows = std::abs(layout.height);
    const int stride = (layout.width * layout.bits + 31) / 32 * 4;
    const bool masks = layout.compression == 3;
    const int masksSize = masks && layout.headerSize == 40 ? 12 : 0;
    const int palette = layout.bits <= 8 ? layout.paletteEntries : 0;
    const int pixelsAt = 14 + int(layout.headerSize) + masksSize + 4 * palette;
    QByteArray data(pixelsAt + stride * rows, '\0');
    auto put32 = [&data](int at, quint32 value) { qToLittleEndian(value, data.data() + at); };
    auto put16 = [&data](int at, quint16 value) { qToLittleEndian(value, data.data() + at); };
    data[0] = 'B';
    data[1] = 'M';
    put32(2, quint32(data.size()));
    put32(10, quint32(pixelsAt));
    put32(14, layout.headerSize);
    put32(18, quint32(layout.width));
    put32(22, quint32(layout.height));
    put16(26, 1);
    put16(28, quint16(layout.bits));
    put32(30, layout.compression);
    put32(34, quint32(stride * rows));
    put32(46, quint32(palette));
    if (masks) {
        put32(54, 0x00FF0000);
        put32(58, 0x0000FF00);
        put32(62, 0x000000FF);
        if (layout.headerSize >= 108)
            put32(66, 0xFF000000);
    }
    for (int i = 0; i < palette; ++i)
        put32(14 + int(layout.headerSize) + 4 * i, quint32(i * 0x0a1b2c) & 0xFFFFFF);
    for (int row = 0; row < rows; ++row) {
        char *line = data.data() + pixelsAt + row * stride;
        for (int x = 0; x < layout.width; ++x) {
            const quint32 value = quint32(x * 7 + row * 13 + 5);
            if (layout.bits <= 8) {
                const quint32 index = value % quint32(1 << layout.bits);
                const int bit = x * layout.bits;
                line[bit / 8] = char(uchar(line[bit / 8]) | (index << (8 - layout.bits - bit % 8)));
            } else if (layout.bits == 24) {
                for (int c = 0; c < 3; ++c)
                    line[3 * x + c] = char(value * (c + 3) * 29);
            } else {
                put32(int(line - data.constData()) + 4 * x, value * 0x9e3779b1u);
            }
        }
    }
    return data;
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

    void bitmapsReadAsQtReadsThem_data()
    {
        QTest::addColumn<BmpLayout>("layout");
        QTest::newRow("1 bit, rows padded") << BmpLayout{1, 13, 5, 0, 40, 2};
        QTest::newRow("4 bits, bottom-up") << BmpLayout{4, 7, 4, 0, 40, 16};
        QTest::newRow("4 bits, short palette") << BmpLayout{4, 6, 3, 0, 40, 5};
        QTest::newRow("8 bits, top-down") << BmpLayout{8, 5, -3, 0, 40, 200};
        QTest::newRow("24 bits") << BmpLayout{24, 3, 2, 0, 40, 0};
        QTest::newRow("32 bits, fourth byte unused") << BmpLayout{32, 4, 3, 0, 40, 0};
        QTest::newRow("32 bits, masks after the header") << BmpLayout{32, 4, 3, 3, 40, 0};
        QTest::newRow("32 bits with alpha, version 5") << BmpLayout{32, 5, -2, 3, 124, 0};
    }

    void bitmapsReadAsQtReadsThem()
    {
        QFETCH(BmpLayout, layout);
        const QByteArray file = bmpFile(layout);
        const QImage ours =
            common::decodeBmp(reinterpret_cast<const uchar *>(file.constData()), file.size());
        QVERIFY(!ours.isNull());
        QCOMPARE(ours.size(), QSize(layout.width, std::abs(layout.height)));
        const QImage qts = QImage::fromData(file, "BMP");
        QVERIFY(!qts.isNull());
        QCOMPARE(ours.format(),
                 qts.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        QCOMPARE(ours, qts.convertToFormat(ours.format()));
    }

    // Parts of the picture decoded into a larger image at an offset, as the
    // window paints it a rectangle at a time: each part lands where the whole
    // picture would have put it, and nothing outside the target is written.
    void partsDecodedWhereTheWholeGoes_data() { bitmapsReadAsQtReadsThem_data(); }

    void partsDecodedWhereTheWholeGoes()
    {
        QFETCH(BmpLayout, layout);
        const QByteArray file = bmpFile(layout);
        const auto *data = reinterpret_cast<const uchar *>(file.constData());
        const std::optional<common::BmpPixels> pixels = common::BmpPixels::parse(data, file.size());
        QVERIFY(pixels);
        const QImage whole = common::decodeBmp(data, file.size());
        const QPoint at(2, 1);
        QImage target(whole.width() + 1, whole.height() + 1, QImage::Format_ARGB32);
        target.fill(0x12345678);
        // The left column, then the rest in two rows; one part hangs over the
        // target's right edge (the target is narrower than at + width).
        const int w = whole.width(), h = whole.height();
        pixels->decodeInto(target, at, QRect(0, 0, 1, h));
        pixels->decodeInto(target, at, QRect(1, 0, w - 1, 1));
        pixels->decodeInto(target, at, QRect(1, 1, w + 5, h + 5));
        for (int y = 0; y < target.height(); ++y) {
            for (int x = 0; x < target.width(); ++x) {
                const QPoint inPicture = QPoint(x, y) - at;
                const QRgb expected =
                    whole.rect().contains(inPicture) ? whole.pixel(inPicture) : QRgb(0x12345678);
                QCOMPARE(target.pixel(x, y), expected);
            }
        }
    }

    // Files the reader does not take, or whose numbers do not fit their size,
    // come back null: Qt's reader has the last word on those.
    void bitmapsLeftToQt_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QByteArray good = bmpFile({});
        auto changed = [&good](int at, quint32 value) {
            QByteArray file = good;
            qToLittleEndian(value, file.data() + at);
            return file;
        };
        QTest::newRow("pixel rows cut short") << good.left(good.size() - 1);
        QTest::newRow("pixels past the end") << changed(10, quint32(good.size()) + 1);
        QTest::newRow("pixels inside the header") << changed(10, 20);
        QTest::newRow("palette beyond 4 bits") << changed(46, 17);
        QTest::newRow("run-length compressed") << changed(30, 2);
        QTest::newRow("16 bits") << changed(28, 16);
        QTest::newRow("no rows") << changed(22, 0);
        QTest::newRow("width far too large") << changed(18, 0x7fffffff);
        QTest::newRow("height far too large") << changed(22, 0x80000000);
        QTest::newRow("core header") << changed(14, 12);
        QTest::newRow("not a bitmap") << QByteArray("GIF89a").leftJustified(200, '\0');
        QByteArray otherMasks = bmpFile({32, 2, 2, 3, 40, 0});
        qToLittleEndian<quint32>(0x0000F800, otherMasks.data() + 54);
        QTest::newRow("32 bits, other masks") << otherMasks;
        QTest::newRow("header only") << good.left(54);
    }

    void bitmapsLeftToQt()
    {
        QFETCH(QByteArray, file);
        QVERIFY(common::decodeBmp(reinterpret_cast<const uchar *>(file.constData()), file.size())
                    .isNull());
    }

    // The picture the selector shows is the file's, pixel for pixel.
    void pictureReadAtStartIsTheFile()
    {
        const QImage read = common::readImageFile(Resources + QStringLiteral("balloon.bmp"), "BMP");
        QCOMPARE(read.format(), QImage::Format_RGB32);
        QCOMPARE(read, QImage(Resources + QStringLiteral("balloon.bmp"))
                           .convertToFormat(QImage::Format_RGB32));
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
