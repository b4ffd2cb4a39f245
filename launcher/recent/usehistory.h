#pragma once

// How often and how lately each target was opened with Execute, for ranking
// what the field offers ("frecency"): kept in the settings file's [Use]
// section, apart from [Recent], whose rules it never touches. Saved in the
// same write as the recent list; Count and one key per target, "0" up to
// Count - 1, each "<times> <last, seconds since 1970> <target>". At most
// maxUseEntries targets are kept: past that, the least worth goes.

#include <QHash>
#include <QString>

#include <vector>

namespace quillfare {

class IniDocument;

inline constexpr QStringView useSection = u"Use";
inline constexpr qsizetype maxUseEntries = 1000;

class UseHistory
{
public:
    struct Use
    {
        QString target;
        qint64 times = 0;
        qint64 last = 0; // seconds since 1970
    };

    void read(const IniDocument &document);
    void write(IniDocument &document) const;

    void record(const QString &target, qint64 now);

    // How much use says for a target: more for more openings, halved for
    // every fortnight since the last; 0 for one never opened. By the folded
    // target (common/textfold.h), as the field compares them.
    double worth(const QString &foldedTarget, qint64 now) const;

    bool isEmpty() const { return m_uses.empty(); }
    const std::vector<Use> &uses() const { return m_uses; }

private:
    static double worth(const Use &use, qint64 now);
    void index();

    std::vector<Use> m_uses;
    QHash<QString, qsizetype> m_byFolded;
};

} // namespace quillfare
