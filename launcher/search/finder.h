#pragma once

// What the text field offers for a typed text, from every source at once:
// recent targets, installed applications and the catalogue's sites found by
// forgiving matching (textmatch.h), and the folders, files and programs read
// for the text (completionsource.h), each ranked by how well it matches and
// by use: a target high in the recent list (opened lately, and often, since
// each opening puts it back on top) rises above better matches never used.
//
// A text that names a place (a path, "~", an address) is completed, not
// searched: recent targets and site addresses that begin with it, and what
// the folder holds.
//
// No widget here: the completer asks, tests ask directly.

#include "recent/recentdocuments.h"
#include "suggestion.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace quillfare {

class ApplicationList;
class UseHistory;

class Finder
{
public:
    using Recent = std::function<QStringList()>;
    static constexpr int Limit = 100;

    explicit Finder(Recent recent);
    ~Finder();

    void setApplications(std::shared_ptr<const ApplicationList> applications);
    // How often and how lately targets were opened; it outlives the finder.
    void setUseHistory(const UseHistory *use) { m_use = use; }
    // Documents other programs opened lately (recent/recentdocuments.h).
    void setDocuments(std::shared_ptr<const RecentDocumentList> documents);

    // Recent targets, applications and sites for `typed`, best first. Kept
    // for the last text asked, so the listing that comes in later costs
    // only its merging.
    const QList<Suggestion> &matched(const QString &typed);

    // matched(typed) with the rows read from the file system for it
    // (folders end in "/"; a bare word lists programs) and those the file
    // index found for it (fileindex/), none twice, best first, at most `limit`.
    QList<Suggestion> suggest(const QString &typed, const QStringList &listed, int limit = Limit,
                              const QStringList &indexed = {});

    // Folds the recent list and the catalogue's sites for matching now, so
    // that the first key does not have to.
    void prepare();

    // How much use adds for the recent list's entry at `position` (0 the top).
    static double useBonus(qsizetype position);
    // What use adds for a row: with a use history, how often and how lately
    // its target was opened (the recent list's order counting half); without
    // one, the recent list's order alone.
    double bonus(const QString &foldedFieldText, qsizetype position) const;

    // A row found, before it is made into a Suggestion: its worth, its kind
    // and its place in its source.
    struct Candidate
    {
        double score;
        Suggestion::Kind kind;
        qsizetype ordinal;
    };

private:
    struct RecentIndex;
    const RecentIndex &recentIndex();
    qsizetype recentPosition(const QString &fieldText);
    Suggestion suggestionFor(const Candidate &candidate) const;
    QString actionTitle(qsizetype action) const; // "Firefox › New Private Window"

    Recent m_recent;
    const UseHistory *m_use = nullptr;
    std::shared_ptr<const ApplicationList> m_applications;
    std::shared_ptr<const RecentDocumentList> m_documents;
    std::unique_ptr<RecentIndex> m_index;
    QString m_typed;
    bool m_matchedValid = false;
    QList<Suggestion> m_matched;
    std::vector<Candidate> m_candidates; // kept, so each key reuses its memory
};

// Whether `typed` names a place rather than something to search for: an
// absolute path, "~" or "~/...", or an address.
bool namesAPlace(const QString &typed);

} // namespace quillfare
