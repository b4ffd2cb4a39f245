#include "sheetprinter.h"

#include "assemblysheet.h"
#include "common/designfonts.h"
#include "common/diagnostics.h"
#include "pageproducer.h"
#include "preparedpage.h"
#include "printerpapers.h"

#include <algorithm>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace report {

namespace {

constexpr double markPen = 0.2; // millimetres
constexpr double labelPoints = 7.0;

QRectF scaled(const QRectF &r, double by)
{
    return QRectF(r.x() * by, r.y() * by, r.width() * by, r.height() * by);
}

// Cut marks at the image's corners, ticks where the strips shared with the
// neighbours begin, and the label, all in the gutter around the image.
void paintMarks(QPainter &painter, const Sheet &sheet, const SheetPlan &plan, double unitsPerMm,
                const QString &title)
{
    const QRectF image = sheet.image;
    // Marks run from 1 to 4 mm outside the image, which leaves the last millimetre of the gutter
    // free.
    const double reach = posterGutter - 1.0;
    painter.save();
    // From here to the restore, coordinates and pen widths are in millimetres on the sheet.
    painter.scale(unitsPerMm, unitsPerMm);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen cut(Qt::black, markPen);
    // Flat caps end each line at its given point; Qt's default square cap would lengthen it by
    // half the pen's width.
    cut.setCapStyle(Qt::FlatCap);
    painter.setPen(cut);
    for (const QPointF &corner :
         {image.topLeft(), image.topRight(), image.bottomLeft(), image.bottomRight()}) {
        // The sign points away from the image: for a left edge at 10 the horizontal mark runs from
        // 9 to 6. The corners are copied from the same rectangle, so comparing them exactly works.
        const double outX = corner.x() == image.left() ? -1 : 1;
        const double outY = corner.y() == image.top() ? -1 : 1;
        painter.drawLine(corner + QPointF(outX * 1.0, 0), corner + QPointF(outX * reach, 0));
        painter.drawLine(corner + QPointF(0, outY * 1.0), corner + QPointF(0, outY * reach));
    }
    QPen tick(QColor(110, 110, 110), markPen, Qt::DashLine);
    tick.setCapStyle(Qt::FlatCap);
    painter.setPen(tick);
    // Ticks stay above and below the image, or beside it for down, so they never draw over the
    // chart.
    auto across = [&](double x) {
        painter.drawLine(QPointF(x, image.top() - reach), QPointF(x, image.top()));
        painter.drawLine(QPointF(x, image.bottom()), QPointF(x, image.bottom() + reach));
    };
    auto down = [&](double y) {
        painter.drawLine(QPointF(image.left() - reach, y), QPointF(image.left(), y));
        painter.drawLine(QPointF(image.right(), y), QPointF(image.right() + reach, y));
    };
    // On the left the tick stands where the previous column's piece ends, on the right where the
    // next column's begins; top and bottom do the same for the rows.
    if (sheet.overlapLeft > 0)
        across(image.left() + sheet.overlapLeft);
    if (sheet.overlapRight > 0)
        across(image.right() - sheet.overlapRight);
    if (sheet.overlapTop > 0)
        down(image.top() + sheet.overlapTop);
    if (sheet.overlapBottom > 0)
        down(image.bottom() - sheet.overlapBottom);
    painter.restore();

    // The label, under the image and clear of the marks: between the strips
    // shared with the neighbours, shortened to fit there.
    QFont font(common::substituteFamily(QStringLiteral("Arial")));
    // A size in points is resolved by the device itself, so the label is drawn after the
    // millimetre scale is undone and its strip is converted to device units by hand.
    font.setPointSizeF(labelPoints);
    painter.save();
    painter.setFont(font);
    painter.setPen(QColor(60, 60, 60));
    // With no neighbour the label starts 2 mm in, with a strip of 10 mm it starts at 11.
    const double left = image.left() + std::max(sheet.overlapLeft, 1.0) + 1.0;
    const double right = image.right() - std::max(sheet.overlapRight, 1.0) - 1.0;
    // Wide strips on both sides can cross over; the width then stops at 0 instead of turning
    // negative.
    const QRectF strip(left * unitsPerMm, image.bottom() * unitsPerMm,
                       std::max(0.0, right - left) * unitsPerMm, posterGutter * unitsPerMm);
    const QString label = painter.fontMetrics().elidedText(sheetLabel(sheet, plan, title),
                                                           Qt::ElideRight, int(strip.width()));
    painter.drawText(strip, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label);
    painter.restore();
}

// Asks the printer for the plan's paper. One of its own is asked by size
// alone, so that the driver's margins come with it (a layout with narrower
// ones is refused); the chart's own paper is asked exactly, with no margins,
// as Print always did. Full page either way: the origin at the paper's edge.
bool askPaper(QPrinter &printer, const SheetPaper &paper)
{
    printer.setFullPage(true);
    if (!paper.printerPaper.isValid()) {
        printer.setPageLayout(QPageLayout(exactPaper(paper.size), QPageLayout::Portrait,
                                          QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        return true;
    }
    printer.setPageOrientation(paper.orientation);
    if (!printer.setPageSize(paper.printerPaper) ||
        printer.pageLayout().pageSize().key() != paper.printerPaper.key() ||
        printer.pageLayout().orientation() != paper.orientation) {
        qCDebug(common::lcPrint) << printer.printerName() << "refused the paper"
                                 << paper.printerPaper.key() << paper.orientation;
        return false;
    }
    return true;
}

} // namespace

QString sheetLabel(const Sheet &sheet, const SheetPlan &plan, const QString &title)
{
    QString label =
        QCoreApplication::translate("report::SheetPrinter", "row %1, column %2 \u2014 %3 of %4")
            .arg(sheet.row + 1)
            .arg(sheet.column + 1)
            .arg(sheet.number)
            .arg(plan.printedCount);
    // The title is added after the arg calls, so a %1 inside it stays as it is.
    if (!title.isEmpty())
        label += QStringLiteral("    ") + title;
    return label;
}

int paintSheets(QPainter &painter, QPagedPaintDevice &device, const PageRecord &record,
                const SheetPlan &plan, const std::function<bool(int)> &step)
{
    const int deviceDpi = device.logicalDpiY();
    const double unitsPerMm = device.logicalDpiX() / 25.4;
    const double recordPerMm = std::max(1, record.dotsPerInch) / 25.4;
    // Each text laid out once for the whole job: a line that crosses a cut
    // is drawn on two sheets but shaped only once.
    const PreparedPage prepared(record, deviceDpi);
    const std::vector<const Sheet *> sheets = plan.printedSheets();
    int painted = 0;
    for (const Sheet *sheet : sheets) {
        if (painted > 0 && !device.newPage())
            break;
        painter.save();
        painter.translate(sheet->image.topLeft() * unitsPerMm);
        // From whole dots per inch, not millimetres: a page alone scales to
        // the printer exactly as it always did.
        const double by = plan.scale * device.logicalDpiX() / std::max(1, record.dotsPerInch);
        painter.scale(by, by);
        painter.translate(-sheet->chart.topLeft() * recordPerMm);
        // Only what meets the sheet's piece, clipped to it: the piece falls
        // exactly on the image.
        prepared.paint(painter, scaled(sheet->chart, recordPerMm));
        painter.restore();
        if (plan.placement == Placement::Poster)
            paintMarks(painter, *sheet, plan, unitsPerMm, record.title);
        ++painted;
        if (step && !step(painted * 100 / int(sheets.size())))
            return painted;
    }
    if (plan.hasAssemblySheet() && painted == int(sheets.size()) && device.newPage())
        paintAssemblySheet(painter, plan, unitsPerMm, record.title);
    return painted;
}

bool printSheets(QPrinter &printer, const SheetPlan &plan, const JobPage &page,
                 const std::function<bool(int)> &step)
{
    if (plan.printedCount == 0 || plan.refused())
        return false; // no job at all, rather than an empty one
    if (!askPaper(printer, plan.paper))
        return false;
    const QString title = page.document ? page.document->reportTitle : page.record.title;
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("GorvenneSindrel"));
    qCDebug(common::lcPrint) << "printing on" << plan.paper.name << plan.paper.orientation << "in"
                             << plan.columns << "x" << plan.rows << "sheets," << plan.printedCount
                             << "printed, scale" << plan.scale;

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    ProducedPage produced;
    const PageRecord *record = &page.record;
    if (page.document) {
        produced = producePage(*page.document, printer,
                               [&step](int percent) { return !step || step(percent / 2); });
        record = &produced.record;
    }
    const int painted = paintSheets(painter, printer, *record, plan, [&step](int percent) {
        return !step || step(50 + percent / 2);
    });
    return painter.end() && painted > 0;
}

bool exportSheetsPdf(const PageRecord &record, const SheetPlan &plan, const QString &fileName)
{
    // Tested before the writer begins, so a plan with nothing to print leaves the file untouched.
    if (record.dotsPerInch <= 0 || plan.printedCount == 0)
        return false;
    QPdfWriter writer(fileName);
    writer.setResolution(record.dotsPerInch);
    writer.setTitle(record.title);
    writer.setCreator(QStringLiteral("GorvenneSindrel"));
    // The plan's paper as it will print, turned already.
    const QPageSize paper(plan.paper.size, QPageSize::Millimeter, plan.paper.name,
                          QPageSize::ExactMatch);
    // No margins are set because the image positions already include the plan's; a second set
    // would shift the sheets.
    writer.setPageLayout(
        QPageLayout(paper, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // The writer runs at the record's resolution, so the scale on each sheet comes down to the
    // plan's own.
    const int painted = paintSheets(painter, writer, record, plan);
    return painter.end() && painted > 0;
}

} // namespace report
