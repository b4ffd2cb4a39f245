#pragma once

// The rows of the completion list: each with its icon (an application's own
// from the icon theme or its own file, or one for its kind), its title, and a
// second text saying what it is. The field takes a row's EditRole text when
// the user moves to it. An icon of a file of its own is read off the window's
// thread (iconfiles.h); the row shows its kind's icon until it is in.

#include "iconfiles.h"
#include "suggestion.h"

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>
#include <QList>

namespace quillfare {

class SuggestionModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role
    {
        DetailRole = Qt::UserRole + 1, // "Application", a site's menu path, "Recent", ...
        KindRole,                      // Suggestion::Kind as an int
        DesktopFileRole,               // applications and actions: their entry
        ActionRole,                    // actions: the entry's action id
    };

    explicit SuggestionModel(QObject *parent = nullptr);

    // Replaces the rows, unless they are what is shown already (a reset makes
    // the list lay out and paint anew).
    void setRows(const QList<Suggestion> &rows);
    const QList<Suggestion> &rows() const { return m_rows; }
    // Changes one row's title in place: the list keeps its current row.
    void setTitle(int row, const QString &title);

    int rowCount(const QModelIndex &parent = {}) const override;
    // The "what Enter will do" row only says; the keys move past it.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // The icon a row shows; theme lookups are kept, so each name costs once.
    QIcon iconFor(const Suggestion &row) const;
    // Looks up and draws each kind's icon once now, at `size`, so that the
    // first showing of the list does not have to.
    void warmIcons(QSize size) const;

signals:
    // An icon file was read: `usable` when its picture is now shown.
    void iconFileRead(const QString &path, bool usable);

private:
    QIcon themed(const QString &name) const;
    void iconFileIn(const QString &path, const QImage &picture);

    QList<Suggestion> m_rows;
    mutable QHash<QString, QIcon> m_icons;
    IconFiles *m_iconFiles;
};

} // namespace quillfare
