// Paints the launcher's pictures with QPainter and writes them as PNG files:
//   quillfare.png     48 x 48, 256 colours: a panel hanging from a nail, four coloured tiles
//                     (and, given a second folder, the same at the icon theme's other sizes)
//   folder-open.png   16 x 16: a yellow open folder (the Browse button)
//   check-green.png   16 x 16: a green check mark (the Execute button)
//   check-grey.png    16 x 16: the same mark in grey (Execute disabled)
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

QImage canvas(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The classic 256-colour icon: one palette entry is transparent, the others
// are the icon's colours, rounded just enough to fit (no dithering noise).
QImage toPaletted(const QImage &source)
{
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    for (int step = 1; step <= 64; step *= 2) {
        QList<QRgb> table{qRgba(0, 0, 0, 0)};
        QHash<QRgb, int> index;
        QImage out(argb.size(), QImage::Format_Indexed8);
        bool fits = true;
        for (int y = 0; y < argb.height() && fits; ++y) {
            uchar *line = out.scanLine(y);
            for (int x = 0; x < argb.width(); ++x) {
                const QRgb c = argb.pixel(x, y);
                if (qAlpha(c) < 128) {
                    line[x] = 0;
                    continue;
                }
                auto round = [step](int v) { return qMin(255, (v + step / 2) / step * step); };
                const QRgb key = qRgb(round(qRed(c)), round(qGreen(c)), round(qBlue(c)));
                auto it = index.find(key);
                if (it == index.end()) {
                    if (table.size() == 256) {
                        fits = false;
                        break;
                    }
                    it = index.insert(key, int(table.size()));
                    table.append(key);
                }
                line[x] = uchar(*it);
            }
        }
        if (fits) {
            out.setColorTable(table);
            return out;
        }
    }
    return argb;
}

// Drawn on a 48-unit grid; the 48 x 48 icon the program carries is cut down
// to 256 colours, the other sizes (for the desktop's icon theme) keep full colour.
QImage programIcon(int size = 48)
{
    QImage image = canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 48.0, size / 48.0);

    // The nail and the cord the panel hangs from.
    p.setPen(QPen(QColor(0x5a, 0x4a, 0x3a), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 5), QPointF(9, 17));
    p.drawLine(QPointF(24, 5), QPointF(39, 17));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x70, 0x78, 0x80));
    p.drawEllipse(QPointF(24, 5), 2.6, 2.6);
    p.setBrush(QColor(0xc8, 0xd0, 0xd8));
    p.drawEllipse(QPointF(23.4, 4.4), 1.0, 1.0);

    // The panel: a framed board with a soft shadow.
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(QRectF(6.5, 16.5, 37, 30), 3, 3);
    QLinearGradient board(0, 15, 0, 45);
    board.setColorAt(0, QColor(0xf4, 0xf7, 0xfa));
    board.setColorAt(1, QColor(0xc9, 0xd5, 0xdf));
    p.setBrush(board);
    p.setPen(QPen(QColor(0x4b, 0x5d, 0x6d), 1.2));
    p.drawRoundedRect(QRectF(5, 15, 38, 30), 3, 3);
    p.setBrush(QColor(0x4b, 0x5d, 0x6d));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(9, 17), 1.4, 1.4);
    p.drawEllipse(QPointF(39, 17), 1.4, 1.4);

    // Four tiles, two by two.
    const QColor tiles[4] = {QColor(0xe0, 0x3c, 0x31), QColor(0x2e, 0x9e, 0x44),
                             QColor(0x25, 0x6f, 0xd1), QColor(0xf2, 0xb8, 0x1c)};
    for (int i = 0; i < 4; ++i) {
        const QRectF r(9 + (i % 2) * 16, 19 + (i / 2) * 12.5, 14, 10.5);
        QLinearGradient shade(r.topLeft(), r.bottomLeft());
        shade.setColorAt(0, tiles[i].lighter(135));
        shade.setColorAt(1, tiles[i]);
        p.setBrush(shade);
        p.setPen(QPen(tiles[i].darker(150), 0.9));
        p.drawRoundedRect(r, 1.6, 1.6);
    }
    p.end();
    return size == 48 ? toPaletted(image) : image;
}

QImage openFolder()
{
    QImage image = canvas(16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor outline(0x8a, 0x62, 0x0a);

    // Back of the folder with its tab.
    QPainterPath back;
    back.moveTo(1.5, 13.5);
    back.lineTo(1.5, 3.5);
    back.lineTo(5.5, 3.5);
    back.lineTo(6.8, 5.0);
    back.lineTo(12.5, 5.0);
    back.lineTo(12.5, 7.5);
    p.setPen(QPen(outline, 1));
    p.setBrush(QColor(0xe8, 0xb9, 0x2e));
    p.drawPath(back);

    // A sheet of paper showing from inside.
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 0.8));
    p.drawRect(QRectF(3.5, 4.5, 7, 5));

    // The open front flap, tilted forward.
    QPainterPath front;
    front.moveTo(1.5, 13.5);
    front.lineTo(4.0, 7.5);
    front.lineTo(15.0, 7.5);
    front.lineTo(12.5, 13.5);
    front.closeSubpath();
    QLinearGradient fill(0, 7.5, 0, 13.5);
    fill.setColorAt(0, QColor(0xff, 0xe0, 0x6a));
    fill.setColorAt(1, QColor(0xf5, 0xc3, 0x2c));
    p.setBrush(fill);
    p.setPen(QPen(outline, 1));
    p.drawPath(front);
    return image;
}

QImage checkMark(const QColor &fill, const QColor &edge)
{
    QImage image = canvas(16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath mark;
    mark.moveTo(1.5, 8.5);
    mark.lineTo(4.0, 6.0);
    mark.lineTo(6.5, 8.5);
    mark.lineTo(12.5, 2.5);
    mark.lineTo(15.0, 5.0);
    mark.lineTo(6.5, 13.5);
    mark.closeSubpath();
    p.setPen(QPen(edge, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fill);
    p.drawPath(mark);
    return image;
}

bool save(const QImage &image, const QDir &dir, const char *name)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "launcher-art: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr,
                     "usage: launcher-art <launcher/resources folder> [<hicolor folder>]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = save(programIcon(), out, "quillfare.png");
    if (argc == 3) {
        // The icon theme's other sizes: <hicolor folder>/<n>x<n>/apps/quillfare.png.
        for (const int size : {16, 22, 24, 32, 64, 128, 256}) {
            const QString folder =
                QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
            ok = QDir().mkpath(folder) && save(programIcon(size), QDir(folder), "quillfare.png") &&
                 ok;
        }
    }
    ok = save(openFolder(), out, "folder-open.png") && ok;
    ok = save(checkMark(QColor(0x2f, 0xb3, 0x3c), QColor(0x1c, 0x6e, 0x24)), out,
              "check-green.png") &&
         ok;
    ok = save(checkMark(QColor(0xb4, 0xb4, 0xb4), QColor(0x80, 0x80, 0x80)), out,
              "check-grey.png") &&
         ok;
    return ok ? 0 : 1;
}
