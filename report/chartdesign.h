#pragma once

// A chart's design description: the page, the report settings and every element
// of the band, in drawing order, as constant data compiled into the program.
// A chart file declares one ChartDesign; loadChart() (chartmodel.h) turns it into
// the document that the report produces its page from.

#include <cstdint>
#include <span>

namespace report {

// Colours that chart designs name. WindowText is the system's window-text colour.
enum class NamedColour : std::uint8_t
{
    White,
    Black,
    Cream,
    MediumGrey,
    Grey,
    Maroon,
    Red,
    Green,
    Lime,
    Olive,
    Navy,
    Blue,
    Purple,
    Teal,
    MoneyGreen,
    SkyBlue,
    WindowText,
};

enum class ElementKind : std::uint8_t
{
    Label,
    AngledLabel,
    Memo,
    Shape
};
enum class ShapeKind : std::uint8_t
{
    Rectangle,
    Circle
};
enum class LineStyle : std::uint8_t
{
    Solid,
    DashDotDot
};

// Font style bits, combined with |.
enum FontStyle : unsigned
{
    Plain = 0,
    Bold = 1,
    Italic = 2,
    Underline = 4
};

// An angled label that gives no angle is drawn at 45 degrees.
inline constexpr int DefaultAngle = 45;

// One element of the band. Positions and sizes are design pixels (1/96 inch),
// relative to the band's top-left corner. Text fields are UTF-8.
struct ElementDesign
{
    int number = 0; // identity: 1..N in drawing order
    ElementKind kind = ElementKind::Label;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    // Text elements (label, angled label, memo).
    const char *fontFamily = "Arial";
    int fontSize = 10; // whole points
    unsigned fontStyle = Plain;
    NamedColour textColour = NamedColour::WindowText;
    NamedColour background = NamedColour::White;
    // A label's caption, or a memo's lines joined by '\n' (empty lines kept:
    // "a\n\n" is the three lines "a", "", "").
    const char *text = "";
    int angle = DefaultAngle; // angled labels only, as the design gives it

    // Shapes.
    ShapeKind shape = ShapeKind::Rectangle;
    NamedColour brush = NamedColour::White;
    int penWidth = 1;
    LineStyle penStyle = LineStyle::Solid;
};

struct ChartDesign
{
    const char *reportTitle = "";
    std::span<const ElementDesign> elements;
};

} // namespace report
