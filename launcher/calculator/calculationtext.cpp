/*
 * Decides by patterns alone which typed texts are worth calculating, rewrites those into the
 * calculator's notation, and tells when a result merely repeats the question.
 */
#include "calculationtext.h"

#include <QRegularExpression>

namespace quillfare {
namespace {

bool hasScheme(const QString &text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch();
}

// Without blanks and in plain signs, as typed or as printed.
QString plain(QString text)
{
    text.replace(QChar(0x2212), u'-').replace(QChar(0x22C5), u'*').replace(QChar(0x2215), u'/');
    text.replace(QChar(0x00D7), u'*').replace(QChar(0x00F7), u'/');
    text.remove(u' ');
    return text;
}

} // namespace

bool looksLikeCalculation(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 200)
        return false;
    if (trimmed.startsWith(u'/') || trimmed.startsWith(u'~') || trimmed.startsWith(u'.') ||
        hasScheme(trimmed))
        return false;
    static const QRegularExpression digit(QStringLiteral("\\d"));
    if (!digit.match(trimmed).hasMatch())
        return false;
    // A date has digits and hyphens, so without this test the operator pattern below would take
    // 2024-05-01 for a subtraction.
    static const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{1,2}-\\d{1,2}$"));
    if (date.match(trimmed).hasMatch())
        return false;
    static const QRegularExpression operation(QStringLiteral("[-+*/^%!()×÷−]|\\s(to|in)\\s|→"));
    return operation.match(trimmed).hasMatch();
}

QString calculatorForm(const QString &text)
{
    QString form = text.trimmed();
    // An "in" counts only before the last word: "10 km in mi" becomes "10 km to mi", while "5 in
    // to cm" keeps its inches. This step runs first because the temperature pattern knows only
    // "to": "30 C in F" ends as "30 °C to °F".
    static const QRegularExpression in(QStringLiteral("\\s+in\\s+(?=[^\\s\\d][^\\s]*\\s*$)"));
    form.replace(in, QStringLiteral(" to "));
    static const QRegularExpression temperature(
        QStringLiteral("(?<=\\d|\\d\\s|\\sto\\s)([CF])(?=\\s|$)"));
    form.replace(temperature, QStringLiteral("°\\1"));
    return form;
}

bool sameAsTyped(const QString &typed, const QString &result)
{
    return plain(typed) == plain(result);
}

} // namespace quillfare
