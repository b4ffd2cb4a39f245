#include "pagerecord.h"

#include "common/designfonts.h"

#include <algorithm>
#include <cmath>
#include <QFont>
#include <QPainter>
#include <QPen>

namespace report {

QFont pageFont(const PageFont &font, int recordDpi, int deviceDpi)
{
    QFont f(common::substituteFamily(font.family));
    const double scale = deviceDpi > 0 ? static_cast<double>(recordDpi) / deviceDpi : 1.0;
    f.setPointSizeF(font.pointSize * scale);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    // Turned text needs an outline rendering; ask for one always so that
    // straight and turned text look alike.
    f.setStyleStrategy(QFont::ForceOutline);
    f.setKerning(false);
    // No ligatures, as the charts were designed without them; they would also
    // turn "fi" into one character in printed and exported text. Qt shapes
    // without ligatures once a font has letter spacing, so give it the least
    // there is (1/64 of a unit per 100 units of advance).
    f.setLetterSpacing(QFont::PercentageSpacing, 100.0 + 1.0 / 64);
    return f;
}

namespace {

QPen shapePen(const PageOp &op)
{
    QPen pen(op.colour);
    pen.setWidth(op.penWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    pen.setStyle(op.penStyle == LineStyle::DashDotDot ? Qt::DashDotDotLine : Qt::SolidLine);
    return pen;
}

// The outline lies inside the box, so a box's right and bottom edges are
// left + width and top + height whatever the pen width.
QRectF outlineRect(const QRect &box, int penWidth)
{
    const double half = penWidth / 2.0;
    return QRectF(box.x() + half, box.y() + half, box.width() - penWidth, box.height() - penWidth);
}

void paintShape(QPainter &painter, const PageOp &op)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(op.brush);
    if (op.kind == PageOpKind::Rectangle)
        painter.drawRect(op.rect);
    else
        painter.drawEllipse(op.rect);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(shapePen(op));
    const QRectF outline = outlineRect(op.rect, op.penWidth);
    if (op.kind == PageOpKind::Rectangle)
        painter.drawRect(outline);
    else
        painter.drawEllipse(outline);
}

void paintText(QPainter &painter, const PageOp &op, int recordDpi, int deviceDpi)
{
    painter.save();
    enterTextCell(painter, op);
    painter.setFont(pageFont(op.font, recordDpi, deviceDpi));
    painter.setPen(op.colour);
    painter.drawText(QPointF(0, op.ascent), op.text);
    painter.restore();
}

} // namespace

void enterTextCell(QPainter &painter, const PageOp &op)
{
    if (op.clipped)
        painter.setClipRect(op.rect, Qt::IntersectClip);
    painter.translate(op.origin);
    if (op.angle != 0)
        painter.rotate(-op.angle);
}

void paintOperation(QPainter &painter, const PageOp &op, int recordDpi, int deviceDpi)
{
    switch (op.kind) {
    case PageOpKind::Fill:
        painter.fillRect(op.rect, op.colour);
        break;
    case PageOpKind::Rectangle:
    case PageOpKind::Ellipse:
        paintShape(painter, op);
        break;
    case PageOpKind::Text:
        paintText(painter, op, recordDpi, deviceDpi);
        break;
    }
}

void paintPage(QPainter &painter, const PageRecord &record, int deviceDpi)
{
    painter.save();
    painter.setClipRect(QRect(QPoint(0, 0), record.size), Qt::IntersectClip);
    for (const PageOp &op : record.ops)
        paintOperation(painter, op, record.dotsPerInch, deviceDpi);
    painter.restore();
}

QSize copyImageSize(const PageRecord &record, double scale)
{
    if (record.size.isEmpty() || record.dotsPerInch <= 0)
        return QSize();
    const double most = double(maxCopyDotsPerInch) / record.dotsPerInch;
    const double least = std::min(1.0, most);
    double s = std::clamp(std::isfinite(scale) ? scale : least, least, most);
    const double pixels = record.size.width() * s * record.size.height() * s;
    if (pixels > maxCopyPixels)
        s *= std::sqrt(maxCopyPixels / pixels);
    return QSize(std::max(1, int(record.size.width() * s)),
                 std::max(1, int(record.size.height() * s)));
}

} // namespace report
