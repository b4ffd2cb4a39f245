#pragma once

// How the chart goes onto a printer's sheets: fitted to one sheet, as a
// poster of several, or at its own size, on a paper of the printer's own
// list. Print asks with it where the printer has no paper as large as the
// chart's, or no longer takes what Printer setup chose; Printer setup and
// Export sheets offer it always. Every change gives the new plan, which the
// preview draws over the page.

#include "report/printerpapers.h"
#include "report/sheetplan.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace report {

class PlacementDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Purpose
    {
        Print,  // before a job: its button prints
        Setup,  // in Printer setup: the choice is kept for the printer
        Export, // before a PDF of the sheets
    };

    PlacementDialog(Purpose purpose, const PrinterPapers &papers, const ChartInk &ink,
                    const PlacementChoice &initial, QWidget *parent = nullptr);

    PlacementChoice choice() const;
    const SheetPlan &plan() const { return m_plan; }

    // What the controls do, for tests that answer the dialog.
    void setPlacement(Placement placement);
    void setPaper(const QString &key);
    void setOrientation(QPageLayout::Orientation orientation);
    void setPosterScale(int percent);
    void setOverlap(double millimetres);
    // Sizes the poster by its smallest text (points); 0: by its scale.
    void setSmallestText(double points);

signals:
    void planChanged(const report::SheetPlan &plan);

private:
    void refresh();
    QString actualText() const;

    PrinterPapers m_papers;
    ChartInk m_ink;
    SheetPlan m_plan;
    QComboBox *m_paper = nullptr;
    QComboBox *m_orientation = nullptr;
    QButtonGroup *m_placements = nullptr;
    QRadioButton *m_fit = nullptr;
    QRadioButton *m_poster = nullptr;
    QRadioButton *m_actual = nullptr;
    QLabel *m_fitSummary = nullptr;
    QSpinBox *m_scale = nullptr;
    QDoubleSpinBox *m_overlap = nullptr;
    QRadioButton *m_byScale = nullptr;
    QRadioButton *m_byText = nullptr;
    QDoubleSpinBox *m_smallestText = nullptr;
    QLabel *m_posterSummary = nullptr;
    QLabel *m_actualSummary = nullptr;
    QPushButton *m_accept = nullptr;
};

// The dialog's summaries, kept apart so that tests read them as the user does.
QString fitSummary(const SheetPlan &plan);
QString posterSummary(const SheetPlan &plan);

} // namespace report
