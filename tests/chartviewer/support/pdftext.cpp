#include "pdftext.h"

#include <algorithm>
#include <iterator>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace gorvenne::testing {

using namespace report;

namespace {

QString run(const QStringList &args, const QString &program = QStringLiteral("pdftotext"))
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString unescape(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    return text.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

QStringList pageRange(int page)
{
    if (page <= 0)
        return {};
    return {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
            QString::number(page)};
}

} // namespace

std::vector<PdfWord> pdfWords(const QString &pdfFile, int page)
{
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" "
                       "yMax=\"([-0-9.]+)\">(.*)</word>"));
    std::vector<PdfWord> words;
    const QString html =
        run(QStringList{QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8")} +
            pageRange(page) + QStringList{pdfFile, QStringLiteral("-")});
    for (const QRegularExpressionMatch &m : word.globalMatch(html)) {
        const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
        const double x1 = m.captured(3).toDouble(), y1 = m.captured(4).toDouble();
        words.push_back({unescape(m.captured(5)), QRectF(QPointF(x0, y0), QPointF(x1, y1))});
    }
    return words;
}

QString pdfText(const QString &pdfFile, int page)
{
    return run(
        QStringList{QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8")} +
        pageRange(page) + QStringList{pdfFile, QStringLiteral("-")});
}

std::vector<QSizeF> pdfPageSizes(const QString &pdfFile)
{
    static const QRegularExpression size(
        QStringLiteral("Page +\\d+ size: +([0-9.]+) x ([0-9.]+) pts"));
    const QString info = run({QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                              QStringLiteral("100000"), pdfFile},
                             QStringLiteral("pdfinfo"));
    std::vector<QSizeF> sizes;
    for (const QRegularExpressionMatch &m : size.globalMatch(info))
        sizes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    return sizes;
}

QString sortedLetters(const QString &text)
{
    QString letters;
    letters.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace())
            letters.append(c);
    }
    std::sort(letters.begin(), letters.end());
    return letters;
}

QString recordLetters(const report::PageRecord &record)
{
    QString all;
    for (const PageOp &op : record.ops) {
        if (op.kind == PageOpKind::Text)
            all += op.text;
    }
    return sortedLetters(all);
}

QString letterDifference(const QString &expected, const QString &actual)
{
    QString missing, extra;
    std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(),
                        std::back_inserter(missing));
    std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(),
                        std::back_inserter(extra));
    if (missing.isEmpty() && extra.isEmpty())
        return QString();
    return QStringLiteral("missing \"%1\", extra \"%2\"").arg(missing, extra);
}

} // namespace gorvenne::testing
