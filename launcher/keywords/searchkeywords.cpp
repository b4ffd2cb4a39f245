#include "searchkeywords.h"

#include "catalogue/cataloguetree.h"
#include "settings/inidocument.h"
#include "settings/launchererror.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace quillfare {
namespace {

// The host of an address as the catalogue writes it ("https://www.x.org/a"
// gives "www.x.org"), read without a full parse: the catalogue is walked at
// every start.
QStringView hostOf(QStringView address, QStringView *scheme)
{
    const qsizetype separator = address.indexOf(u"://");
    if (separator <= 0)
        return {};
    *scheme = address.first(separator);
    QStringView rest = address.sliced(separator + 3);
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != u'/' && rest[end] != u':' && rest[end] != u'?' &&
           rest[end] != u'#')
        ++end;
    return rest.first(end);
}

// The catalogue's own origins ("https://www.youtube.com") for the sites it
// has among `hosts`, found in one walk; a host it lacks is left out.
void catalogueOrigins(std::span<const TCatalogueNode> nodes, const QStringList &hosts,
                      QHash<QString, QString> &found)
{
    for (const TCatalogueNode &node : nodes) {
        if (found.size() == hosts.size())
            return;
        if (node.isSubmenu()) {
            catalogueOrigins(node.childNodes(), hosts, found);
        } else if (!node.isInert() && !node.isSeparator()) {
            QStringView scheme;
            const QStringView host = hostOf(node.targetView(), &scheme);
            for (const QString &wanted : hosts) {
                if (!found.contains(wanted) && host.compare(wanted, Qt::CaseInsensitive) == 0)
                    found.insert(wanted, scheme.toString().toLower() + QLatin1String("://") +
                                             host.toString().toLower());
            }
        }
    }
}

std::vector<SearchKeyword> makeDefaults()
{
    QString language = QLocale().name().section(u'_', 0, 0);
    if (language.isEmpty() || language == QLatin1String("C"))
        language = QStringLiteral("en");
    const QString wikipediaHost = language + QLatin1String(".wikipedia.org");
    const QStringList hosts{wikipediaHost,
                            QStringLiteral("www.google.com"),
                            QStringLiteral("duckduckgo.com"),
                            QStringLiteral("www.youtube.com"),
                            QStringLiteral("www.openstreetmap.org"),
                            QStringLiteral("translate.google.com")};
    QHash<QString, QString> found;
    catalogueOrigins(catalogueRoots(), hosts, found);
    const auto origin = [&found](const QString &host) {
        return found.value(host, QLatin1String("https://") + host);
    };
    const QString wikipedia = origin(wikipediaHost) + QLatin1String("/w/index.php?search=%s");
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

// Worked out once a run (the language is the process's).
const std::vector<SearchKeyword> &defaults()
{
    static const std::vector<SearchKeyword> keywords = makeDefaults();
    return keywords;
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
