#include "opendialog.h"

#include "common/modalseam.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace quillfare {
namespace {

// Applies the default extension only where it helps: a name typed without an
// extension that exists as it is (a Linux program, say), with no such name
// with the extension beside it, is taken as typed.
class LauncherFileDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QString suffix = defaultSuffix();
        bool asTyped = false;
        if (!suffix.isEmpty()) {
            // What the dialog would answer without the extension, then with it.
            setDefaultSuffix({});
            const QStringList typed = selectedFiles();
            setDefaultSuffix(suffix);
            const QStringList withSuffix = selectedFiles();
            asTyped = typed.size() == 1 && withSuffix.size() == 1 && typed != withSuffix &&
                      QFileInfo(typed.first()).isFile() && !QFileInfo::exists(withSuffix.first());
        }
        if (asTyped)
            setDefaultSuffix({});
        QFileDialog::accept();
        if (result() == QDialog::Accepted)
            m_chosen = selectedFiles();
        if (asTyped)
            setDefaultSuffix(suffix);
    }

    // What was chosen when accepted; the dialog's own answer would add the
    // default extension again afterwards.
    QStringList chosenFiles() const { return m_chosen.isEmpty() ? selectedFiles() : m_chosen; }

private:
    QStringList m_chosen;
};

QString qtFilterFor(const OpenDialog::FilterEntry &entry)
{
    // The file list reads its patterns from the last "(...)" of a filter, space
    // separated; ours go there, after the text as given. The dialog hides that
    // last "(...)", so the list of types shows the text exactly as given.
    return entry.text + QLatin1String(" (") + entry.patterns.join(u' ') + u')';
}

} // namespace

QList<OpenDialog::FilterEntry> OpenDialog::parseFilter(const QString &filter)
{
    QList<FilterEntry> entries;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        FilterEntry entry;
        entry.text = parts.at(i);
        for (QString pattern : parts.at(i + 1).split(u';', Qt::SkipEmptyParts)) {
            pattern = pattern.trimmed();
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
            if (!pattern.isEmpty())
                entry.patterns.append(pattern);
        }
        if (entry.patterns.isEmpty())
            entry.patterns.append(QStringLiteral("*"));
        entries.append(entry);
    }
    return entries;
}

bool OpenDialog::Execute(QWidget *parent)
{
    const QList<FilterEntry> entries = parseFilter(Filter);
    QStringList qtFilters;
    for (const FilterEntry &entry : entries)
        qtFilters.append(qtFilterFor(entry));

    LauncherFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // No must-exist rule: a typed name that is not there comes back (with the
    // default extension when it has none), and opening it reports what is wrong.
    dialog.setFileMode(QFileDialog::AnyFile);
    QString suffix = DefaultExt;
    if (suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (!qtFilters.isEmpty()) {
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilters(qtFilters);
        const int index = qBound(1, FilterIndex, int(qtFilters.size())) - 1;
        dialog.selectNameFilter(qtFilters.at(index));
    }
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);

    if (common::ModalSeam::exec(dialog) != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.chosenFiles();
    if (chosen.isEmpty())
        return false;
    FileName = QFileInfo(chosen.first()).absoluteFilePath();
    // The filter as given to the dialog, or (Qt 6.4, details hidden) the text shown.
    const QString selected = dialog.selectedNameFilter();
    qsizetype index = qtFilters.indexOf(selected);
    for (qsizetype i = 0; index < 0 && i < entries.size(); ++i) {
        if (entries.at(i).text == selected)
            index = i;
    }
    if (index >= 0)
        FilterIndex = int(index) + 1;
    return true;
}

} // namespace quillfare
