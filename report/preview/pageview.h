#pragma once

// The preview's page view: the page on a grey desk, at a zoom that fits the
// page, fits its width or is a fixed factor (1.0 = one page unit per screen
// pixel, up to maxZoomFactor). Search matches are highlighted on it. A drag
// that starts on a word selects text in reading order (a double click selects
// the word); one that starts elsewhere, or with the middle button, pans;
// Ctrl+wheel zooms.
//
// Each paint replays, with the painter's scale and clip, only the page record's
// operations that meet the exposed area (PreparedPage), straight onto the
// window at the screen's device-pixel ratio: no picture of the page is kept,
// so memory does not grow with the zoom, and a scroll moves what is shown and
// draws only the strip it uncovers.

#include "report/pagerecord.h"
#include "report/pagetextselection.h"
#include "report/preparedpage.h"

#include <optional>
#include <QAbstractScrollArea>
#include <QPolygonF>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <QTransform>

namespace report {

class PageView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum class ZoomMode
    {
        Fit,
        Width,
        Factor
    };

    static constexpr double minZoomFactor = 0.05;
    static constexpr double maxZoomFactor = 8.0;

    explicit PageView(QWidget *parent = nullptr);

    // Lets the painter keep letters up to the size the largest zoom draws
    // them as ready-made images: past its own limit of 64 pixels it fills
    // every letter from its outline at every paint, which at the largest
    // zoom on a screen of ratio 2 makes a repaint take longer than a frame.
    // Call once, before any text is drawn (Qt reads the limit at its first
    // text); a limit given in the environment is left alone.
    static void keepZoomedLetters();

    void setRecord(const PageRecord *record); // not owned; null shows the empty desk
    void pageChanged();                       // the record's contents changed

    ZoomMode zoomMode() const { return m_mode; }
    double scale() const; // screen pixels per page unit
    void setZoomMode(ZoomMode mode);
    void setZoomFactor(double factor);
    void zoomBy(double ratio);

    // The selected text; changing it through these redraws what changed.
    const PageTextSelection &selection() const;
    void selectText(int anchor, int focus);
    void selectAllText();
    void clearSelection();
    // Page units to the viewport's pixels and back.
    QPointF toPage(const QPointF &viewportPoint) const;

    // Shows the page in inverted colours (the screen only).
    void setInverted(bool inverted);
    bool isInverted() const { return m_inverted; }

    // Outlines in page units; current is drawn stronger (-1: none).
    void setHighlights(const std::vector<QPolygonF> &outlines, int current);
    void ensureVisible(const QRectF &pageRect);

    QRect pageRectOnScreen() const;

    // The page point in the middle of the view, in fractions of the page;
    // centreOn puts one there, now and again as the view takes its size
    // when first shown.
    QPointF centre() const;
    void centreOn(const QPointF &fraction);

    // What a screen reader reads (pageaccessible.h): the record shown, a count
    // that goes up whenever its contents change, and page units to the
    // viewport's pixels.
    const PageRecord *record() const { return m_record; }
    int pageGeneration() const { return m_generation; }
    QTransform pageToViewport() const;

    // The sheets a job would print, drawn over the page in page units: the
    // piece of the page each sheet shows and, for one sheet, its paper.
    struct SheetOutline
    {
        QRectF piece;
        QRectF paper; // empty: not drawn
        QString caption;
        bool printed = true; // else left out, drawn dashed
    };
    void setSheetOutlines(std::vector<SheetOutline> outlines);
    const std::vector<SheetOutline> &sheetOutlines() const { return m_sheets; }

    // What the last paint drew: the area it was asked for and how many of the
    // record's operations it played.
    struct PaintStats
    {
        QRegion exposed;
        int operations = 0;
    };
    const PaintStats &lastPaint() const { return m_lastPaint; }

signals:
    void zoomChanged();
    // The view is being painted (connect queued to act after it).
    void painted();
    void selectionChanged();
    // The shown place moved (a scroll or a zoom).
    void placeChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void updateScrollBars();
    void paintPage(QPainter &painter, const QRegion &exposed);
    void paintSheetOutlines(QPainter &painter, const QRect &page);
    void paintSelection(QPainter &painter, const QRect &page);
    // Redraws only where the selection's pieces changed.
    void selectionMoved();
    QRect onViewport(const QPolygonF &pageOutline) const;

    const PageRecord *m_record = nullptr;
    int m_generation = 0;
    PreparedPage m_prepared; // the record, ready for this viewport
    ZoomMode m_mode = ZoomMode::Fit;
    double m_factor = 1.0;
    PaintStats m_lastPaint;
    std::vector<QPolygonF> m_highlights;
    std::vector<SheetOutline> m_sheets;
    int m_current = -1;
    QPoint m_dragStart;
    QPoint m_dragScroll;
    bool m_dragging = false;
    // Read of the page when first needed, not before the page is first drawn.
    mutable PageTextSelection m_selection;
    mutable bool m_selectionRead = false;
    std::vector<PageTextSelection::Piece> m_pieces; // as drawn
    int m_anchor = -1;                              // a selecting drag's start; -1: none
    bool m_inverted = false;
    bool m_redrawingAll = false;            // a zoom redraws the whole view
    std::optional<QPointF> m_pendingCentre; // until the first paint
};

} // namespace report
