#pragma once

// The produced page: a display list of drawing operations in the device units
// of the surface it was produced for. The preview, thumbnails, search, print,
// clipboard, PDF export and the prepared-report file all work from it.

#include "chartdesign.h"

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;
class QFont;

namespace report {

enum class PageOpKind : std::uint8_t
{
    Fill,
    Rectangle,
    Ellipse,
    Text
};

struct PageFont
{
    QString family; // as the design names it; substitutes apply when drawing
    int pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const PageFont &) const = default;
};

struct PageOp
{
    PageOpKind kind = PageOpKind::Fill;
    // Fill: the filled rectangle. Rectangle/Ellipse: the element's box.
    // Text: the clip rectangle when clipped is set.
    QRect rect;
    QColor colour; // fill colour, pen colour or text colour
    QColor brush;  // shapes
    int penWidth = 1;
    LineStyle penStyle = LineStyle::Solid;

    // Text: the text cell's top-left corner and baseline offset below it, in
    // device units; the angle turns the cell counterclockwise about its corner.
    QPointF origin;
    double ascent = 0;
    int angle = 0;
    bool clipped = false;
    PageFont font;
    QString text;

    bool operator==(const PageOp &) const = default;
};

struct PageRecord
{
    QString title;
    int paperWidthTenths = 0; // the paper, in tenths of a millimetre
    int paperLengthTenths = 0;
    int dotsPerInch = 96;    // the surface the page was produced for
    QSize size;              // the paper in device units
    std::vector<PageOp> ops; // drawing order
    bool complete = false;   // production ran to the end

    bool operator==(const PageRecord &) const = default;
};

// The font a text operation draws with on a device of the given resolution,
// so that it keeps the size it had on the record's surface.
QFont pageFont(const PageFont &font, int recordDpi, int deviceDpi);

// Plays the record onto a painter whose coordinates are the record's device
// units (scale the painter for other sizes). deviceDpi is the resolution of the
// painter's device, which fixes the font size to use.
void paintPage(QPainter &painter, const PageRecord &record, int deviceDpi);

// Moves the painter to a text operation's cell, turned and clipped as the
// operation asks (save the painter first).
void enterTextCell(QPainter &painter, const PageOp &op);

// Plays one operation, as paintPage does.
void paintOperation(QPainter &painter, const PageOp &op, int recordDpi, int deviceDpi);

// Copy page's image: the page at the given scale (image pixels per page
// unit), but not below one pixel per unit nor above maxCopyDotsPerInch (the
// cap wins), then shrunk to at most maxCopyPixels. Only the record's own paper and resolution
// enter, both bounded, so no number from a file sizes it on its own.
inline constexpr int maxCopyDotsPerInch = 300;
inline constexpr qint64 maxCopyPixels = 32 * 1024 * 1024;
QSize copyImageSize(const PageRecord &record, double scale);

} // namespace report
