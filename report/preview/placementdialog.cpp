/*
 * Asks how a chart should go onto paper (fitted to one sheet, spread over a poster or at its own
 * size) and tells beside each choice what it would give. The constructor sets the widgets from the
 * initial choice, then connects their signals and calls refresh() once. After that a change in a
 * widget runs refresh(), which reads the widgets through choice(), plans the sheets, enables the
 * controls that apply, rewrites the summaries and emits planChanged(). The setters only move
 * widgets and so go the same way as the user's own changes.
 */
#include "placementdialog.h"

#include <cmath>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace report {

namespace {

// One decimal, with a point in every locale: 297 gives "297.0".
QString millimetres(double value)
{
    return QString::number(value, 'f', 1);
}

QString points(double value)
{
    return QString::number(value, 'f', 1);
}

QLabel *summaryLabel(const QString &name, const QString &accessible, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setAccessibleName(accessible);
    label->setWordWrap(true);
    // The text can be selected, so a summary can be copied out of the dialog.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

} // namespace

QString fitSummary(const SheetPlan &plan)
{
    // The percentage is rounded down, so it does not promise more than the plan gives: 0.707 shows
    // as 70. The small addition makes up for binary fractions: 0.29 * 100 comes out just under 29
    // and would otherwise show as 28.
    const QString summary = PlacementDialog::tr("Scale %1 %, smallest text %2 pt")
                                .arg(int(std::floor(plan.scale * 100 + 1e-6)))
                                .arg(points(plan.smallestTextPt));
    // Both values go into one arg() call, which fills the places in a single pass, so a percent
    // sign inside the summary or the paper's name is not taken for a place.
    if (plan.refusal == PlanRefusal::Illegible)
        return PlacementDialog::tr("%1: too small to read on %2. Choose a larger paper or a "
                                   "poster.")
            .arg(summary, plan.paper.name);
    return summary;
}

QString posterSummary(const SheetPlan &plan)
{
    // A refused poster is described only by its grid and the limit; the counts and text size below
    // would be of no use for it.
    if (plan.refusal == PlanRefusal::TooManySheets)
        return PlacementDialog::tr("%1 \u00d7 %2 sheets of %3: more than %4. Choose a larger "
                                   "paper or a smaller scale.")
            .arg(plan.columns)
            .arg(plan.rows)
            .arg(plan.paper.name)
            .arg(maxPosterSheets);
    QString text = PlacementDialog::tr("%1 \u00d7 %2 sheets of %3")
                       .arg(plan.columns)
                       .arg(plan.rows)
                       .arg(plan.paper.name);
    // The plan's list also holds the sheets that are left out. With 12 sheets of which 10 print,
    // the text gains ", 10 to print (2 empty left out)".
    const int leftOut = int(plan.sheets.size()) - plan.printedCount;
    // Two translated parts, because one tr() call takes one count to choose its plural form by.
    if (leftOut > 0)
        text += PlacementDialog::tr(", %n to print", nullptr, plan.printedCount) +
                PlacementDialog::tr(" (%n empty left out)", nullptr, leftOut);
    text += PlacementDialog::tr(", smallest text %1 pt").arg(points(plan.smallestTextPt));
    if (plan.wordsCut > 0)
        text += PlacementDialog::tr("; %n word(s) longer than a sheet", nullptr, plan.wordsCut);
    return text;
}

PlacementDialog::PlacementDialog(Purpose purpose, const PrinterPapers &papers, const ChartInk &ink,
                                 const PlacementChoice &initial, QWidget *parent)
    : QDialog(parent), m_papers(papers), m_ink(ink)
{
    setObjectName(QStringLiteral("PlacementDialog"));
    switch (purpose) {
    case Purpose::Print:
        setWindowTitle(tr("Print"));
        break;
    case Purpose::Setup:
        setWindowTitle(tr("Placement on the paper"));
        break;
    case Purpose::Export:
        setWindowTitle(tr("Export sheets as PDF"));
        break;
    }
    auto *layout = new QVBoxLayout(this);
    // Only printing needs the reason: there the dialog stands between the user and the job because
    // the paper does not suffice.
    if (purpose == Purpose::Print) {
        auto *why = new QLabel(tr("\u201c%1\u201d has no paper as large as the chart\u2019s "
                                  "(%2 \u00d7 %3 mm). How should it print?")
                                   .arg(papers.printer, millimetres(ink.paper.width()),
                                        millimetres(ink.paper.height())),
                               this);
        why->setObjectName(QStringLiteral("reason"));
        why->setWordWrap(true);
        layout->addWidget(why);
    }

    auto *form = new QFormLayout;
    if (!papers.printer.isEmpty()) {
        auto *printer = new QLabel(papers.printer, this);
        printer->setObjectName(QStringLiteral("printerName"));
        printer->setAccessibleName(tr("Printer"));
        form->addRow(tr("Printer:"), printer);
    }
    m_paper = new QComboBox(this);
    m_paper->setObjectName(QStringLiteral("paper"));
    m_paper->setAccessibleName(tr("Paper"));
    m_paper->view()->setAccessibleName(tr("Papers")); // its drop-down list
    // The entries are in the order of papers.sizes, and choice() uses the box's index to look the
    // paper up there. The key stored with each is what setPaper() searches for.
    for (const QPageSize &size : papers.sizes)
        m_paper->addItem(size.name(), size.key());
    form->addRow(tr("&Paper:"), m_paper);
    m_orientation = new QComboBox(this);
    m_orientation->setObjectName(QStringLiteral("orientation"));
    m_orientation->setAccessibleName(tr("Orientation"));
    m_orientation->view()->setAccessibleName(tr("Orientations"));
    // Portrait must stay entry 0 and Landscape entry 1: the constructor and setOrientation()
    // select by index, while choice() reads the stored value.
    m_orientation->addItem(tr("Portrait"), int(QPageLayout::Portrait));
    m_orientation->addItem(tr("Landscape"), int(QPageLayout::Landscape));
    form->addRow(tr("O&rientation:"), m_orientation);
    layout->addLayout(form);

    auto *box = new QGroupBox(tr("Placement"), this);
    box->setObjectName(QStringLiteral("placement"));
    auto *grid = new QGridLayout(box);
    m_placements = new QButtonGroup(this);
    m_fit = new QRadioButton(tr("&Fit to the sheet"), box);
    m_fit->setObjectName(QStringLiteral("fitToSheet"));
    m_poster = new QRadioButton(tr("P&oster"), box);
    m_poster->setObjectName(QStringLiteral("poster"));
    m_actual = new QRadioButton(tr("&Actual size"), box);
    m_actual->setObjectName(QStringLiteral("actualSize"));
    // The button ids are the Placement values themselves, so choice() can cast the checked id back
    // and setPlacement() can find its button.
    m_placements->addButton(m_fit, int(Placement::FitToSheet));
    m_placements->addButton(m_poster, int(Placement::Poster));
    m_placements->addButton(m_actual, int(Placement::ActualSize));

    m_fitSummary = summaryLabel(QStringLiteral("fitSummary"), tr("Fit to the sheet"), box);
    m_scale = new QSpinBox(box);
    m_scale->setObjectName(QStringLiteral("posterScale"));
    m_scale->setAccessibleName(tr("Poster scale"));
    // The box limits what it is given to 10 to 400 percent, values set by code included.
    m_scale->setRange(10, 400);
    m_scale->setSingleStep(5);
    m_scale->setSuffix(QStringLiteral(" %"));
    m_overlap = new QDoubleSpinBox(box);
    m_overlap->setObjectName(QStringLiteral("posterOverlap"));
    m_overlap->setAccessibleName(tr("Overlap"));
    m_overlap->setRange(0, 50);
    m_overlap->setDecimals(0);
    m_overlap->setSuffix(QStringLiteral(" mm"));
    // The poster's size: by its scale, or by how large its smallest words
    // come out.
    m_byScale = new QRadioButton(tr("S&cale:"), box);
    m_byScale->setObjectName(QStringLiteral("byScale"));
    m_byText = new QRadioButton(tr("Smallest &text at least:"), box);
    m_byText->setObjectName(QStringLiteral("bySmallestText"));
    // A group of its own: radio buttons of one parent otherwise exclude each other, and choosing a
    // sizing would uncheck the placement.
    auto *sizing = new QButtonGroup(this);
    sizing->addButton(m_byScale);
    sizing->addButton(m_byText);
    m_smallestText = new QDoubleSpinBox(box);
    m_smallestText->setObjectName(QStringLiteral("posterSmallestText"));
    m_smallestText->setAccessibleName(tr("Smallest text"));
    m_smallestText->setRange(1, 72);
    m_smallestText->setDecimals(1);
    m_smallestText->setSingleStep(0.5);
    m_smallestText->setSuffix(QStringLiteral(" pt"));
    auto *overlapLabel = new QLabel(tr("O&verlap:"), box);
    // Gives the label's shortcut, Alt+V, a field to move the focus to.
    overlapLabel->setBuddy(m_overlap);
    m_posterSummary = summaryLabel(QStringLiteral("posterSummary"), tr("Poster"), box);
    m_actualSummary = summaryLabel(QStringLiteral("actualSummary"), tr("Actual size"), box);

    // The empty first column indents each choice's details under its radio button.
    grid->setColumnMinimumWidth(0, 20);
    grid->addWidget(m_fit, 0, 0, 1, 5);
    grid->addWidget(m_fitSummary, 1, 1, 1, 4);
    grid->addWidget(m_poster, 2, 0, 1, 5);
    grid->addWidget(m_byScale, 3, 1);
    grid->addWidget(m_scale, 3, 2);
    grid->addWidget(overlapLabel, 3, 3);
    grid->addWidget(m_overlap, 3, 4);
    grid->addWidget(m_byText, 4, 1);
    grid->addWidget(m_smallestText, 4, 2);
    grid->addWidget(m_posterSummary, 5, 1, 1, 4);
    grid->addWidget(m_actual, 6, 0, 1, 5);
    grid->addWidget(m_actualSummary, 7, 1, 1, 4);
    grid->setColumnStretch(4, 1);
    layout->addWidget(box);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("accept"));
    switch (purpose) {
    case Purpose::Print:
        ok->setText(tr("Print"));
        break;
    case Purpose::Setup:
        ok->setText(tr("OK"));
        break;
    case Purpose::Export:
        ok->setText(tr("Export\u2026"));
        break;
    }
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    m_accept = ok;
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The initial choice, the printer's default paper where it names none.
    int paper = paperIndex(papers, initial.paper);
    m_paper->setCurrentIndex(paper >= 0 ? paper : papers.defaultIndex);
    m_orientation->setCurrentIndex(initial.orientation == QPageLayout::Landscape ? 1 : 0);
    // Rounded, not cut: 1.15 * 100 is slightly below 115 in binary and would become 114.
    m_scale->setValue(int(std::lround(initial.poster.scale * 100)));
    m_overlap->setValue(initial.poster.overlap);
    // A smallest text above zero means the poster is sized by its text; choice() fills that field
    // only in this case.
    const bool byText = initial.poster.smallestTextPt > 0;
    (byText ? m_byText : m_byScale)->setChecked(true);
    // Without a size to start from, the field waits at 6 points for the user to switch to it.
    m_smallestText->setValue(byText ? initial.poster.smallestTextPt : 6.0);
    const bool actual = actualSizeOffered(papers, ink.paper);
    m_actual->setEnabled(actual);
    // An initial choice of actual size falls back to fitting when the printer does not offer it,
    // so the dialog does not open with a disabled button checked.
    m_placements
        ->button(int(initial.placement == Placement::ActualSize && !actual ? Placement::FitToSheet
                                                                           : initial.placement))
        ->setChecked(true);

