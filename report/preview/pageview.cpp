/*
 * Keeps one page record's drawing, scroll position, selection and overlays in step on a scroll
 * area. scale() and the scroll bars decide pageRectOnScreen(), and painting, hit tests and the
 * selection's redraws all take the page's place from it, so a change of scale has to run
 * updateScrollBars() before that place is read. The mouse handlers turn positions into page units
 * and character indexes, change the selection and leave it to selectionMoved() to redraw only the
 * outlines that differ. paintEvent() then draws in layers: desk and shadow, page, inversion,
 * selection, sheet outlines, highlights.
 */
#include "pageview.h"

#include "pageaccessible.h"

#include <algorithm>
#include <cmath>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QWheelEvent>

namespace report {

namespace {
constexpr int deskMargin = 10;
// Past this many pieces, an exposed region is drawn as its bounding rectangle.
constexpr int maxExposedPieces = 8;
} // namespace

void PageView::keepZoomedLetters()
{
    // A 30-point title at the largest zoom and ratio 2 is some 640 pixels.
    if (!qEnvironmentVariableIsSet("QT_MAX_CACHED_GLYPH_SIZE"))
        qputenv("QT_MAX_CACHED_GLYPH_SIZE", "1024");
}

PageView::PageView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("pageView"));
    installPageAccessible();
    // A page is not mirrored for a language read from right to left.
    setLayoutDirection(Qt::LeftToRight);
    viewport()->setCursor(Qt::OpenHandCursor);
    viewport()->setMouseTracking(true); // the text cursor over words
    // Tab and a click both give the view the keyboard focus, which the scroll area needs for its
    // arrow and page keys.
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent() reads the desk's grey back from this palette, so the colour is set in this one
    // place.
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, QColor(128, 128, 128));
    viewport()->setPalette(p);
    viewport()->setBackgroundRole(QPalette::Window);
    // Every pixel is painted here, the desk only around the page: filling it
    // all first would paint a full view twice at every repaint.
    viewport()->setAutoFillBackground(false);
    // Promises Qt that each paint covers the whole exposed region. An early return in paintEvent()
    // must therefore still fill it, or old pixels would show there.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

// Only the pointer is kept: the record has to outlive its stay here, and a change to its contents
// needs a call to pageChanged(). Highlights and sheet outlines are not reset, so the caller
// replaces them for the new page.
void PageView::setRecord(const PageRecord *record)
{
    m_record = record;
    pageChanged();
}

// Drops what was derived from the old contents. The whole view is redrawn, so the drawn pieces are
// simply forgotten and not compared, and selectionChanged() is not emitted.
void PageView::pageChanged()
{
    m_prepared = m_record ? PreparedPage(*m_record, viewport()->logicalDpiY()) : PreparedPage();
    m_selection = PageTextSelection();
    m_selectionRead = false;
    m_pieces.clear();
    // Ends a selecting drag under way: its anchor is a character index into the old page's text.
    m_anchor = -1;
    // Goes up before announcePageChanged(), so that whoever reads the count on that call already
    // sees the new one.
    ++m_generation;
    updateScrollBars();
    viewport()->update();
    announcePageChanged(this);
    if (m_mode != ZoomMode::Factor)
        emit zoomChanged(); // a fitted scale follows the page's size
}

double PageView::scale() const
{
    if (!m_record || m_record->size.isEmpty())
        return m_factor;
    const QSize room = viewport()->size() - QSize(2 * deskMargin, 2 * deskMargin);
    // At least one pixel of room is assumed, so a view smaller than its margins still gets a
    // positive scale and the page transform can be inverted.
    const double byWidth = std::max(1, room.width()) / double(m_record->size.width());
    const double byHeight = std::max(1, room.height()) / double(m_record->size.height());
    switch (m_mode) {
    case ZoomMode::Fit:
        return std::min(byWidth, byHeight);
    case ZoomMode::Width:
        return byWidth;
    case ZoomMode::Factor:
        break;
    }
    return m_factor;
}

