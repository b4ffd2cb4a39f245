#include "opendialog.h"

#include "common/modalseam.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace quillfare {
namespace {

// Applies the default extension only where it helps: a name typed without an
// extension that exists as it is (a Linux program, say) is taken as typed.
class LauncherFileDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QString suffix = defaultSuffix();
        auto *edit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const QString typed = edit ? edit->text().trimmed() : QString();
        const bool existsAsTyped = !suffix.isEmpty() && !typed.isEmpty() &&
                                   !QFileInfo(typed).fileName().contains(u'.') &&
                                   QFileInfo(QDir(directory()), typed).isFile();
        if (existsAsTyped)
            setDefaultSuffix({});
        QFileDialog::accept();
        if (result() == QDialog::Accepted)
            m_chosen = selectedFiles();
        if (existsAsTyped)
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
    // The file list reads its patterns from the last "(...)" of a filter; ours go
    // there, space-separated. The text the user sees is put back afterwards.
    QString label = entry.text;
    const qsizetype open = label.lastIndexOf(u'(');
    if (open > 0 && label.endsWith(u')'))
        label = label.left(open).trimmed();
    return label + QLatin1String(" (") + entry.patterns.join(u' ') + u')';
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
        dialog.setNameFilters(qtFilters);
        const int index = qBound(1, FilterIndex, int(qtFilters.size())) - 1;
        dialog.selectNameFilter(qtFilters.at(index));
        if (auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"))) {
            for (int i = 0; i < types->count() && i < entries.size(); ++i)
                types->setItemText(i, entries.at(i).text);
        }
    }
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);

    if (common::ModalSeam::exec(dialog) != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.chosenFiles();
    if (chosen.isEmpty())
        return false;
    FileName = QFileInfo(chosen.first()).absoluteFilePath();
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
