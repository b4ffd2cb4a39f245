#include "designfonts.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>

namespace common {

namespace {
// clang-format off
constexpr FontSubstitute substitutes[] = {
    {"Arial", "Liberation Sans"},
    {"Arial Unicode MS", "Roboto"},
    {"Californian FB", "TeX Gyre Pagella"},
    {"Forte", "Lobster Two"},
    {"MS Sans Serif", "Liberation Sans"},
};
// clang-format on

constexpr double designDpi = 96.0;
double scaleForTests = 0;

int scaled(int length, double scale)
{
    return int(std::lround(length * scale));
}
} // namespace

const FontSubstitute *fontSubstitutes(int *count)
{
    *count = static_cast<int>(std::size(substitutes));
    return substitutes;
}

void installFontSubstitutes()
{
    for (const FontSubstitute &s : substitutes) {
        const QString design = QString::fromLatin1(s.designFamily);
        const QString family = QString::fromLatin1(s.family);
        // Replace rather than append, so calling this twice changes nothing.
        QFont::removeSubstitutions(design);
        QFont::insertSubstitution(design, family);
    }
}

QString substituteFamily(const QString &designFamily)
{
    for (const FontSubstitute &s : substitutes) {
        if (designFamily.compare(QLatin1String(s.designFamily), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.family);
    }
    return designFamily;
}

double designScale()
{
    if (scaleForTests > 0)
        return scaleForTests;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1.0;
    // Whole hundredths: the resolution is a setting, not a measurement.
    const double ratio = std::round(screen->logicalDotsPerInchY() / designDpi * 100) / 100;
    return std::max(1.0, ratio);
}

void setDesignScaleForTests(double scale)
{
    scaleForTests = scale;
}

QRect designRect(const QRect &rect)
{
    const double s = designScale();
    const int left = scaled(rect.left(), s);
    const int top = scaled(rect.top(), s);
    return QRect(QPoint(left, top), QPoint(scaled(rect.left() + rect.width(), s) - 1,
                                           scaled(rect.top() + rect.height(), s) - 1));
}

QSize designSize(const QSize &size)
{
    return designRect(QRect(QPoint(0, 0), size)).size();
}

int designLength(int length)
{
    return scaled(length, designScale());
}

QFont designFont()
{
    static const bool installed = [] {
        installFontSubstitutes();
        return true;
    }();
    Q_UNUSED(installed);
    // Named by the family it is drawn with: for a family that is not
    // installed, Qt first asks fontconfig for its whole list of fallbacks,
    // a large part of the chart viewer's start.
    QFont font(substituteFamily(QStringLiteral("MS Sans Serif")));
    font.setPixelSize(std::max(11, int(std::floor(11 * designScale()))));
    return font;
}

} // namespace common
