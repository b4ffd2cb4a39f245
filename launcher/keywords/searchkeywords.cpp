#include "searchkeywords.h"

#include "catalogue/cataloguetree.h"
#include "settings/inidocument.h"
#include "settings/launchererror.h"

#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace quillfare {
namespace {

// The catalogue's own address for a site it has ("https://www.youtube.com/"),
// found by its host; empty when it has none.
QString catalogueOrigin(std::span<const TCatalogueNode> nodes, QStringView host)
{
    for (const TCatalogueNode &node : nodes) {
        if (node.isSubmenu()) {
            const QString found = catalogueOrigin(node.childNodes(), host);
            if (!found.isEmpty())
                return found;
        } else if (!node.isInert() && !node.isSeparator()) {
            const QUrl url(node.targetView().toString());
            if (url.host().compare(host, Qt::CaseInsensitive) == 0)
                return url.scheme() + QLatin1String("://") + url.host();
        }
    }
    return {};
}

QString origin(const QString &host)
{
    const QString found = catalogueOrigin(catalogueRoots(), host);
    return found.isEmpty() ? QLatin1String("https://") + host : found;
}

std::vector<SearchKeyword> defaults()
{
    QString language = QLocale().name().section(u'_', 0, 0);
    if (language.isEmpty() || language == QLatin1String("C"))
        language = QStringLiteral("en");
    const QString wikipedia = origin(language + QLatin1String(".wikipedia.org")) +
                              QLatin1String("/w/index.php?search=%s");
    const QString google = origin(QStringLiteral("www.google.com"));
    return {
        {QStringLiteral("g"), QStringLiteral("Google"), google + QLatin1String("/search?q=%s")},
        {QStringLiteral("ddg"), QStringLiteral("DuckDuckGo"),
         origin(QStringLiteral("duckduckgo.com")) + QLatin1String("/?q=%s")},
        {QStringLiteral("w"), QStringLiteral("Wikipedia"), wikipedia},
        {QStringLiteral("wiki"), QStringLiteral("Wikipedia"), wikipedia},
        {QStringLiteral("yt"), QStringLiteral("YouTube"),
         origin(QStringLiteral("www.youtube.com")) + QLatin1String("/results?search_query=%s")},
        {QStringLiteral("maps"), QStringLiteral("OpenStreetMap"),
         origin(QStringLiteral("www.openstreetmap.org")) + QLatin1String("/search?query=%s")},
        {QStringLiteral("tr"), QStringLiteral("Google Translate"),
         origin(QStringLiteral("translate.google.com")) + QLatin1String("/?sl=auto&text=%s")},
    };
}

bool isOneWord(const QString &key)
{
    if (key.isEmpty())
        return false;
    for (const QChar c : key) {
        if (c.isSpace())
            return false;
    }
    return true;
}

} // namespace

QString searchAddress(const QString &address, const QString &words)
{
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(words));
    QString result = address;
    return result.replace(QLatin1String("%s"), encoded);
}

SearchKeywords::SearchKeywords() : m_keywords(defaults()) {}

SearchKeywords &SearchKeywords::instance()
{
    static SearchKeywords keywords;
    return keywords;
}

void SearchKeywords::readUserKeywords(const IniDocument &document)
{
    std::vector<SearchKeyword> all = defaults();
    for (const auto &[rawKey, address] : document.entries(keywordsSection)) {
        const QString key = rawKey.toLower();
        const QUrl url(address);
        const QString scheme = url.scheme().toLower();
        if (!isOneWord(key) || !address.contains(QLatin1String("%s")) ||
            (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
            noteOnStandardError(QStringLiteral("the keyword \"%1\" is left out: its address needs "
                                               "http:// or https:// and a %s for the words")
                                    .arg(rawKey));
            continue;
        }
        SearchKeyword keyword{key, url.host().remove(QRegularExpression(QStringLiteral("^www\\."))),
                              address};
        const auto same = std::find_if(all.begin(), all.end(),
                                       [&key](const SearchKeyword &k) { return k.key == key; });
        if (same != all.end())
            *same = std::move(keyword);
        else
            all.push_back(std::move(keyword));
    }
    m_keywords = std::move(all);
}

std::optional<KeywordSearch> SearchKeywords::searchFor(const QString &text) const
{
    const qsizetype blank = text.indexOf(u' ');
    if (blank <= 0)
        return std::nullopt;
    const QString words = text.sliced(blank + 1).trimmed();
    if (words.isEmpty())
        return std::nullopt;
    const QStringView key = QStringView(text).first(blank);
    for (const SearchKeyword &keyword : m_keywords) {
        if (key.compare(keyword.key, Qt::CaseInsensitive) == 0)
            return KeywordSearch{keyword, words, searchAddress(keyword.address, words)};
    }
    return std::nullopt;
}

} // namespace quillfare
