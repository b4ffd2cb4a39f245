/*
 * Lays out and paints the page that tells how a poster's trimmed sheets go together. sheetAt()
 * finds the printed neighbour at a grid position, and both the written steps and the red trim
 * edges in the miniature ask it about the left and upper neighbours, so words and picture agree.
 * paintAssemblySheet() works in millimetres and converts to device units as it draws. A running y
 * moves down past the heading while the steps claim the foot, and the miniature gets the height
 * between them.
 */
#include "assemblysheet.h"

#include "common/designfonts.h"

#include <algorithm>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>

namespace report {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("report::AssemblySheet", text);
}

// A position outside the grid and a sheet left out of printing both give null, so callers may ask
// for row or column -1 without checking first. The sheets lie row by row: with 3 columns, row 1,
// column 2 is index 5.
const Sheet *sheetAt(const SheetPlan &plan, int row, int column)
{
    if (row < 0 || column < 0 || row >= plan.rows || column >= plan.columns)
        return nullptr;
    const Sheet &sheet = plan.sheets[size_t(row * plan.columns + column)];
    return sheet.printed() ? &sheet : nullptr;
}

QFont textFont(double points, bool bold = false)
{
    QFont font(common::substituteFamily(QStringLiteral("Arial")));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

QStringList assemblySteps(const SheetPlan &plan)
{
    QStringList steps;
    for (const Sheet *sheet : plan.printedSheets()) {
        const Sheet *left = sheetAt(plan, sheet->row, sheet->column - 1);
        const Sheet *above = sheetAt(plan, sheet->row - 1, sheet->column);
        QString step = tr("Sheet %1 (row %2, column %3): ")
                           .arg(sheet->number)
                           .arg(sheet->row + 1)
                           .arg(sheet->column + 1);
        // The case with both neighbours has to come first, because either single test below would
        // match it too and name only one sheet.
        if (left && above)
            step += tr("trim the left and top edges, lay it over sheets %1 and %2.")
                        .arg(left->number)
                        .arg(above->number);
        else if (left)
            step += tr("trim the left edge, lay it over sheet %1.").arg(left->number);
        else if (above)
            step += tr("trim the top edge, lay it over sheet %1.").arg(above->number);
        else
            step += tr("nothing to trim; it goes first.");
        steps << step;
    }
    return steps;
}

void paintAssemblySheet(QPainter &painter, const SheetPlan &plan, double unitsPerMm,
                        const QString &title)
{
    // The painter itself is not scaled, so font sizes stay true points; pen widths must therefore
    // be multiplied by unitsPerMm by hand.
    auto mm = [unitsPerMm](const QRectF &r) {
        return QRectF(r.x() * unitsPerMm, r.y() * unitsPerMm, r.width() * unitsPerMm,
                      r.height() * unitsPerMm);
    };
    const QRectF room = plan.printable().adjusted(5, 5, -5, -5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);

    // The heading, then the rule, then the grid, then the steps.
    double y = room.top();
    // Draws a paragraph at y and moves y down by the height the wrapped text really took, plus the
    // gap. The calls must therefore run in reading order, and before gridRoom is worked out from
    // y.
    auto line = [&](const QString &text, const QFont &font, double gapMm) {
        painter.setFont(font);
        const double height = QFontMetricsF(font, painter.device()).height() / unitsPerMm;
        const QRectF box(room.left(), y, room.width(), height * 3);
        QRectF used;
        painter.drawText(mm(box), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text, &used);
        y += used.height() / unitsPerMm + gapMm;
    };
    line(tr("How the sheets go together"), textFont(14, true), 1);
    if (!title.isEmpty())
        line(title, textFont(9), 2);
    line(tr("Trim each sheet along its dashed red edges, then lay it over the sheets named, "
            "the trimmed edge on their dashed ticks, and glue it there."),
         textFont(9), 4);

    // The steps take the foot of the sheet, in two columns where many.
    const QStringList steps = assemblySteps(plan);
    const QFont stepFont = textFont(7.5);
    const double stepHeight = QFontMetricsF(stepFont, painter.device()).height() / unitsPerMm;
    const int columns = steps.size() > 12 ? 2 : 1;
    // Rounds up, so the first column takes the odd step: 13 steps give two columns of 7 and 6.
    // Without steps this is 0, but then the loop that divides by it never runs.
    const int perColumn = int((steps.size() + columns - 1) / columns);
    // The cap keeps a long list from taking more than 40% of the height; steps that then don't fit
    // are skipped below.
    const double stepsHeight = std::min(perColumn * stepHeight, room.height() * 0.4);
    const QRectF gridRoom(room.left(), y, room.width(), room.bottom() - stepsHeight - 4 - y);

    // The grid in miniature: every piece where it lies on the chart.
    QRectF extent;
    // Left-out sheets count too, so the miniature keeps the whole grid's shape.
    for (const Sheet &sheet : plan.sheets)
        extent = extent.united(sheet.chart);
    // An empty extent would mean dividing by zero below, and gridRoom can be too low, or even
    // negative, once heading and steps have taken their share.
    if (!extent.isEmpty() && gridRoom.height() > 10) {
        // The smaller ratio serves both directions, which keeps the proportions: ratios of 0.2
        // across and 0.1 down give 0.1.
        const double by =
            std::min(gridRoom.width() / extent.width(), gridRoom.height() / extent.height());
        const QPointF origin(gridRoom.center().x() - extent.width() * by / 2, gridRoom.top());
        // The result is already in device units and must not go through mm() again.
        auto place = [&](const QRectF &piece) {
            return mm(
                QRectF(origin + (piece.topLeft() - extent.topLeft()) * by, piece.size() * by));
        };
        // Tints that add up where pieces overlap: the strips to glue.
        for (const Sheet &sheet : plan.sheets) {
            if (sheet.printed()) {
                painter.setPen(QPen(Qt::black, 0.3 * unitsPerMm));
                painter.setBrush(QColor(120, 120, 120, 50));
            } else {
                painter.setPen(QPen(QColor(140, 140, 140), 0.2 * unitsPerMm, Qt::DashLine));
                painter.setBrush(Qt::NoBrush);
            }
            painter.drawRect(place(sheet.chart));
        }
        // The edges to trim.
        QPen trim(QColor(200, 0, 0), 0.6 * unitsPerMm, Qt::DashLine);
        // The default square cap would lengthen every dash by the pen's width and eat into the
        // gaps.
        trim.setCapStyle(Qt::FlatCap);
        painter.setPen(trim);
        // A pass of its own after all the pieces, so that no neighbour's tint or outline covers a
        // red edge.
        for (const Sheet *sheet : plan.printedSheets()) {
            const QRectF r = place(sheet->chart);
            if (sheetAt(plan, sheet->row, sheet->column - 1))
                painter.drawLine(r.topLeft(), r.bottomLeft());
            if (sheetAt(plan, sheet->row - 1, sheet->column))
                painter.drawLine(r.topLeft(), r.topRight());
        }
        // Each sheet's number in its piece's middle, clear of the strips.
        for (const Sheet &sheet : plan.sheets) {
            const QRectF r = place(sheet.chart);
            const QRectF middle =
                r.adjusted(r.width() * 0.2, r.height() * 0.2, -r.width() * 0.2, -r.height() * 0.2);
            if (sheet.printed()) {
                // Half the middle's height, turned from device units into points: 20 mm is 56.7
                // points, so the number is set at 28.3. The limits keep it between 6 and 40
                // points.
                const double points =
                    std::clamp(middle.height() / unitsPerMm * 72 / 25.4 * 0.5, 6.0, 40.0);
                painter.setFont(textFont(points, true));
                painter.setPen(Qt::black);
                painter.drawText(middle, Qt::AlignCenter, QString::number(sheet.number));
            } else {
                painter.setFont(textFont(6));
                painter.setPen(QColor(110, 110, 110));
                painter.drawText(middle, Qt::AlignCenter | Qt::TextWordWrap, tr("left out"));
            }
        }
    }

    painter.setPen(Qt::black);
    painter.setFont(stepFont);
    const double columnWidth = room.width() / columns;
    // The small addition keeps a quotient such as 6.9999999 from being cut to 6 when exactly 7
    // rows fit.
    const int fit = std::max(1, int(stepsHeight / stepHeight + 1e-6));
    for (int i = 0; i < steps.size(); ++i) {
        const int column = i / perColumn;
        const int row = i % perColumn;
        // Skips instead of stopping, because the top rows of the second column come after the
        // first column's surplus.
        if (row >= fit)
            continue; // more than the foot holds: the grid shows the rest
        const QRectF box(room.left() + column * columnWidth,
                         room.bottom() - stepsHeight + row * stepHeight, columnWidth - 2,
                         stepHeight);
        // The metrics are those of stepFont on this device, so the width is compared in device
        // units.
        const QString text =
            painter.fontMetrics().elidedText(steps[i], Qt::ElideRight, int(mm(box).width()));
        painter.drawText(mm(box), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    painter.restore();
}

} // namespace report
