#include "finder.h"

#include "applications/applicationlist.h"
#include "cataloguesites.h"
#include "common/textfold.h"
#include "open/urlscheme.h"
#include "recent/usehistory.h"
#include "textmatch.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>

namespace quillfare {
namespace {

double matchWorth(MatchKind kind)
{
    switch (kind) {
    case MatchKind::Exact:
        return 100;
    case MatchKind::Prefix:
        return 90;
    case MatchKind::WordStart:
        return 70;
    case MatchKind::Substring:
        return 50;
    case MatchKind::Gaps:
        return 30;
    case MatchKind::Typo:
        return 20;
    case MatchKind::None:
        break;
    }
    return 0;
}

// A match in a lesser field of a row counts a little less than in its name.
constexpr double inGenericName = 4;
constexpr double inKeywordsOrProgram = 6;
constexpr double inAddress = 4;
// An application's action comes below the application itself.
constexpr double inAction = 8;

// An address as people say it: without "https://" and "www.".
QStringView spokenAddress(QStringView folded)
{
    if (const qsizetype scheme = folded.indexOf(QLatin1String("://")); scheme >= 0)
        folded = folded.sliced(scheme + 3);
    if (folded.startsWith(QLatin1String("www.")))
        folded = folded.sliced(4);
    return folded;
}

struct Ranked
{
    Suggestion row;
    qsizetype ordinal; // its place in its source, for rows of equal worth
};

// Higher worth first; of equal worth, by kind, then in their source's order.
bool candidateBefore(const Finder::Candidate &a, const Finder::Candidate &b)
{
    if (a.score != b.score)
        return a.score > b.score;
    if (a.kind != b.kind)
        return a.kind < b.kind;
    return a.ordinal < b.ordinal;
}

bool rowBefore(const Ranked &a, const Ranked &b)
{
    return candidateBefore({a.row.score, a.row.kind, a.ordinal},
                           {b.row.score, b.row.kind, b.ordinal});
}

QString key(const QString &fieldText)
{
    return common::foldText(fieldText);
}

} // namespace

struct Finder::RecentIndex
{
    QStringList entries;
    std::vector<QString> folded;
    QHash<QString, qsizetype> position; // folded entry to its first place
    std::vector<qsizetype> first;       // each entry's first place
};

bool namesAPlace(const QString &typed)
{
    return typed.startsWith(u'/') || typed.startsWith(u'~') || hasUrlScheme(typed);
}

Finder::Finder(Recent recent) : m_recent(std::move(recent)) {}

Finder::~Finder() = default;

void Finder::setApplications(std::shared_ptr<const ApplicationList> applications)
{
    m_applications = std::move(applications);
    m_matchedValid = false;
}

void Finder::setDocuments(std::shared_ptr<const RecentDocumentList> documents)
{
    m_documents = std::move(documents);
    m_matchedValid = false;
}

void Finder::prepare()
{
    recentIndex();
    catalogueSites();
}

double Finder::useBonus(qsizetype position)
{
    return position < 0 ? 0.0 : 40.0 * 8.0 / (8.0 + double(position));
}

double Finder::bonus(const QString &foldedFieldText, qsizetype position) const
{
    const double byPosition = useBonus(position);
    if (!m_use || m_use->isEmpty())
        return byPosition;
    const double worth = m_use->worth(foldedFieldText, QDateTime::currentSecsSinceEpoch());
    return std::max(0.5 * byPosition, 40.0 * worth / (worth + 1.0));
}

const Finder::RecentIndex &Finder::recentIndex()
{
    QStringList entries = m_recent();
    if (!m_index || entries != m_index->entries) {
        auto index = std::make_unique<RecentIndex>();
        index->folded.reserve(size_t(entries.size()));
        index->position.reserve(entries.size());
        for (const QString &entry : std::as_const(entries))
            index->folded.push_back(common::foldText(entry));
        // From the bottom up, so each text ends on its first place.
        for (qsizetype i = entries.size() - 1; i >= 0; --i)
            index->position.insert(index->folded[size_t(i)], i);
        index->first.reserve(size_t(entries.size()));
        for (const QString &folded : index->folded)
            index->first.push_back(index->position.value(folded));
        index->entries = std::move(entries);
        m_index = std::move(index);
        m_matchedValid = false;
    }
    return *m_index;
}

qsizetype Finder::recentPosition(const QString &fieldText)
{
    return recentIndex().position.value(key(fieldText), -1);
}

const QList<Suggestion> &Finder::matched(const QString &typed)
{
    const RecentIndex &recent = recentIndex(); // a changed list invalidates what was matched
    if (m_matchedValid && typed == m_typed)
        return m_matched;
    m_typed = typed;
    m_matchedValid = true;
    m_matched.clear();
    const QString query = common::foldText(typed).trimmed();
    if (query.isEmpty())
        return m_matched;
    const bool place = namesAPlace(typed);

    // A short text matches thousands of rows; they are ranked as bare
    // records, and rows are made only for the few that are shown.
    std::vector<Candidate> &candidates = m_candidates;
    candidates.clear();
    // Recent entries whose use a row carries already, by the entry's first place.
    std::vector<bool> taken(size_t(recent.entries.size()), false);
    const auto use = [this, &recent, &taken](const QString &foldedFieldText) {
        const qsizetype at = recent.position.value(foldedFieldText, -1);
        if (at >= 0)
            taken[size_t(at)] = true;
        return bonus(foldedFieldText, at);
    };

    if (!place && m_applications) {
        const ApplicationList &apps = *m_applications;
        for (qsizetype row = 0; row < apps.size(); ++row) {
            double best = 0;
            for (const auto &[field, less] :
                 {std::pair{ApplicationList::FoldedName, 0.0},
                  std::pair{ApplicationList::FoldedGenericName, inGenericName},
                  std::pair{ApplicationList::FoldedKeywords, inKeywordsOrProgram},
                  std::pair{ApplicationList::FoldedExecutable, inKeywordsOrProgram}}) {
                if (const TextMatch m = matchText(query, apps.text(row, field)))
                    best = std::max(best, matchWorth(m.kind) - less);
            }
            if (best <= 0)
                continue;
            // The row's field text is the name, whose folded form is kept.
            const double score = best + use(apps.text(row, ApplicationList::FoldedName).toString());
            candidates.push_back({score, Suggestion::Kind::Application, row});
        }
    }

    if (!place && m_applications) {
        const std::vector<ApplicationAction> &actions = m_applications->actions();
        for (qsizetype i = 0; i < qsizetype(actions.size()); ++i) {
            const TextMatch m = matchText(query, actions[size_t(i)].folded);
            if (!m)
                continue;
            const double score = matchWorth(m.kind) - inAction + use(key(actionTitle(i)));
            candidates.push_back({score, Suggestion::Kind::Action, i});
        }
    }

    const std::vector<CatalogueSite> &sites = catalogueSites();
    for (qsizetype i = 0; i < qsizetype(sites.size()); ++i) {
        const CatalogueSite &site = sites[size_t(i)];
        double best = 0;
        if (place) {
            if (site.foldedTarget.startsWith(query))
                best = matchWorth(MatchKind::Prefix) - inAddress;
        } else {
            if (const TextMatch m = matchText(query, site.foldedCaption))
                best = matchWorth(m.kind);
            if (const TextMatch m = matchText(query, spokenAddress(site.foldedTarget)))
                best = std::max(best, matchWorth(m.kind) - inAddress);
        }
        if (best <= 0)
            continue;
        candidates.push_back({best + use(site.foldedTarget), Suggestion::Kind::Site, i});
    }

    if (m_documents) {
        for (qsizetype i = 0; i < qsizetype(m_documents->size()); ++i) {
            const RecentDocument &document = (*m_documents)[size_t(i)];
            // A document in the recent list is offered there.
            if (recent.position.contains(document.folded))
                continue;
            double best = 0;
            if (place) {
                if (document.folded.startsWith(query))
                    best = matchWorth(MatchKind::Prefix);
            } else {
                if (const TextMatch m = matchText(query, document.foldedName))
                    best = matchWorth(m.kind);
                else if (const TextMatch inPath = matchText(query, document.folded))
                    best = matchWorth(inPath.kind) - inAddress;
            }
            if (best > 0) {
                candidates.push_back(
                    {best + bonus(document.folded, -1), Suggestion::Kind::Document, i});
            }
        }
    }

    for (qsizetype i = 0; i < recent.entries.size(); ++i) {
        const size_t first = size_t(recent.first[size_t(i)]);
        if (taken[first] || recent.entries.at(i) == typed)
            continue;
        const QString &folded = recent.folded[size_t(i)];
        const MatchKind kind =
            place ? (folded.startsWith(query) ? MatchKind::Prefix : MatchKind::None)
                  : matchText(query, folded).kind;
        if (kind == MatchKind::None)
            continue;
        taken[first] = true; // a copy further down the list adds nothing
        candidates.push_back({matchWorth(kind) + bonus(folded, i), Suggestion::Kind::Recent, i});
    }

    const auto end =
        candidates.size() > size_t(Limit) ? candidates.begin() + Limit : candidates.end();
    std::partial_sort(candidates.begin(), end, candidates.end(), candidateBefore);
    m_matched.reserve(end - candidates.begin());
    for (auto it = candidates.begin(); it != end; ++it)
        m_matched.append(suggestionFor(*it));
    return m_matched;
}

QString Finder::actionTitle(qsizetype action) const
{
    const ApplicationAction &a = m_applications->actions()[size_t(action)];
    return m_applications->text(a.application, ApplicationList::Name).toString() +
           QStringLiteral(" \u203a ") + a.name;
}

Suggestion Finder::suggestionFor(const Candidate &c) const
{
    Suggestion s;
    s.kind = c.kind;
    s.score = c.score;
    switch (c.kind) {
    case Suggestion::Kind::Application: {
        const ApplicationList &apps = *m_applications;
        s.title = apps.text(c.ordinal, ApplicationList::Name).toString();
        const QStringView generic = apps.text(c.ordinal, ApplicationList::GenericName);
        s.detail = generic.isEmpty() ? QStringLiteral("Application")
                                     : QStringLiteral("Application \u00b7 ") + generic.toString();
        s.fieldText = s.title;
        s.icon = apps.text(c.ordinal, ApplicationList::Icon).toString();
        s.desktopFile = apps.text(c.ordinal, ApplicationList::File).toString();
        break;
    }
    case Suggestion::Kind::Action: {
        const ApplicationAction &action = m_applications->actions()[size_t(c.ordinal)];
        s.title = actionTitle(c.ordinal);
        s.detail = QStringLiteral("Action");
        s.fieldText = s.title;
        s.icon = m_applications->text(action.application, ApplicationList::Icon).toString();
        s.desktopFile = m_applications->text(action.application, ApplicationList::File).toString();
        s.action = action.id;
        break;
    }
    case Suggestion::Kind::Document:
        s.title = (*m_documents)[size_t(c.ordinal)].path;
        s.detail = QStringLiteral("Recent document");
        s.fieldText = s.title;
        break;
    case Suggestion::Kind::Site: {
        const CatalogueSite &site = catalogueSites()[size_t(c.ordinal)];
        s.title = site.caption;
        s.detail = site.path.isEmpty() ? QStringLiteral("Site") : site.path;
        s.fieldText = site.target;
        break;
    }
    default:
        s.title = m_index->entries.at(c.ordinal);
        s.detail = QStringLiteral("Recent");
        s.fieldText = s.title;
        break;
    }
    return s;
}

QList<Suggestion> Finder::suggest(const QString &typed, const QStringList &listed, int limit,
                                  const QStringList &indexed)
{
    const QList<Suggestion> &found = matched(typed);
    std::vector<Ranked> ranked;
    ranked.reserve(size_t(found.size() + listed.size()));
    QSet<QString> shown;
    for (qsizetype i = 0; i < found.size(); ++i) {
        ranked.push_back({found.at(i), i});
        shown.insert(key(found.at(i).fieldText));
    }
    const bool programs = !namesAPlace(typed);
    for (qsizetype i = 0; i < listed.size(); ++i) {
        const QString &path = listed.at(i);
        if (shown.contains(key(path)))
            continue;
        Suggestion s;
        s.kind = programs              ? Suggestion::Kind::Program
                 : path.endsWith(u'/') ? Suggestion::Kind::Folder
                                       : Suggestion::Kind::File;
        s.title = path;
        s.detail = programs              ? QStringLiteral("Program")
                   : path.endsWith(u'/') ? QStringLiteral("Folder")
                                         : QStringLiteral("File");
        s.fieldText = path;
        s.score = matchWorth(MatchKind::Prefix) + bonus(key(path), recentPosition(path));
        ranked.push_back({std::move(s), found.size() + i});
    }
    const QString query = key(typed).trimmed();
    for (qsizetype i = 0; i < indexed.size(); ++i) {
        const QString &path = indexed.at(i);
        const QString folded = key(path);
        if (shown.contains(folded))
            continue;
        shown.insert(folded);
        const bool folder = path.endsWith(u'/');
        const QStringView trimmed = QStringView(folded).chopped(folder ? 1 : 0);
        const QStringView name = trimmed.sliced(trimmed.lastIndexOf(u'/') + 1);
        // plocate finds the words anywhere in the path; a match in the name counts most.
        double worth = matchWorth(MatchKind::Gaps) - inAddress;
        if (const TextMatch m = matchText(query, name))
            worth = matchWorth(m.kind);
        else if (const TextMatch inPath = matchText(query, trimmed))
            worth = std::max(worth, matchWorth(inPath.kind) - inAddress);
        Suggestion s;
        s.kind = Suggestion::Kind::IndexedFile;
        s.title = path;
        s.detail = folder ? QStringLiteral("Folder") : QStringLiteral("File");
        s.fieldText = path;
        s.score = worth + bonus(folded, recentPosition(path));
        ranked.push_back({std::move(s), found.size() + listed.size() + i});
    }
    std::stable_sort(ranked.begin(), ranked.end(), rowBefore);
    QList<Suggestion> rows;
    for (qsizetype i = 0; i < qsizetype(ranked.size()) && i < limit; ++i)
        rows.append(std::move(ranked[size_t(i)].row));
    return rows;
}

} // namespace quillfare
