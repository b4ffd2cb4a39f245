#include "pagegeometry.h"

#include "chartmodel.h"

#include <cmath>
#include <numbers>

namespace report {

int rn(double value)
{
    // nearbyint follows the current rounding mode, which is to-nearest-even
    // unless someone changed it; rint-style rounding is what the layout needs.
    return static_cast<int>(std::nearbyint(value));
}

int tenthsToDevice(double tenths, int dotsPerInch)
{
    return rn(tenths * dotsPerInch / 254.0);
}

int pixelsToDevice(int pixels, int dotsPerInch)
{
    return tenthsToDevice(pixelsToTenthsMm(pixels), dotsPerInch);
}

AngledBox angledBox(int angle, double textWidth, double textHeight)
{
    int c = 0;
    if (angle >= 0 && angle <= 89)
        c = 90 - angle;
    else if (angle >= 90 && angle <= 179)
        c = angle - 90;
    else if (angle >= 180 && angle <= 269)
        c = 270 - angle;
    else
        c = angle - 270; // 270..359 and every negative angle
    const double radians = c * std::numbers::pi / 180.0;
    const double sinC = std::sin(radians);
    const double cosC = std::cos(radians);
    const int s1 = rn(sinC * textWidth);
    const int s2 = rn(cosC * textHeight);
    const int c1 = rn(cosC * textWidth);
    const int c2 = rn(sinC * textHeight);

    AngledBox box;
    box.width = s1 + s2;
    box.height = c1 + c2;
    if (angle >= 0 && angle <= 89) {
        box.originX = 0;
        box.originY = c1;
    } else if (angle >= 90 && angle <= 179) {
        box.originX = s1;
        box.originY = box.height;
    } else if (angle >= 180 && angle <= 269) {
        box.originX = box.width;
        box.originY = c2;
    } else {
        box.originX = s2;
        box.originY = 0;
    }
    return box;
}

int linesThatFit(int lineCount, int pitch, int boxHeight, double allowance)
{
    int drawn = 0;
    for (int n = 1; n <= lineCount; ++n) {
        if (n * static_cast<double>(pitch) > boxHeight + allowance)
            break;
        drawn = n;
    }
    return drawn;
}

double lineLimitAllowance(int dotsPerInch)
{
    return dotsPerInch / 254.0; // one tenth of a millimetre
}

} // namespace report
