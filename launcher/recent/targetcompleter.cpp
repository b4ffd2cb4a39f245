#include "targetcompleter.h"

#include <QCollator>
#include <QDirIterator>
#include <QLineEdit>
#include <QSet>
#include <QStringListModel>

#include <algorithm>

namespace quillfare {

TargetCompleter::TargetCompleter(Entries recent, QLineEdit *field)
    : QCompleter(field), m_recent(std::move(recent)), m_model(new QStringListModel(this))
{
    setModel(m_model);
    setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    setMaxVisibleItems(12);
    // Runs before the field asks us to show the popup for the edited text.
    connect(field, &QLineEdit::textEdited, this, &TargetCompleter::update);
}

void TargetCompleter::update(const QString &text)
{
    m_model->setStringList(completionsFor(text, m_recent()));
}

QStringList TargetCompleter::completionsFor(const QString &text, const QStringList &recent,
                                            int limit)
{
    QStringList offered;
    if (text.isEmpty())
        return offered;
    QSet<QString> seen;
    const auto offer = [&](const QString &candidate) {
        if (offered.size() < limit && candidate != text && !seen.contains(candidate)) {
            seen.insert(candidate);
            offered.append(candidate);
        }
    };
    for (const QString &entry : recent) {
        if (offered.size() >= limit)
            break;
        if (entry.startsWith(text, Qt::CaseInsensitive))
            offer(entry);
    }

    const qsizetype slash = text.lastIndexOf(u'/');
    if (!text.startsWith(u'/') || offered.size() >= limit)
        return offered;
    const QString folder = text.first(slash + 1);
    const QString start = text.sliced(slash + 1);
    QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System;
    if (start.startsWith(u'.'))
        filters |= QDir::Hidden;
    QStringList names;
    QDirIterator it(folder, filters);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (name.startsWith(start))
            names.append(it.fileInfo().isDir() ? name + u'/' : name);
    }
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), collator);
    for (const QString &name : std::as_const(names))
        offer(folder + name);
    return offered;
}

} // namespace quillfare
