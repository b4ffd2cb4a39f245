#include "designfonts.h"

#include <iterator>
#include <QFont>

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

QFont designFont()
{
    static const bool installed = [] {
        installFontSubstitutes();
        return true;
    }();
    Q_UNUSED(installed);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

} // namespace common
