#pragma once

// The chart document: page, report settings, the one detail band and its
// elements, as the page producer, the preview and the file format use them.

#include "chartdesign.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

namespace report {

// Design pixels to tenths of a millimetre, exactly: p * 254 / 96.
constexpr double pixelsToTenthsMm(double pixels)
{
    return pixels * 254.0 / 96.0;
}

QColor colourOf(NamedColour colour);

// The stored angle: the given value's remainder after division by 360, with the
// sign of the given value (-45 stays -45, 405 becomes 45).
constexpr int storedAngle(int given)
{
    return given % 360;
}

struct PageSettings
{
    // Tenths of a millimetre.
    double width = 3796.8;
    double length = 5797.0;
    double topMargin = 100.0;
    double bottomMargin = 100.0;
    double leftMargin = 100.0;
    double rightMargin = 100.0;
    // The paper asked of a printer: width and length rounded to whole tenths.
    int paperWidthTenths() const;
    int paperLengthTenths() const;
    double printableWidth() const { return width - leftMargin - rightMargin; }
    double printableLength() const { return length - topMargin - bottomMargin; }
};

struct BandSettings
{
    int width = 1359;  // design pixels
    int length = 2268; // design pixels
    QColor colour = Qt::white;
};

struct TextFont
{
    QString family;
    int pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct ChartElement
{
    int number = 0;
    ElementKind kind = ElementKind::Label;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    TextFont font;
    QColor textColour;
    QColor background;
    QString caption;   // labels and angled labels
    QStringList lines; // memos, as stored: empty lines and spaces kept
    int angle = DefaultAngle;

    ShapeKind shape = ShapeKind::Rectangle;
    QColor brush;
    int penWidth = 1;
    LineStyle penStyle = LineStyle::Solid;

    bool isText() const { return kind != ElementKind::Shape; }
};

struct ChartDocument
{
    QString reportTitle;
    PageSettings page;
    BandSettings band;
    std::vector<ChartElement> elements; // drawing order
};

ChartDocument loadChart(const ChartDesign &design);

} // namespace report
