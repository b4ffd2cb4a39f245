#include "pageproducer.h"

#include "pagegeometry.h"

#include <algorithm>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QScreen>

namespace report {

namespace {

class Producer
{
public:
    Producer(const ChartDocument &document, const QPaintDevice &surface)
        : m_doc(document), m_surface(surface), m_dpi(surface.logicalDpiY())
    {
        const PageSettings &page = m_doc.page;
        m_bandLeft = page.leftMargin;
        m_bandTop = page.topMargin;
    }

    ProducedPage run(const ProductionStep &step)
    {
        ProducedPage out;
        PageRecord &rec = out.record;
        rec.title = m_doc.reportTitle;
        rec.paperWidthTenths = m_doc.page.paperWidthTenths();
        rec.paperLengthTenths = m_doc.page.paperLengthTenths();
        rec.dotsPerInch = m_dpi;
        rec.size = QSize(tenthsToDevice(m_doc.page.width, m_dpi),
                         tenthsToDevice(m_doc.page.length, m_dpi));

        // The band goes on the one page whole, although it is longer than the
        // printable area; what falls past the paper's edge is clipped away.
        PageOp band;
        band.kind = PageOpKind::Fill;
        band.rect = deviceBox(0, 0, m_doc.band.width, m_doc.band.length);
        band.colour = m_doc.band.colour;
        rec.ops.push_back(band);

        const size_t count = m_doc.elements.size();
        out.layout.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            out.layout.push_back(produceElement(m_doc.elements[i], rec.ops));
            const int percent = static_cast<int>((i + 1) * 100 / count);
            if (step && !step(percent) && i + 1 < count)
                return out;
        }
        rec.complete = true;
        return out;
    }

private:
    // Band-relative design pixels to page device units.
    int deviceX(double pixels) const
    {
        return tenthsToDevice(m_bandLeft + pixelsToTenthsMm(pixels), m_dpi);
    }
    int deviceY(double pixels) const
    {
        return tenthsToDevice(m_bandTop + pixelsToTenthsMm(pixels), m_dpi);
    }
    QRect deviceBox(int left, int top, int width, int height) const
    {
        const int x = deviceX(left);
        const int y = deviceY(top);
        return QRect(x, y, deviceX(left + width) - x, deviceY(top + height) - y);
    }
    QPoint bandOrigin() const { return QPoint(deviceX(0), deviceY(0)); }

    static PageFont pageFontOf(const TextFont &f)
    {
        return PageFont{f.family, f.pointSize, f.bold, f.italic, f.underline};
    }

    static int textHeight(const QFontMetrics &fm, const QString &text)
    {
        return fm.size(Qt::TextSingleLine, text).height();
    }

    ElementLayout produceElement(const ChartElement &e, std::vector<PageOp> &ops) const
    {
        switch (e.kind) {
        case ElementKind::Shape:
            return produceShape(e, ops);
        case ElementKind::AngledLabel:
            return produceAngled(e, ops);
        case ElementKind::Label:
        case ElementKind::Memo:
            break;
        }
        return produceText(e, ops);
    }

    ElementLayout produceShape(const ChartElement &e, std::vector<PageOp> &ops) const
    {
        PageOp op;
        op.kind = e.shape == ShapeKind::Circle ? PageOpKind::Ellipse : PageOpKind::Rectangle;
        op.rect = deviceBox(e.left, e.top, e.width, e.height);
        op.colour = QColor(0, 0, 0);
        op.brush = e.brush;
        op.penWidth = e.penWidth; // device units of this surface, not scaled
        op.penStyle = e.penStyle;
        ops.push_back(op);
        return {e.number, e.kind, op.rect.translated(-bandOrigin()), 0, 0, 0};
    }

    ElementLayout produceText(const ChartElement &e, std::vector<PageOp> &ops) const
    {
        QStringList lines;
        if (e.kind == ElementKind::Memo) {
            lines = e.lines;
        } else {
            QString caption = e.caption;
            caption.remove(QLatin1Char('\n'));
            lines = caption.split(QLatin1Char('\r'));
        }
        const PageFont font = pageFontOf(e.font);
        const QFontMetrics fm(pageFont(font, m_dpi, m_dpi), &m_surface);
        const int pitch = textHeight(fm, QStringLiteral("W"));
        int minHeight = pitch;
        if (e.kind == ElementKind::Label)
            minHeight = std::max(minHeight, textHeight(fm, QStringLiteral("Wp")));

        int width = 0;
        for (const QString &line : lines)
            width = std::max(width, fm.horizontalAdvance(line));
        QRect box = deviceBox(e.left, e.top, e.width, e.height);
        box.setWidth(width);
        if (box.height() < minHeight + 1)
            box.setHeight(minHeight + 1);

        PageOp fill;
        fill.kind = PageOpKind::Fill;
        fill.rect = box;
        fill.colour = e.background;
        ops.push_back(fill);

        const int drawn =
            linesThatFit(int(lines.size()), pitch, box.height(), lineLimitAllowance(m_dpi));
        for (int i = 0; i < drawn; ++i) {
            if (lines[i].isEmpty())
                continue; // an empty line takes its pitch and draws nothing
            PageOp text;
            text.kind = PageOpKind::Text;
            text.origin = QPointF(box.left(), box.top() + i * pitch);
            text.ascent = fm.ascent();
            text.colour = e.textColour;
            text.font = font;
            text.text = lines[i];
            ops.push_back(text);
        }
        return {e.number, e.kind, box.translated(-bandOrigin()), int(lines.size()), drawn, pitch};
    }

    ElementLayout produceAngled(const ChartElement &e, std::vector<PageOp> &ops) const
    {
        const PageFont font = pageFontOf(e.font);
        const QFontMetrics fm(pageFont(font, m_dpi, m_dpi), &m_surface);
        const double w = fm.horizontalAdvance(e.caption);
        const double h = textHeight(fm, QStringLiteral("W"));
        const AngledBox geometry = angledBox(e.angle, w, h);
        const QRect box(deviceX(e.left), deviceY(e.top), geometry.width, geometry.height);

        PageOp fill;
        fill.kind = PageOpKind::Fill;
        fill.rect = box;
        fill.colour = e.background;
        ops.push_back(fill);

        PageOp text;
        text.kind = PageOpKind::Text;
        text.rect = box;
        text.clipped = true;
        text.origin = QPointF(box.left() + geometry.originX, box.top() + geometry.originY);
        text.ascent = fm.ascent();
        text.angle = e.angle;
        text.colour = e.textColour;
        text.font = font;
        text.text = e.caption;
        ops.push_back(text);
        return {e.number, e.kind, box.translated(-bandOrigin()), 1, 1, int(h)};
    }

    const ChartDocument &m_doc;
    const QPaintDevice &m_surface;
    int m_dpi;
    double m_bandLeft = 0;
    double m_bandTop = 0;
};

} // namespace

ProducedPage producePage(const ChartDocument &document, const QPaintDevice &surface,
                         const ProductionStep &step)
{
    return Producer(document, surface).run(step);
}

ProducedPage producePage(const ChartDocument &document, int dotsPerInch, const ProductionStep &step)
{
    QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    surface.setDotsPerMeterX(dotsPerMeter);
    surface.setDotsPerMeterY(dotsPerMeter);
    return producePage(document, surface, step);
}

int screenDotsPerInch()
{
    const QScreen *screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return 96;
    const int dpi = qRound(screen->logicalDotsPerInchY());
    return dpi > 0 ? dpi : 96;
}

} // namespace report
