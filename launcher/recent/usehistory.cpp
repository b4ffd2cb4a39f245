/*
 * Turns recorded openings into a score that grows slowly with their number and fades with time.
 * The uses sit in a vector, and a hash maps each folded target to its position there, so anything
 * that adds or removes elements must rebuild the hash before the next lookup. A reading replaces
 * all uses held in memory, so it has to come before the recordings that are to be kept.
 */
#include "usehistory.h"

#include "common/textfold.h"
#include "settings/inidocument.h"

#include <algorithm>
#include <cmath>

namespace quillfare {
namespace {

constexpr double halfLifeSeconds = 14.0 * 24 * 3600;

} // namespace

double UseHistory::worth(const Use &use, qint64 now)
{
    // A last use later than `now`, as after the clock was set back, counts as age 0 and cannot
    // raise the worth. Three openings just now give log2(4) = 2, and 14 days later 1.
    const double age = std::max<double>(0, double(now - use.last));
    return std::log2(1.0 + double(use.times)) * std::exp2(-age / halfLifeSeconds);
}

double UseHistory::worth(const QString &foldedTarget, qint64 now) const
{
    const auto it = m_byFolded.constFind(foldedTarget);
    return it == m_byFolded.constEnd() ? 0.0 : worth(m_uses[size_t(*it)], now);
}

void UseHistory::index()
{
    // Of two uses with the same folded target, the later position wins.
    m_byFolded.clear();
    for (qsizetype i = 0; i < qsizetype(m_uses.size()); ++i)
        m_byFolded.insert(common::foldText(m_uses[size_t(i)].target), i);
}

void UseHistory::read(const IniDocument &document)
{
    m_uses.clear();
    const IniDocument::SectionId section = document.findSection(useSection);
    // A missing or unreadable Count becomes 0 and a negative one ends the loop at once, so both
    // load nothing.
    const qsizetype count =
        std::min(document.value(useSection, u"Count").value_or(QString()).toLongLong(),
                 qint64(maxUseEntries));
    for (qsizetype i = 0; i < count && section >= 0; ++i) {
        const std::optional<QString> value = document.value(section, i);
        if (!value)
            continue;
        // Two numbers, then the target, which may hold blanks of its own.
        const qsizetype first = value->indexOf(u' ');
        const qsizetype second = first < 0 ? -1 : value->indexOf(u' ', first + 1);
        if (second < 0)
            continue;
        bool timesOk = false;
        bool lastOk = false;
        // With "3 1700000000 /a b" the blanks found are at 1 and 12, so the target is "/a b".
        Use use{value->sliced(second + 1), value->first(first).toLongLong(&timesOk),
                value->sliced(first + 1, second - first - 1).toLongLong(&lastOk)};
        if (timesOk && lastOk && use.times > 0 && !use.target.isEmpty())
            m_uses.push_back(std::move(use));
    }
    index();
}

void UseHistory::write(IniDocument &document) const
{
    // A file whose targets were never opened here gets no section.
    if (m_uses.empty() && document.findSection(useSection) < 0)
        return;
    // An emptied history still writes Count 0 when the section exists, so old keys are not read
    // back.
    document.setValue(useSection, u"Count", QString::number(m_uses.size()));
    for (qsizetype i = 0; i < qsizetype(m_uses.size()); ++i) {
        const Use &use = m_uses[size_t(i)];
        // The target is filled in last, so a "%1" inside it is not taken for a placeholder.
        document.setValue(useSection, i,
                          QStringLiteral("%1 %2 %3").arg(use.times).arg(use.last).arg(use.target));
    }
}

void UseHistory::record(const QString &target, qint64 now)
{
    const QString folded = common::foldText(target);
    if (const auto it = m_byFolded.constFind(folded); it != m_byFolded.constEnd()) {
        Use &use = m_uses[size_t(*it)];
        ++use.times;
        use.last = now;
        // The newest spelling replaces the old one; its folded form is the same, so the index
        // stays valid.
        use.target = target;
        return;
    }
    m_uses.push_back({target, 1, now});
    if (qsizetype(m_uses.size()) > maxUseEntries) {
        // The least worth goes; the one just opened is worth the most.
        const auto least =
            std::min_element(m_uses.begin(), m_uses.end(), [now](const Use &a, const Use &b) {
                return worth(a, now) < worth(b, now);
            });
        m_uses.erase(least);
    }
    // Erasing shifts the positions behind the gap, so the whole index is made anew.
    index();
}

} // namespace quillfare
