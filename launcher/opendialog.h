#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace quillfare {

// The file-open dialog component: a filter string of display-text|pattern
// pairs, a default extension, and the file name and filter entry that it offers
// again the next time it opens. It runs Qt's own dialog (never a native one), so
// the launcher's style applies to it, through the modal seam.
class OpenDialog
{
public:
    struct FilterEntry
    {
        QString text;         // shown exactly as given
        QStringList patterns; // as the file list applies them
    };

    QString Filter;
    QString DefaultExt;  // with or without the leading "."
    QString FileName;    // the last confirmed choice, full path
    int FilterIndex = 1; // 1-based, as the filter string counts its entries

    // Shows the dialog modally. On a confirmed choice keeps its full path in
    // FileName and the filter entry then in use in FilterIndex, and returns true;
    // a cancelled dialog changes nothing. A typed name need not exist.
    bool Execute(QWidget *parent);

    // The entries of a filter string. Patterns are split at ";" and blanks, and
    // "*.*" means every file, as it does where such filter strings come from.
    static QList<FilterEntry> parseFilter(const QString &filter);
};

} // namespace quillfare
