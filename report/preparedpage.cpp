#include "preparedpage.h"

#include <algorithm>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <QTransform>
#include <utility>

namespace report {

namespace {

QImage surfaceAt(int dotsPerInch)
{
    QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = qRound(std::max(1, dotsPerInch) / 0.0254);
    surface.setDotsPerMeterX(dotsPerMeter);
    surface.setDotsPerMeterY(dotsPerMeter);
    return surface;
}

// ink: the text cell and the ink, which may overhang it (italics, swashes),
// with the origin at the cell's top-left corner. A quarter of the line height
// all round allows for hinting and antialiasing at other scales; then the
// text's turn and clip.
QRectF textBounds(const PageOp &op, QRectF ink, double lineHeight)
{
    const double room = lineHeight / 4 + 1;
    ink.adjust(-room, -room, room, room);
    QTransform turn;
    turn.translate(op.origin.x(), op.origin.y());
    turn.rotate(-op.angle);
    const QRectF r = turn.mapRect(ink);
    return op.clipped ? r.intersected(QRectF(op.rect)) : r;
}

// A text laid out as drawText() lays it out: one line, no wrapping, spaces
// kept.
struct Layout
{
    QList<QGlyphRun> runs;
    double ascent = 0;
    double height = 0;
    double width = 0;
};

// The layouts of the texts drawn lately: a chart's page is produced afresh
// for every preview, but its texts, fonts and resolution are the same, so
// each is laid out once a run. Bounded: past the limit it starts again.
constexpr int maxLayouts = 8192;

const Layout &layoutOf(const PageOp &op, int recordDpi, int deviceDpi, const QImage &surface)
{
    static QHash<QString, Layout> laidOut;
    const PageFont &f = op.font;
    const QString key = QStringLiteral("%1\x1f%2 %3%4%5 %6 %7\x1f")
                            .arg(f.family)
                            .arg(f.pointSize)
                            .arg(int(f.bold))
                            .arg(int(f.italic))
                            .arg(int(f.underline))
                            .arg(recordDpi)
                            .arg(deviceDpi) +
                        op.text;
    const auto found = laidOut.constFind(key);
    if (found != laidOut.constEnd())
        return *found;
    if (laidOut.size() >= maxLayouts)
        laidOut.clear();
    QTextLayout layout(op.text, pageFont(op.font, recordDpi, deviceDpi), &surface);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    layout.endLayout();
    Layout laid;
    laid.runs = layout.glyphRuns();
    if (line.isValid()) {
        laid.ascent = line.ascent();
        laid.height = line.height();
        laid.width = line.naturalTextWidth();
    }
    return *laidOut.insert(key, std::move(laid));
}

} // namespace

PreparedPage::PreparedPage(const PageRecord &record, int deviceDpi)
    : m_record(&record), m_deviceDpi(deviceDpi)
{
    const QImage surface = surfaceAt(deviceDpi);
    m_bounds.reserve(record.ops.size());
    m_texts.resize(record.ops.size());
    for (size_t i = 0; i < record.ops.size(); ++i) {
        const PageOp &op = record.ops[i];
        if (op.kind != PageOpKind::Text) {
            m_bounds.push_back(QRectF(op.rect).adjusted(-1, -1, 1, 1));
            continue;
        }
        // Underlined text keeps drawText(): a glyph run draws its own
        // underline elsewhere under a scaled painter.
        Text &text = m_texts[i];
        text.laidOut = !op.font.underline;
        if (!text.laidOut) {
            const QFontMetricsF fm(pageFont(op.font, record.dotsPerInch, deviceDpi), &surface);
            m_bounds.push_back(
                textBounds(op,
                           QRectF(0, 0, fm.horizontalAdvance(op.text), fm.height())
                               .united(fm.boundingRect(op.text).translated(0, op.ascent)),
                           fm.height()));
            continue;
        }
        const Layout &laid = layoutOf(op, record.dotsPerInch, deviceDpi, surface);
        text.runs = laid.runs;
        // drawText() puts the baseline at the recorded ascent.
        text.offset = QPointF(0, op.ascent - laid.ascent);
        const double height = laid.height;
        QRectF ink(0, 0, laid.width, height);
        for (const QGlyphRun &run : std::as_const(text.runs))
            ink = ink.united(run.boundingRect().translated(text.offset));
        m_bounds.push_back(textBounds(op, ink, height));
    }
}

int PreparedPage::paint(QPainter &painter, const QRectF &area) const
{
    if (!m_record)
        return 0;
    const QRectF clip = area.intersected(QRectF(QPointF(0, 0), QSizeF(m_record->size)));
    if (clip.isEmpty())
        return 0;
    painter.save();
    painter.setClipRect(clip, Qt::IntersectClip);
    int drawn = 0;
    for (size_t i = 0; i < m_record->ops.size(); ++i) {
        if (!m_bounds[i].intersects(clip))
            continue;
        ++drawn;
        const PageOp &op = m_record->ops[i];
        if (op.kind != PageOpKind::Text || !m_texts[i].laidOut) {
            paintOperation(painter, op, m_record->dotsPerInch, m_deviceDpi);
            continue;
        }
        painter.save();
        enterTextCell(painter, op);
        painter.setPen(op.colour);
        for (const QGlyphRun &run : m_texts[i].runs)
            painter.drawGlyphRun(m_texts[i].offset, run);
        painter.restore();
    }
    painter.restore();
    return drawn;
}

} // namespace report