    // Connected only after the initial values are in, so that refresh() does not run on a
    // half-filled dialog.
    connect(m_paper, &QComboBox::currentIndexChanged, this, &PlacementDialog::refresh);
    connect(m_orientation, &QComboBox::currentIndexChanged, this, &PlacementDialog::refresh);
    // A change of choice toggles two buttons, one off and one on. Answering only the one switched
    // on gives a single refresh, at a time when a button is checked.
    connect(m_placements, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            refresh();
    });
    connect(m_scale, &QSpinBox::valueChanged, this, &PlacementDialog::refresh);
    connect(m_overlap, &QDoubleSpinBox::valueChanged, this, &PlacementDialog::refresh);
    connect(m_smallestText, &QDoubleSpinBox::valueChanged, this, &PlacementDialog::refresh);
    connect(sizing, &QButtonGroup::buttonToggled, this, [this](QAbstractButton *, bool on) {
        if (on)
            refresh();
    });
    // This first planChanged() goes out during construction, before a caller can connect to the
    // dialog; its own connection will get the later ones only.
    refresh();
}

// Builds the choice from the widgets at each call, so they hold the only copy of it.
PlacementChoice PlacementDialog::choice() const
{
    PlacementChoice c;
    c.placement = Placement(m_placements->checkedId());
    const int paper = m_paper->currentIndex();
    // The index is -1 when the list of papers is empty; the choice then keeps its default paper.
    if (paper >= 0 && paper < m_papers.sizes.size())
        c.paper = m_papers.sizes[paper];
    c.orientation = QPageLayout::Orientation(m_orientation->currentData().toInt());
    c.poster.scale = m_scale->value() / 100.0;
    c.poster.overlap = m_overlap->value();
    if (m_byText->isChecked()) {
        c.poster.smallestTextPt = m_smallestText->value();
        // The exact scale for the text replaces the whole percentage in the scale box, so the plan
        // is not off by the box's rounding.
        c.poster.scale = posterScaleForText(m_ink, c.poster.smallestTextPt);
    }
    return c;
}

