#include "suggestionmodel.h"

#include "open/urlscheme.h"

#include <QApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QStyle>

namespace quillfare {
namespace {

QStyle::StandardPixmap standardFor(Suggestion::Kind kind)
{
    switch (kind) {
    case Suggestion::Kind::Folder:
        return QStyle::SP_DirIcon;
    case Suggestion::Kind::Program:
    case Suggestion::Kind::Application:
        return QStyle::SP_ComputerIcon;
    case Suggestion::Kind::Site:
        return QStyle::SP_DriveNetIcon;
    case Suggestion::Kind::Action:
        return QStyle::SP_ComputerIcon;
    case Suggestion::Kind::Enter:
        return QStyle::SP_ArrowForward;
    case Suggestion::Kind::Calculation:
    case Suggestion::Kind::Search:
        return QStyle::SP_FileDialogContentsView;
    case Suggestion::Kind::File:
    case Suggestion::Kind::IndexedFile:
    case Suggestion::Kind::Document:
    case Suggestion::Kind::Recent:
        break;
    }
    return QStyle::SP_FileIcon;
}

// The icon theme's names for a kind of row, the first found taken; a recent
// target by what it looks like (its text only: a slow mount must not hold up
// the list).
QStringList themeNamesFor(const Suggestion &row)
{
    switch (row.kind) {
    case Suggestion::Kind::Application:
    case Suggestion::Kind::Program:
        return {QStringLiteral("application-x-executable")};
    case Suggestion::Kind::Site:
        return {QStringLiteral("web-browser"), QStringLiteral("text-html")};
    case Suggestion::Kind::Folder:
        return {QStringLiteral("folder")};
    case Suggestion::Kind::File:
    case Suggestion::Kind::IndexedFile:
        return {QStringLiteral("text-x-generic")};
    case Suggestion::Kind::Document:
        return {QStringLiteral("document-open-recent"), QStringLiteral("text-x-generic")};
    case Suggestion::Kind::Action:
        return {QStringLiteral("application-x-executable")};
    case Suggestion::Kind::Enter:
        return {QStringLiteral("go-next"), QStringLiteral("go-jump")};
    case Suggestion::Kind::Calculation:
        return {QStringLiteral("accessories-calculator"),
                QStringLiteral("accessories-calculator-symbolic")};
    case Suggestion::Kind::Search:
        return {QStringLiteral("system-search"), QStringLiteral("edit-find")};
    case Suggestion::Kind::Recent:
        break;
    }
    if (hasUrlScheme(row.fieldText))
        return {QStringLiteral("web-browser"), QStringLiteral("text-html")};
    if (row.fieldText.endsWith(u'/'))
        return {QStringLiteral("folder")};
    return {QStringLiteral("document-open-recent"), QStringLiteral("text-x-generic")};
}

} // namespace

SuggestionModel::SuggestionModel(QObject *parent)
    : QAbstractListModel(parent), m_iconFiles(new IconFiles(this))
{
    connect(m_iconFiles, &IconFiles::read, this, &SuggestionModel::iconFileIn);
}

void SuggestionModel::setTitle(int row, const QString &title)
{
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).title == title)
        return;
    m_rows[row].title = title;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::ToolTipRole});
}

void SuggestionModel::setRows(const QList<Suggestion> &rows)
{
    if (rows == m_rows)
        return;
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int SuggestionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

Qt::ItemFlags SuggestionModel::flags(const QModelIndex &index) const
{
    if (index.isValid() && index.row() < m_rows.size() &&
        m_rows.at(index.row()).kind == Suggestion::Kind::Enter)
        return Qt::NoItemFlags;
    return QAbstractListModel::flags(index);
}

QVariant SuggestionModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Suggestion &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.title;
    case Qt::EditRole:
        return row.fieldText;
    case Qt::DecorationRole:
        return iconFor(row);
    case Qt::ToolTipRole:
        return row.fieldText == row.title ? row.title : row.title + u'\n' + row.fieldText;
    case DetailRole:
        return row.detail;
    case KindRole:
        return int(row.kind);
    case DesktopFileRole:
        return row.desktopFile;
    case ActionRole:
        return row.action;
    default:
        return {};
    }
}

QIcon SuggestionModel::themed(const QString &name) const
{
    auto it = m_icons.constFind(name);
    if (it == m_icons.constEnd()) {
        // An entry may name a picture file instead of a theme's icon: that is
        // read away from here, and is a null icon until it is in.
        if (QFileInfo(name).isAbsolute()) {
            it = m_icons.insert(name, QIcon());
            m_iconFiles->request(name);
        } else {
            it = m_icons.insert(name, QIcon::fromTheme(name));
        }
    }
    return *it;
}

void SuggestionModel::iconFileIn(const QString &path, const QImage &picture)
{
    const bool usable = !picture.isNull();
    if (usable) {
        m_icons.insert(path, QIcon(QPixmap::fromImage(picture)));
        for (qsizetype row = 0; row < m_rows.size(); ++row) {
            if (m_rows.at(row).icon == path) {
                const QModelIndex changed = index(int(row));
                emit dataChanged(changed, changed, {Qt::DecorationRole});
            }
        }
    }
    emit iconFileRead(path, usable);
}

void SuggestionModel::warmIcons(QSize size) const
{
    for (const auto kind :
         {Suggestion::Kind::Application, Suggestion::Kind::Site, Suggestion::Kind::Folder,
          Suggestion::Kind::File, Suggestion::Kind::Recent, Suggestion::Kind::Enter,
          Suggestion::Kind::Calculation, Suggestion::Kind::Search}) {
        Suggestion row;
        row.kind = kind;
        iconFor(row).pixmap(size);
    }
}

QIcon SuggestionModel::iconFor(const Suggestion &row) const
{
    if (!row.icon.isEmpty()) {
        const QIcon own = themed(row.icon);
        if (!own.isNull())
            return own;
    }
    for (const QString &name : themeNamesFor(row)) {
        const QIcon kind = themed(name);
        if (!kind.isNull())
            return kind;
    }
    return QApplication::style()->standardIcon(standardFor(row.kind));
}

} // namespace quillfare
