#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace quillfare {

// Runs listedCompletions() on a thread of its own, so that a folder of many
// thousand entries or a slow mount never holds up typing. Only the latest
// request counts: a newer one cancels the one in progress. The thread never
// holds up the program's end: one still stuck in a slow folder is left behind.
class BackgroundLister : public QObject
{
    Q_OBJECT
public:
    explicit BackgroundLister(QObject *parent = nullptr);
    ~BackgroundLister() override;

    void request(const QString &text, int limit);
    // Drops what was asked and not yet answered.
    void cancel();

signals:
    // The answer to the latest request, on the thread this object lives in.
    void listed(const QString &text, const QStringList &completions);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

} // namespace quillfare