// Checking the button unchecks the others and refreshes through idToggled; if it is checked
// already, nothing happens.
void PlacementDialog::setPlacement(Placement placement)
{
    m_placements->button(int(placement))->setChecked(true);
}

void PlacementDialog::setPaper(const QString &key)
{
    const int index = m_paper->findData(key);
    // A key the printer does not list leaves the present paper selected.
    if (index >= 0)
        m_paper->setCurrentIndex(index);
}

void PlacementDialog::setOrientation(QPageLayout::Orientation orientation)
{
    m_orientation->setCurrentIndex(orientation == QPageLayout::Landscape ? 1 : 0);
}

// Takes effect only while the poster is sized by its scale. Sized by its text, refresh() puts the
// derived percentage straight back, so call setSmallestText(0) first.
void PlacementDialog::setPosterScale(int percent)
{
    m_scale->setValue(percent);
}

void PlacementDialog::setOverlap(double millimetres)
{
    m_overlap->setValue(millimetres);
}

void PlacementDialog::setSmallestText(double points)
{
    if (points > 0) {
        // The value is set before the button, so the refresh that the button sets off already
        // plans with the new size. Zero or less goes back to sizing by scale and leaves the
        // field's number alone.
        m_smallestText->setValue(points);
        m_byText->setChecked(true);
    } else {
        m_byScale->setChecked(true);
    }
}