void PageView::setZoomMode(ZoomMode mode)
{
    // New scroll ranges can move the bars' values, which calls scrollContentsBy(); the flag stops
    // it from shifting pixels that are about to be redrawn. The former value comes back on return,
    // so a nested call leaves it set for its caller.
    const QScopedValueRollback redraw(m_redrawingAll, true);
    m_mode = mode;
    if (mode == ZoomMode::Factor)
        m_factor = 1.0;
    updateScrollBars();
    viewport()->update();
    emit zoomChanged();
    emit placeChanged();
}

void PageView::setZoomFactor(double factor)
{
    const QScopedValueRollback redraw(m_redrawingAll, true);
    m_factor = std::clamp(factor, minZoomFactor, maxZoomFactor);
    m_mode = ZoomMode::Factor;
    updateScrollBars();
    viewport()->update();
    emit zoomChanged();
    emit placeChanged();
}

void PageView::zoomBy(double ratio)
{
    // Keep the point in the middle of the view in place.
    const QRect page = pageRectOnScreen();
    // Taken from scale() and not from m_factor, so that zooming out of a fitted mode starts from
    // the size on screen.
    const double old = scale();
    const QPointF centre = QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0);
    const QPointF pagePoint = (centre - page.topLeft()) / old;
    // The whole view is drawn anew: moving what it showed first is wasted.
    const QScopedValueRollback redraw(m_redrawingAll, true);
    setZoomFactor(old * ratio);
    // Read again because setZoomFactor() may have limited the factor. That call also set the new
    // scroll ranges, without which the values below would be cut to the old ones.
    const double now = scale();
    // Solves the page's place for the scroll value. Example: in a view 800 wide with the page's
    // left edge at 10 and scale 1, the middle is page point 390. At scale 2 the value is 390 * 2 +
    // 10 - 400 = 390, the left edge goes to -380, and the point lands at 400 again.
    horizontalScrollBar()->setValue(
        qRound(pagePoint.x() * now + deskMargin - viewport()->width() / 2.0));
    verticalScrollBar()->setValue(
        qRound(pagePoint.y() * now + deskMargin - viewport()->height() / 2.0));
}

// Reads the page's text on the first call after a page change, hence the mutable members. The
// reference is to the live member, so later selecting shows through it.
const PageTextSelection &PageView::selection() const
{
    if (!m_selectionRead && m_record) {
        m_selection = PageTextSelection(*m_record);
        m_selectionRead = true;
    }
    return m_selection;
}

void PageView::selectText(int anchor, int focus)
{
    // Called for its effect: the page's text must have been read before characters can be selected
    // in it.
    selection();
    m_selection.select(anchor, focus);
    selectionMoved();
}

void PageView::selectAllText()
{
    selection();
    m_selection.selectAll();
    selectionMoved();
}

void PageView::clearSelection()
{
    // With nothing selected there is no redraw and no selectionChanged(), so a plain click on the
    // desk stays quiet.
    if (m_selection.isEmpty())
        return;
    m_selection.clear();
    selectionMoved();
}

QPointF PageView::toPage(const QPointF &viewportPoint) const
{
    return pageToViewport().inverted().map(viewportPoint);
}

QRect PageView::onViewport(const QPolygonF &pageOutline) const
{
    // Rounded outward to whole pixels and widened by two, so that the antialiased edge of an
    // outline is redrawn along with it.
    return pageToViewport().map(pageOutline).boundingRect().toAlignedRect().adjusted(-2, -2, 2, 2);
}

