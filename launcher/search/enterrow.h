#pragma once

// The field's "what Enter will do" row, worked out on a thread of its own
// from the very decision the open request takes (open/executeplan.h): that
// decision looks at the file system and asks GIO for handlers, which must
// never hold up typing. Only the latest text asked counts.

#include <QObject>
#include <QString>

#include <memory>

namespace quillfare {

class EnterRow : public QObject
{
    Q_OBJECT
public:
    explicit EnterRow(QObject *parent = nullptr);
    ~EnterRow() override;

    void request(const QString &text);
    void cancel();

signals:
    // For the latest request, on this object's thread.
    void described(const QString &text, const QString &description);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

} // namespace quillfare
