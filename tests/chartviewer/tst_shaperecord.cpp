/*
 * Builds shape records byte by byte and checks what ShapeRecord::read makes of them for a 260 by
 * 247 picture. record() lays out a list of rectangles as a consistent record, and a Tweak replaces
 * single fields, so a bad case can carry one chosen fault. Qt Test runs each _data slot before the
 * slot it is named for and feeds it the rows. Good rows must give the same pixels as unionOf(),
 * which builds its region without the reader; bad rows must give one exact status and no region.
 */
#include "shaperecord.h"

#include <optional>
#include <QtEndian>
#include <QtTest>

using namespace gorvenne;
using Status = ShapeRecord::Status;

// Lets Status be a column type for addColumn and QFETCH. It has to stand at global scope, outside
// the namespace.
Q_DECLARE_METATYPE(gorvenne::ShapeRecord::Status)

namespace gorvenne {
// QCOMPARE finds this by argument-dependent lookup, so it must live in the namespace of
// ShapeRecord. A failed comparison then prints the status as a number. Qt Test frees the returned
// string with delete[].
char *toString(const ShapeRecord::Status &status)
{
    return QTest::toString(int(status));
}
} // namespace gorvenne

namespace {

const QSize Picture(260, 247);

struct Edges
{
    // Right and bottom are exclusive: 10 to 50 is 40 pixels wide. The type is signed so that a
    // case can place an edge at -1.
    qint32 left, top, right, bottom;
};

// Header fields a case can set wrong; the rest follow from the rectangles.
struct Tweak
{
    // Replaces the leading length word, which counts the bytes after itself. Designated
    // initializers must name these members in the order they are declared here.
    std::optional<quint32> length = {};
    std::optional<quint32> headerSize = {};
    std::optional<quint32> kind = {};
    std::optional<quint32> count = {};
    std::optional<quint32> size = {};
    std::optional<Edges> bounds = {};
    // Appended after the record and not counted in the length word.
    QByteArray trailing = {};
};

void put(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void put(QByteArray &out, const Edges &e)
{
    // Goes through the quint32 overload; the cast keeps the bits, so -1 is written as FF FF FF FF.
    for (qint32 v : {e.left, e.top, e.right, e.bottom})
        put(out, quint32(v));
}

QByteArray record(const QList<Edges> &rects, const Tweak &tweak = {})
{
    // The bounds are the smallest box round the rectangles, so even a faulty list gets bounds that
    // agree with it. TwoBands gives 8, 5, 52, 9.
    Edges bounds{0, 0, 0, 0};
    if (!rects.isEmpty()) {
        bounds = rects.first();
        for (const Edges &r : rects) {
            bounds.left = qMin(bounds.left, r.left);
            bounds.top = qMin(bounds.top, r.top);
            bounds.right = qMax(bounds.right, r.right);
            bounds.bottom = qMax(bounds.bottom, r.bottom);
        }
    }
    QByteArray body;
    // Four words and the bounds make the 32 header bytes; each rectangle adds 16. TwoBands has a
    // body of 32 + 48 = 80 bytes, 84 with the length word.
    put(body, tweak.headerSize.value_or(32));
    put(body, tweak.kind.value_or(1));
    put(body, tweak.count.value_or(quint32(rects.size())));
    put(body, tweak.size.value_or(quint32(16 * rects.size())));
    put(body, tweak.bounds.value_or(bounds));
    for (const Edges &r : rects)
        put(body, r);
    QByteArray out;
    put(out, tweak.length.value_or(quint32(body.size())));
    return out + body + tweak.trailing;
}

QRegion unionOf(const QList<Edges> &rects)
{
    QRegion region;
    // Passes width and height because QRect's own right() and bottom() are inclusive.
    for (const Edges &r : rects)
        region += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    return region;
}

// Two bands: one rectangle, then two with a gap; used by most bad cases.
const QList<Edges> TwoBands = {{10, 5, 50, 7}, {8, 7, 20, 9}, {30, 7, 52, 9}};

} // namespace

class TestShapeRecord : public QObject
{
    Q_OBJECT

private slots:
    void goodRecords_data()
    {
        QTest::addColumn<QList<Edges>>("rects");
        QTest::addColumn<QByteArray>("trailing");

        QTest::newRow("whole picture") << QList<Edges>{{0, 0, 260, 247}} << QByteArray();
        // Right 260 and bottom 247 equal the picture's size and are still inside, since those
        // edges are exclusive.
        QTest::newRow("one pixel in the far corner")
            << QList<Edges>{{259, 246, 260, 247}} << QByteArray();
        QTest::newRow("two bands, spans a pixel apart") << TwoBands << QByteArray();
        QTest::newRow("bands with a gap between them")
            << QList<Edges>{{10, 5, 50, 7}, {20, 40, 30, 41}} << QByteArray();
        // Not the tidiest form, but a region all the same.
        QTest::newRow("neighbouring bands with the same spans")
            << QList<Edges>{{10, 5, 50, 7}, {10, 7, 50, 9}} << QByteArray();
        QTest::newRow("three alike bands of two spans, then another")
            << QList<Edges>{{10, 5, 20, 6}, {30, 5, 40, 6}, {10, 6, 20, 8}, {30, 6, 40, 8},
                            {10, 8, 20, 9}, {30, 8, 40, 9}, {10, 9, 40, 10}}
            << QByteArray();
        QTest::newRow("bytes after the record are not read") << TwoBands << QByteArray("junk");
    }