void PageView::selectionMoved()
{
    std::vector<PageTextSelection::Piece> now = m_selection.pieces();
    // Both lists run in reading order: what is in one and not the other changed.
    QRegion changed;
    size_t i = 0, j = 0;
    while (i < m_pieces.size() || j < now.size()) {
        // The old piece's line is missing from the new list, or the new list has run out: its tint
        // has to be wiped.
        if (j == now.size() || (i < m_pieces.size() && m_pieces[i].line < now[j].line)) {
            changed += onViewport(m_pieces[i++].outline);
        } else if (i == m_pieces.size() || now[j].line < m_pieces[i].line) {
            changed += onViewport(now[j++].outline);
        } else {
            if (!(m_pieces[i] == now[j])) {
                changed += onViewport(m_pieces[i].outline);
                changed += onViewport(now[j].outline);
            }
            ++i;
            ++j;
        }
    }
    // paintSelection() draws from m_pieces, so the new list must be in place before the next
    // paint, but only after the comparison above has used the old one.
    m_pieces = std::move(now);
    viewport()->update(changed.rectCount() > maxExposedPieces ? QRegion(changed.boundingRect())
                                                              : changed);
    emit selectionChanged();
}

void PageView::setInverted(bool inverted)
{
    if (m_inverted == inverted)
        return;
    m_inverted = inverted;
    viewport()->update();
}

