#include "translations.h"

#include "diagnostics.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace common {

bool installQtTranslations(const QLocale &locale)
{
    static QPointer<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    auto *translator = new QTranslator(QCoreApplication::instance());
    // "qt" is the catalogue that gathers Qt's modules; the locale's languages
    // are tried in the user's order of preference.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"), folder)) {
        qCDebug(lcLanguage) << "no Qt catalogue for" << locale.uiLanguages() << "in" << folder;
        delete translator;
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    // Qt's catalogues say which way their language reads.
    const bool rightToLeft = QCoreApplication::translate(
                                 "QGuiApplication", "QT_LAYOUT_DIRECTION") == QLatin1String("RTL");
    QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    qCDebug(lcLanguage) << "Qt's texts from" << translator->filePath()
                        << (rightToLeft ? "right to left" : "left to right");
    return true;
}

} // namespace common