    void goodRecords()
    {
        QFETCH(QList<Edges>, rects);
        QFETCH(QByteArray, trailing);
        const ShapeRecord shape = ShapeRecord::read(record(rects, {.trailing = trailing}), Picture);
        QCOMPARE(shape.status(), Status::Shaped);
        QVERIFY(shape.hasRegion());
        QCOMPARE(shape.rects().size(), size_t(rects.size()));
        const QRegion expected = unionOf(rects);
        // The same pixels; how a region splits them into rectangles may differ.
        QCOMPARE(shape.region().xored(expected), QRegion());
        QCOMPARE(shape.bounds(), expected.boundingRect());
    }

    void badRecords_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<Status>("status");

        const QByteArray good = record(TwoBands);
        auto add = [](const char *name, const QByteArray &data, Status status) {
            QTest::newRow(name) << data << status;
        };
        add("nothing", QByteArray(), Status::Short);
        // The explicit size is needed: without it the literal would end at its first zero byte.
        add("part of the length word", QByteArray("\x00\x00\x00", 3), Status::Short);
        add("length word 0", record({}, {.length = 0}).left(4), Status::NoShape);
        add("length word 0, then bytes", record(TwoBands, {.length = 0}), Status::NoShape);
        add("cut off in the rectangles", good.left(good.size() - 1), Status::Short);
        add("cut off in the header", good.left(20), Status::Short);
        add("length shorter than a header", record({}, {.length = 16}), Status::Short);
        add("length of 4 GiB", record(TwoBands, {.length = 0xFFFFFFFF}), Status::Short);
        add("header size 40", record(TwoBands, {.headerSize = 40}), Status::HeaderSize);
        add("kind 2", record(TwoBands, {.kind = 2}), Status::Kind);
        add("list size not 16 per rectangle", record(TwoBands, {.size = 47}), Status::Size);
        // Count and list size agree here, so only the length gives the fault away: four rectangles
        // need 32 + 64 = 96 bytes, and the length says 80.
        add("count beyond the length", record(TwoBands, {.count = 4, .size = 64}), Status::Count);
        add("count short of the length", record(TwoBands, {.count = 2, .size = 32}), Status::Count);
        // 16 * 0x10000000 is 0 in 32 bits.
        add("count whose list size wraps", record({}, {.count = 0x10000000, .size = 0}),
            Status::Size);
        add("no rectangles", record({}), Status::Empty);
        add("no width", record({{10, 5, 10, 7}}), Status::BadRect);
        add("upside down", record({{10, 7, 20, 5}}), Status::BadRect);
        // One pixel too far: 261 against a width of 260.
        add("right of the picture", record({{250, 5, 261, 7}}), Status::Outside);
        add("below the picture", record({{10, 240, 20, 248}}), Status::Outside);
        add("left of the picture", record({{-1, 5, 20, 7}}), Status::Outside);
        add("above the picture", record({{10, -3, 20, 7}}), Status::Outside);
        add("bands out of order", record({{8, 7, 20, 9}, {10, 5, 50, 7}}), Status::Unsorted);
        add("spans out of order", record({{30, 7, 52, 9}, {8, 7, 20, 9}}), Status::Unsorted);
        // Spans in one band need a gap; the first ends at 20 and the second starts at 20.
        add("spans touching", record({{8, 7, 20, 9}, {20, 7, 30, 9}}), Status::Overlapping);
        add("spans overlapping", record({{8, 7, 20, 9}, {15, 7, 30, 9}}), Status::Overlapping);
        add("same band, other bottoms", record({{8, 7, 20, 9}, {30, 7, 40, 10}}),
            Status::Overlapping);
        add("band starting inside the last", record({{8, 7, 20, 9}, {8, 8, 20, 10}}),
            Status::Overlapping);
        // The true bounds are 8, 5, 52, 9. Each row moves one edge by one pixel, so a reader that
        // skips the check of any one edge fails its row.
        for (const auto &[name, bounds] : {std::pair{"bounds left", Edges{9, 5, 52, 9}},
                                           {"bounds top", Edges{8, 4, 52, 9}},
                                           {"bounds right", Edges{8, 5, 53, 9}},
                                           {"bounds bottom", Edges{8, 5, 52, 8}}})
            add(name, record(TwoBands, {.bounds = bounds}), Status::Bounds);
    }

    void badRecords()
    {
        QFETCH(QByteArray, data);
        QFETCH(Status, status);
        const ShapeRecord shape = ShapeRecord::read(data, Picture);
        QCOMPARE(shape.status(), status);
        QVERIFY(!shape.hasRegion());
        // A refused record must not leave behind the rectangles read before the fault.
        QVERIFY(shape.region().isEmpty());
    }
};

// No application object is made; QRegion and QByteArray work without one.
QTEST_APPLESS_MAIN(TestShapeRecord)
#include "tst_shaperecord.moc"
