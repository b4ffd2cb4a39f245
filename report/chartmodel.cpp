/*
 * Turns a compiled-in chart design into a document that owns its data. loadChart() walks the
 * elements in drawing order, resolves colour names through colourOf(), decodes UTF-8 text into
 * QString and reduces angles with storedAngle(). The page and band keep their struct defaults,
 * since a design carries only a title and elements.
 */
#include "chartmodel.h"

#include <cmath>
#include <QGuiApplication>
#include <QPalette>

namespace report {

QColor colourOf(NamedColour colour)
{
    switch (colour) {
    case NamedColour::White:
        return QColor(255, 255, 255);
    case NamedColour::Black:
        return QColor(0, 0, 0);
    case NamedColour::Cream:
        return QColor(255, 251, 240);
    case NamedColour::MediumGrey:
        return QColor(160, 160, 164);
    case NamedColour::Grey:
        return QColor(128, 128, 128);
    case NamedColour::Maroon:
        return QColor(128, 0, 0);
    case NamedColour::Red:
        return QColor(255, 0, 0);
    case NamedColour::Green:
        return QColor(0, 128, 0);
    case NamedColour::Lime:
        return QColor(0, 255, 0);
    case NamedColour::Olive:
        return QColor(128, 128, 0);
    case NamedColour::Navy:
        return QColor(0, 0, 128);
    case NamedColour::Blue:
        return QColor(0, 0, 255);
    case NamedColour::Purple:
        return QColor(128, 0, 128);
    case NamedColour::Teal:
        return QColor(0, 128, 128);
    case NamedColour::MoneyGreen:
        return QColor(192, 220, 192);
    case NamedColour::SkyBlue:
        return QColor(166, 202, 240);
    case NamedColour::WindowText:
        // The palette is read when the chart is loaded, so a later theme change does not reach a
        // loaded document. Without a GUI application the colour is black.
        if (qGuiApp)
            return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
        return QColor(0, 0, 0);
    }
    // Reached only by a value outside the enumeration; with no default label, compilers can warn
    // about an unhandled colour.
    return QColor(0, 0, 0);
}

int PageSettings::paperWidthTenths() const
{
    // Rounds to nearest: the default 3796.8 becomes 3797, where a plain cast would give 3796.
    return static_cast<int>(std::lround(width));
}

int PageSettings::paperLengthTenths() const
{
    return static_cast<int>(std::lround(length));
}

ChartDocument loadChart(const ChartDesign &design)
{
    ChartDocument doc;
    doc.reportTitle = QString::fromUtf8(design.reportTitle);
    doc.elements.reserve(design.elements.size());
    for (const ElementDesign &d : design.elements) {
        ChartElement e;
        e.number = d.number;
        e.kind = d.kind;
        e.left = d.left;
        e.top = d.top;
        e.width = d.width;
        e.height = d.height;
        // Each branch fills only its own fields, so a shape's text colours and a text element's
        // brush stay invalid QColors.
        if (d.kind == ElementKind::Shape) {
            e.shape = d.shape;
            e.brush = colourOf(d.brush);
            e.penWidth = d.penWidth;
            e.penStyle = d.penStyle;
        } else {
            e.font.family = QString::fromUtf8(d.fontFamily);
            e.font.pointSize = d.fontSize;
            // The style is a bit mask: 5 (Bold | Underline) sets bold and underline and leaves
            // italic false.
            e.font.bold = (d.fontStyle & Bold) != 0;
            e.font.italic = (d.fontStyle & Italic) != 0;
            e.font.underline = (d.fontStyle & Underline) != 0;
            e.textColour = colourOf(d.textColour);
            e.background = colourOf(d.background);
            const QString text = QString::fromUtf8(d.text);
            // An empty memo text gives one empty line, not an empty list.
            if (d.kind == ElementKind::Memo)
                e.lines = text.split(QLatin1Char('\n'));
            else
                e.caption = text;
            e.angle = storedAngle(d.angle);
        }
        doc.elements.push_back(std::move(e));
    }
    return doc;
}

} // namespace report
