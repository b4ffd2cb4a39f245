/*
 * Paints small pictures for toolbar buttons at run time and keeps each finished icon for later
 * calls. A request goes through a cache keyed by the enum's number; on a miss a transparent square
 * pixmap is painted by a switch that combines a few shared shapes, then wrapped as an icon. Icons
 * from the widget style have a second cache of the same kind, and a preload step fills both ahead
 * of use. The caches are function statics changed without a lock, and pixmaps belong to the GUI
 * thread, so calls belong there, after the QApplication exists.
 */
#include "previewicons.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace report {

namespace {

// Pixels on each edge. The coordinates below are written for 32, so another value would crop the
// shapes or leave them in a corner, not scale them.
constexpr int side = 32;
const QColor ink(40, 40, 40);
const QColor paper(255, 255, 255);
const QColor accent(30, 100, 200);

void sheet(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(ink, 2));
    p.setBrush(paper);
    p.drawRect(r);
}

// "PDF" in red, bold, centred in `r`.
void pdfLabel(QPainter &p, const QRectF &r, int pixelSize)
{
    QFont f = p.font();
    f.setPixelSize(pixelSize);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(190, 20, 20));
    p.drawText(r, Qt::AlignCenter, QStringLiteral("PDF"));
}

// The bar across the lens is the minus; a positive sign adds the upright stroke that makes it a
// plus. Both cross at (13, 13), the centre of the lens.
void magnifier(QPainter &p, int sign)
{
    p.setPen(QPen(ink, 3));
    p.setBrush(paper);
    p.drawEllipse(QRectF(4, 4, 18, 18));
    p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 20), QPointF(28, 28));
    p.setPen(QPen(accent, 3));
    p.drawLine(QPointF(8, 13), QPointF(18, 13));
    if (sign > 0)
        p.drawLine(QPointF(13, 8), QPointF(13, 18));
}

// Painted from back to front: the body covers the foot of the upper sheet, and the lower sheet
// then covers part of the body, so it seems to come out of it.
void printer(QPainter &p)
{
    p.setPen(QPen(ink, 2));
    p.setBrush(paper);
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(170, 170, 170));
    p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
    p.setBrush(paper);
    p.drawRect(QRectF(9, 20, 14, 9));
}

// `dir` must have length 1, or the head changes size. The base lies 5 behind the tip and 4 to each
// side: tip (30, 16) with direction (1, 0) gives the corners (30, 16), (25, 20) and (25, 12).
void arrowHead(QPainter &p, QPointF tip, QPointF dir)
{
    const QPointF n(-dir.y(), dir.x());
    QPolygonF head;
    head << tip << tip - dir * 5 + n * 4 << tip - dir * 5 - n * 4;
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawPolygon(head);
}

void draw(QPainter &p, PreviewIcon kind)
{
    switch (kind) {
    case PreviewIcon::ZoomFit:
        sheet(p, QRectF(9, 4, 14, 24));
        // The tips lie 13 from the centre both ways, at 3 or 29. Dividing by 1.41, about the root
        // of 2, brings the diagonal to length 1 for arrowHead.
        for (const QPointF &d : {QPointF(-1, -1), QPointF(1, -1), QPointF(-1, 1), QPointF(1, 1)})
            arrowHead(p, QPointF(16, 16) + QPointF(d.x() * 13, d.y() * 13), d / 1.41);
        break;
    case PreviewIcon::ZoomWidth:
        sheet(p, QRectF(6, 4, 20, 24));
        p.setPen(QPen(accent, 2));
        p.drawLine(QPointF(9, 16), QPointF(23, 16));
        arrowHead(p, QPointF(30, 16), QPointF(1, 0));
        arrowHead(p, QPointF(2, 16), QPointF(-1, 0));
        break;
    // The braces end the font's scope here; without them the later case labels would jump past its
    // initialisation, which C++ refuses.
    case PreviewIcon::Zoom100: {
        QFont f = p.font();
        f.setPixelSize(14);
        f.setBold(true);
        p.setFont(f);
        p.setPen(ink);
        p.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, QStringLiteral("1:1"));
        break;
    }
    case PreviewIcon::ZoomIn:
        magnifier(p, 1);
        break;
    case PreviewIcon::ZoomOut:
        magnifier(p, -1);
        break;
    case PreviewIcon::GoToPage: {
        sheet(p, QRectF(5, 3, 18, 26));
        p.setPen(QPen(accent, 3));
        p.drawLine(QPointF(12, 16), QPointF(24, 16));
        arrowHead(p, QPointF(31, 16), QPointF(1, 0));
        break;
    }
    case PreviewIcon::Copy:
        sheet(p, QRectF(4, 3, 16, 20));
        // Drawn second, its white fill hides the corner of the first sheet, so one seems to lie on
        // the other.
        sheet(p, QRectF(12, 9, 16, 20));
        break;
    case PreviewIcon::PrinterSetup: {
        printer(p);
        p.setPen(QPen(accent, 2));
        p.setBrush(paper);
        p.drawEllipse(QRectF(18, 17, 12, 12));
        p.drawPoint(QPointF(24, 23));
        break;
    }
    case PreviewIcon::Print:
        printer(p);
        break;
    case PreviewIcon::ExportPdf: {
        sheet(p, QRectF(6, 2, 20, 28));
        pdfLabel(p, QRectF(6, 10, 20, 14), 9);
        break;
    }
    case PreviewIcon::Sheets:
        sheet(p, QRectF(5, 3, 22, 26));
        p.setPen(QPen(accent, 2, Qt::DashLine));
        p.drawLine(QPointF(16, 3), QPointF(16, 29));
        p.drawLine(QPointF(5, 12), QPointF(27, 12));
        p.drawLine(QPointF(5, 21), QPointF(27, 21));
        break;
    case PreviewIcon::ExportSheets: {
        sheet(p, QRectF(3, 2, 16, 22));
        sheet(p, QRectF(13, 8, 16, 22));
        pdfLabel(p, QRectF(13, 13, 16, 12), 7);
        break;
    }
    }
}

} // namespace

QIcon previewIcon(PreviewIcon kind)
{
    static QHash<int, QIcon> drawn;
    // The reference stays valid while drawing, since nothing is inserted into the hash until the
    // icon is assigned. A first request inserts a null icon, which marks it as still to be drawn.
    QIcon &icon = drawn[int(kind)];
    if (icon.isNull()) {
        QPixmap pixmap(side, side);
        // A new pixmap's contents are undefined, so it is cleared before anything is painted.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p, kind);
        // Painting must be over before the pixmap is shared with the icon.
        p.end();
        icon = QIcon(pixmap);
    }
    return icon;
}

QIcon standardPreviewIcon(QStyle::StandardPixmap kind)
{
    static QHash<int, QIcon> found;
    QIcon &icon = found[int(kind)];
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(kind);
    return icon;
}

void preloadPreviewIcons()
{
    for (const QStyle::StandardPixmap kind :
         {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward, QStyle::SP_MediaSeekForward,
          QStyle::SP_MediaSkipForward, QStyle::SP_DialogSaveButton, QStyle::SP_DialogOpenButton,
          QStyle::SP_BrowserStop, QStyle::SP_DialogCloseButton})
        standardPreviewIcon(kind);
    // Counts on the enum running from 0 without gaps and ending with ExportSheets. A kind added
    // after that one would be drawn at its first use instead.
    for (int kind = 0; kind <= int(PreviewIcon::ExportSheets); ++kind)
        previewIcon(PreviewIcon(kind));
}

} // namespace report
