#pragma once

// Pure layout arithmetic of the page producer, kept apart so it can be checked
// against tables without painting anything.

namespace report {

// Round to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int rn(double value);

// Tenths of a millimetre to device units of a surface with the given resolution.
int tenthsToDevice(double tenths, int dotsPerInch);

// Design pixels (1/96 inch) to device units: the exact tenths conversion, then rn().
int pixelsToDevice(int pixels, int dotsPerInch);

// Box and text origin of an angled label (angle in degrees, counterclockwise,
// as stored: negative angles draw like the angle plus 360). textWidth and
// textHeight are the caption's extent as the surface measures it.
struct AngledBox
{
    int width = 0;
    int height = 0;
    int originX = 0; // top-left of the unturned text cell, inside the box
    int originY = 0;
};
AngledBox angledBox(int angle, double textWidth, double textHeight);

// How many of lineCount lines, one pitch apart from the box top, are drawn in a
// box boxHeight tall: a line is drawn while its bottom edge lies no lower than
// the box's bottom plus the allowance; the first that fails ends the element.
int linesThatFit(int lineCount, int pitch, int boxHeight, double allowance);

// The 0.1 mm allowance of the line limit in device units.
double lineLimitAllowance(int dotsPerInch);

} // namespace report