QString PlacementDialog::actualText() const
{
    const ChartPaperAnswer answer = chartPaperFit(m_papers, m_ink.paper);
    const QString size =
        tr("%1 \u00d7 %2 mm")
            .arg(millimetres(m_ink.paper.width()), millimetres(m_ink.paper.height()));
    switch (answer.fit) {
    case ChartPaperFit::LargerSheet:
        // answer.sheet is used as an index only here, where the answer is that a listed sheet is
        // larger than the chart.
        return tr("The chart at its own size, centred on %1.")
            .arg(m_papers.sizes[answer.sheet].name());
    case ChartPaperFit::OwnPaper:
    case ChartPaperFit::NoLimits:
        return tr("The chart on its own paper, %1.").arg(size);
    case ChartPaperFit::TooLarge:
        break;
    }
    // Reached only when the chart is too large for the listed papers; whether the printer takes
    // custom sizes decides between a refusal and an attempt.
    if (!m_papers.customSizes)
        return tr("This printer takes no paper as large as the chart\u2019s, %1, nor sizes of "
                  "its own.")
            .arg(size);
    return tr("The printer is asked for the chart\u2019s own paper, %1, larger than it "
              "lists: what comes out is up to the printer.")
        .arg(size);
}

// Runs after each change. It takes one choice() at the start and uses it throughout, so the plan,
// the enabled fields and the summaries agree.
void PlacementDialog::refresh()
{
    const PlacementChoice c = choice();
    m_plan = planSheets(c, m_papers, m_ink);
    const bool actual = c.placement == Placement::ActualSize;
    const bool poster = c.placement == Placement::Poster;
    // Actual size takes its paper from the chart, so the paper and orientation boxes do not apply
    // to it.
    m_paper->setEnabled(!actual);
    m_orientation->setEnabled(!actual);
    m_scale->setEnabled(poster && m_byScale->isChecked());
    m_overlap->setEnabled(poster);
    m_byScale->setEnabled(poster);
    m_byText->setEnabled(poster);
    m_smallestText->setEnabled(poster && m_byText->isChecked());
    if (m_byText->isChecked()) {
        // The scale the text asks for, shown where the scale is.
        const QSignalBlocker quiet(m_scale);
        // Blocked signals keep this from calling refresh() again from within itself. A scale of
        // 1.337 shows as 134 while the plan uses 1.337, and the shown number is where sizing by
        // scale starts if the user switches back.
        m_scale->setValue(int(std::lround(c.poster.scale * 100)));
    }
    // Each summary tells what its choice would give on the paper chosen now.
    const SheetPaper paper = sheetPaper(m_papers, m_paper->currentIndex(), c.orientation);
    // Fit and poster are both planned here whichever is chosen, so the user can compare them
    // before choosing.
    m_fitSummary->setText(fitSummary(planFit(m_ink, paper)));
    m_posterSummary->setText(posterSummary(planPoster(m_ink, paper, c.poster)));
    m_actualSummary->setText(actualText());
    // A plan refused for its size prints nothing: its line says why.
    m_accept->setEnabled(!m_plan.refused());
    // Sent last, when the summaries and the accept button already match the plan.
    emit planChanged(m_plan);
}

} // namespace report
