#pragma once

// The preview's page view: the page on a grey desk, at a zoom that fits the
// page, fits its width or is a fixed factor (1.0 = one page unit per screen
// pixel). Search matches are highlighted on it. Dragging pans; Ctrl+wheel zooms.

#include "pagerecord.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPolygonF>

namespace gorvenne {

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

    explicit PageView(QWidget *parent = nullptr);

    void setRecord(const PageRecord *record); // not owned; null shows the empty desk
    void pageChanged();                       // the record's contents changed

    ZoomMode zoomMode() const { return m_mode; }
    double scale() const; // screen pixels per page unit
    void setZoomMode(ZoomMode mode);
    void setZoomFactor(double factor);
    void zoomBy(double ratio);

    // Outlines in page units; current is drawn stronger (-1: none).
    void setHighlights(const std::vector<QPolygonF> &outlines, int current);
    void ensureVisible(const QRectF &pageRect);

    QRect pageRectOnScreen() const;

signals:
    void zoomChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void updateScrollBars();
    void renderCache();

    const PageRecord *m_record = nullptr;
    ZoomMode m_mode = ZoomMode::Fit;
    double m_factor = 1.0;
    QImage m_cache; // the page at the current scale
    double m_cacheScale = 0;
    std::vector<QPolygonF> m_highlights;
    int m_current = -1;
    QPoint m_dragStart;
    QPoint m_dragScroll;
    bool m_dragging = false;
};

} // namespace gorvenne