void PageView::paintSelection(QPainter &painter, const QRect &page)
{
    if (m_pieces.empty())
        return;
    painter.save();
    // Set before the transform, so the clip is in viewport pixels.
    painter.setClipRect(page);
    painter.setTransform(pageToViewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The active group is used whatever the window's state, so the tint does not change when the
    // window loses focus.
    QColor tint = palette().color(QPalette::Active, QPalette::Highlight);
    tint.setAlpha(100);
    painter.setBrush(tint);
    for (const PageTextSelection::Piece &piece : m_pieces)
        painter.drawPolygon(piece.outline);
    painter.restore();
}

void PageView::setHighlights(const std::vector<QPolygonF> &outlines, int current)
{
    m_highlights = outlines;
    m_current = current;
    viewport()->update();
}

void PageView::setSheetOutlines(std::vector<SheetOutline> outlines)
{
    m_sheets = std::move(outlines);
    viewport()->update();
}

void PageView::paintSheetOutlines(QPainter &painter, const QRect &page)
{
    if (m_sheets.empty())
        return;
    const double s = scale();
    // The corners are mapped by hand and the painter is left unscaled, so pens, gaps and captions
    // keep their size in pixels at any zoom.
    auto onScreen = [&](const QRectF &r) {
        return QRectF(page.left() + r.left() * s, page.top() + r.top() * s, r.width() * s,
                      r.height() * s);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The pieces first: where they overlap, their tints add up to the strips
    // that are printed twice.
    for (const SheetOutline &o : m_sheets) {
        if (o.printed) {
            painter.setPen(QPen(QColor(20, 90, 200), 1.5));
            painter.setBrush(QColor(40, 120, 230, 30));
        } else {
            painter.setPen(QPen(QColor(110, 110, 110), 1, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
        }
        painter.drawRect(onScreen(o.piece));
        if (!o.paper.isEmpty()) {
            painter.setPen(QPen(QColor(10, 40, 120), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(onScreen(o.paper));
        }
    }
    QFont small = font();
    // A font set in pixels reports a point size of -1; the lower limit of 6 covers that case as
    // well as very small fonts.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.85));
    painter.setFont(small);
    const QFontMetrics fm(small);
    // A second pass, so that no neighbouring piece's tint or outline is drawn over a caption.
    for (const SheetOutline &o : m_sheets) {
        if (o.caption.isEmpty())
            continue;
        // In the corner of what shows of the piece on the page: a poster's
        // outer pieces reach past it.
        const QRectF piece = onScreen(o.piece).intersected(QRectF(page));
        QRectF tag(piece.topLeft() + QPointF(3, 3),
                   QSizeF(fm.horizontalAdvance(o.caption) + 6, fm.height() + 2));
        // Leaves the caption out unless it fits with three pixels to spare on each side: a tag 60
        // wide needs a piece at least 66 wide.
        if (tag.width() > piece.width() - 6 || tag.height() > piece.height() - 6)
            continue;
        painter.setPen(Qt::NoPen);
        painter.setBrush(o.printed ? QColor(20, 90, 200) : QColor(110, 110, 110));
        painter.drawRect(tag);
        painter.setPen(Qt::white);
        painter.drawText(tag, Qt::AlignCenter, o.caption);
    }
    painter.restore();
}

// Each direction is handled by itself: a rectangle that already lies 20 pixels inside the view is
// not moved, otherwise its middle is brought to the view's middle. With the middle at x = 900 in a
// view 600 wide, the bar moves on by 600.
void PageView::ensureVisible(const QRectF &pageRect)
{
    const double s = scale();
    const QRect page = pageRectOnScreen();
    const QRectF r(page.left() + pageRect.left() * s, page.top() + pageRect.top() * s,
                   pageRect.width() * s, pageRect.height() * s);
    const QRect view = viewport()->rect().adjusted(20, 20, -20, -20);
    if (r.left() < view.left() || r.right() > view.right())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() +
                                        qRound(r.center().x() - viewport()->width() / 2.0));
    if (r.top() < view.top() || r.bottom() > view.bottom())
        verticalScrollBar()->setValue(verticalScrollBar()->value() +
                                      qRound(r.center().y() - viewport()->height() / 2.0));
}

// Qt applies the last operation first: a point is scaled, then shifted. At scale 2 with the page
// at (10, 10), page point (5, 5) shows at (20, 20).
QTransform PageView::pageToViewport() const
{
    const QRect page = pageRectOnScreen();
    const double s = scale();
    QTransform transform;
    transform.translate(page.left(), page.top());
    transform.scale(s, s);
    return transform;
}

QPointF PageView::centre() const
{
    if (!m_record || m_record->size.isEmpty())
        return QPointF(0.5, 0.5);
    const QPointF middle = toPage(QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0));
    // Limited to the page, since the middle of the view can lie on the desk.
    return QPointF(std::clamp(middle.x() / m_record->size.width(), 0.0, 1.0),
                   std::clamp(middle.y() / m_record->size.height(), 0.0, 1.0));
}

void PageView::centreOn(const QPointF &fraction)
{
    // Remembered even without a record. Until the first paint, resizeEvent() applies it again for
    // each new size, because the scale and the scroll ranges may differ then.
    m_pendingCentre = fraction;
    if (!m_record)
        return;
    const double s = scale();
    const QPointF at(fraction.x() * m_record->size.width() * s + deskMargin,
                     fraction.y() * m_record->size.height() * s + deskMargin);
    horizontalScrollBar()->setValue(qRound(at.x() - viewport()->width() / 2.0));
    verticalScrollBar()->setValue(qRound(at.y() - viewport()->height() / 2.0));
}

QRect PageView::pageRectOnScreen() const
{
    if (!m_record)
        return QRect();
    const double s = scale();
    const QSize size(qRound(m_record->size.width() * s), qRound(m_record->size.height() * s));
    const int contentW = size.width() + 2 * deskMargin;
    const int contentH = size.height() + 2 * deskMargin;
    // Scroll value 0 shows the full desk margin. Example: a page 1000 wide, scrolled by 100,
    // starts at x = -90; one 400 wide in a view of 800 starts at 200 and ignores the bar.
    int x = deskMargin - horizontalScrollBar()->value();
    int y = deskMargin - verticalScrollBar()->value();
    // A page smaller than the view stands in its middle.
    if (contentW < viewport()->width())
        x = (viewport()->width() - size.width()) / 2;
    if (contentH < viewport()->height())
        y = (viewport()->height() - size.height()) / 2;
    return QRect(QPoint(x, y), size);
}

void PageView::updateScrollBars()
{
    if (!m_record) {
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
        return;
    }
    const double s = scale();
    // Has to be computed as in pageRectOnScreen(). For a page 1000 wide in a view of 800 the range
    // ends at 220, where the page's right edge stands 10 pixels inside the view.
    const int contentW = qRound(m_record->size.width() * s) + 2 * deskMargin;
    const int contentH = qRound(m_record->size.height() * s) + 2 * deskMargin;
    horizontalScrollBar()->setRange(0, std::max(0, contentW - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, contentH - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

// Needs a record with at least one operation, which paintEvent() checks first: the first operation
// is read without a test.
void PageView::paintPage(QPainter &painter, const QRegion &exposed)
{
    const QRect page = pageRectOnScreen();
    // The viewport's own resolution fixes the fonts (it changes when the
    // window moves to another screen); the painter carries the device-pixel
    // ratio, so text and lines are drawn at the screen's pixels.
    if (m_prepared.deviceDpi() != viewport()->logicalDpiY())
        m_prepared = PreparedPage(*m_record, viewport()->logicalDpiY());
    const QTransform toPage = pageToViewport();
    const QTransform fromScreen = toPage.inverted();
    auto drawPiece = [&](const QRect &piece) {
        const QRect onPage = piece & page;
        if (onPage.isEmpty())
            return;
        // One screen pixel more all round: what partly covers an edge pixel.
        const QRectF area = fromScreen.mapRect(QRectF(onPage.adjusted(-1, -1, 1, 1)));
        // The paper, unless the band's opaque fill covers all of this piece.
        const PageOp &first = m_record->ops.front();
        if (first.kind != PageOpKind::Fill || first.colour.alpha() != 255 ||
            !QRectF(first.rect).contains(area))
            painter.fillRect(onPage, Qt::white);
        painter.save();
        painter.setClipRect(onPage);
        // Combined with the painter's present transform, not put in its place. The clip above was
        // set before it and so is in viewport pixels.
        painter.setTransform(toPage, true);
        m_lastPaint.operations += m_prepared.paint(painter, area);
        painter.restore();
    };
    // Each piece replays the page's operations for its area, so many small pieces would repeat
    // much of the work; one larger rectangle replaces them.
    if (exposed.rectCount() > maxExposedPieces) {
        drawPiece(exposed.boundingRect());
        return;
    }
    for (const QRect &piece : exposed)
        drawPiece(piece);
}

void PageView::paintEvent(QPaintEvent *event)
{
    m_pendingCentre.reset(); // shown at its size: a later resize keeps the scroll
    emit painted();
    // Starts the count at zero; paintPage() adds to it for each piece it draws.
    m_lastPaint = PaintStats{event->region(), 0};
    QPainter painter(viewport());
    const QColor desk = viewport()->palette().color(QPalette::Window);
    if (!m_record || m_record->size.isEmpty() || m_record->ops.empty()) {
        painter.fillRect(event->rect(), desk);
        return;
    }
    // The desk and the page's shadow around the page, then the page.
    const QRect page = pageRectOnScreen();
    const QRegion around = event->region() - page;
    // The page's rectangle moved by three pixels, less the page itself: a strip along its right
    // and bottom edges. Taking regions apart like this paints desk and shadow pixels once.
    const QRegion shadow = around & (QRegion(page.translated(3, 3)) - page);
    for (const QRect &r : around - shadow)
        painter.fillRect(r, desk);
    for (const QRect &r : shadow)
        painter.fillRect(r, QColor(64, 64, 64));
    paintPage(painter, event->region());
    if (m_inverted) {
        // The screen's picture only: white becomes black, each colour its
        // opposite; print, PDF and copies keep the chart's own.
        painter.save();
        // The difference from white is 255 minus each channel: (20, 90, 200) becomes (235, 165,
        // 55). This comes before the overlays, so the selection, sheets and highlights keep their
        // own colours.
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        for (const QRect &r : event->region() & page)
            painter.fillRect(r, Qt::white);
        painter.restore();
    }
    paintSelection(painter, page);
    paintSheetOutlines(painter, page);
    if (m_highlights.empty())
        return;
    const double s = scale();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(page.topLeft());
    painter.scale(s, s);
    for (int i = 0; i < int(m_highlights.size()); ++i) {
        const bool current = i == m_current;
        // The painter is scaled here, so the width is divided by the scale to stay two pixels on
        // screen: at scale 0.5 the pen is 4 page units wide.
        painter.setPen(current ? QPen(QColor(230, 100, 0), 2 / s) : Qt::NoPen);
        painter.setBrush(current ? QColor(255, 140, 0, 110) : QColor(255, 230, 0, 110));
        painter.drawPolygon(m_highlights[size_t(i)]);
    }
}

void PageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Ranges first: centreOn() sets scroll values, and the bars would cut them to the old ranges.
    updateScrollBars();
    if (m_pendingCentre)
        centreOn(*m_pendingCentre);
    if (m_mode != ZoomMode::Factor)
        emit zoomChanged(); // the fitted scale follows the view's size
}

// During a zoom the flag is set and a full update is already asked for, so moving the old pixels
// would be wasted. The signal goes out either way.
void PageView::scrollContentsBy(int dx, int dy)
{
    // What stays in view moves; only the uncovered strip is drawn.
    if (!m_redrawingAll)
        viewport()->scroll(dx, dy);
    emit placeChanged();
}

void PageView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton)
        return QAbstractScrollArea::mousePressEvent(event);
    const QPointF at = toPage(event->position());
    if (event->button() == Qt::LeftButton && selection().characterAt(at) >= 0) {
        m_anchor = m_selection.caretAt(at);
        // Anchor and focus on the same caret: this drops the former selection, and
        // mouseMoveEvent() extends it from there.
        selectText(m_anchor, m_anchor);
        return;
    }
    // Only the left button clears the selection; panning with the middle button keeps it.
    if (event->button() == Qt::LeftButton)
        clearSelection();
    m_dragging = true;
    // The start point and scroll values stay fixed for the whole drag, and each move is measured
    // from them, so no rounding or stop at a range's end adds up.
    m_dragStart = event->position().toPoint();
    m_dragScroll = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    viewport()->setCursor(Qt::ClosedHandCursor);
}

void PageView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_anchor >= 0) {
        selectText(m_anchor, m_selection.caretAt(toPage(event->position())));
        return;
    }
    if (!m_dragging) {
        // Only with no button held does the cursor follow what is under it. The first such move
        // also reads the page's text, through selection().
        if (event->buttons() == Qt::NoButton)
            viewport()->setCursor(selection().characterAt(toPage(event->position())) >= 0
                                      ? Qt::IBeamCursor
                                      : Qt::OpenHandCursor);
        return QAbstractScrollArea::mouseMoveEvent(event);
    }
    const QPoint delta = event->position().toPoint() - m_dragStart;
    // The page follows the pointer: a drag 30 pixels to the right from scroll value 100 sets 70.
    horizontalScrollBar()->setValue(m_dragScroll.x() - delta.x());
    verticalScrollBar()->setValue(m_dragScroll.y() - delta.y());
}

void PageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_anchor >= 0) {
        m_anchor = -1;
        return;
    }
    if ((event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton) && m_dragging) {
        m_dragging = false;
        viewport()->setCursor(Qt::OpenHandCursor);
        viewport()->setMouseTracking(true); // the text cursor over words
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void PageView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseDoubleClickEvent(event);
    const int at = selection().characterAt(toPage(event->position()));
    if (at < 0)
        return;
    // With no anchor and no pan, a small move before the button is released leaves the whole word
    // selected.
    m_anchor = -1;
    m_selection.selectWordAt(at);
    selectionMoved();
}

void PageView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // Qt reports 120 for one notch of a usual wheel. Two notches zoom by 1.15 * 1.15 = 1.3225,
        // a finer device sending 60 by about 1.072, and a notch back undoes a notch forward unless
        // a zoom limit was met.
        const double steps = event->angleDelta().y() / 120.0;
        if (steps != 0)
            zoomBy(std::pow(1.15, steps));
        // Accepted even when there is no vertical step, so that Ctrl+wheel does not scroll the
        // view or a parent.
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

} // namespace report
