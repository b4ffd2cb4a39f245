#pragma once

// TCoolForm: the shaped-picture component of the selector window. It fills its
// window's client area, makes the window frameless, paints its picture
// unscaled, cuts the window to the outline stored in its shape record, and
// moves the window while the left button is held anywhere on the picture.
//
// Where the window system composites (Wayland, X11 with a compositing
// manager) the window has an alpha channel and the picture is painted only
// inside the outline, which leaves the rest transparent; the window's mask
// then limits input to the outline. Without compositing (X11 alone) the mask
// cuts the window itself.
//
// Where the user's font is larger than designed, the window grows with it:
// the picture and its outline are drawn that much larger, pixel for pixel,
// each picture pixel to the same screen pixels as the outline's edges.

#include "shaperecord.h"

#include <QByteArray>
#include <QPixmap>
#include <QPoint>
#include <QRegion>
#include <QWidget>

namespace gorvenne {

class TCoolForm : public QWidget
{
    Q_OBJECT

public:
    // `composited`: whether the window system composites windows
    // (windowSystemComposites()), asked by the window's owner.
    TCoolForm(QWidget *form, bool composited);

    // Loads the picture (a BMP file), then the shape record, and shapes the
    // window. Run when the window is created, before it is first shown. A
    // picture or record that cannot be read leaves the window a plain
    // borderless rectangle. scale: how much larger than designed to draw both.
    void load(const QString &picturePath, const QString &shapePath, double scale = 1.0);

    // The picture as loaded: opaque, 32 bits a pixel.
    const QPixmap &Picture() const { return m_picture; }
    // The shape record's bytes as loaded (length word included).
    const QByteArray &Mask2() const { return m_mask2; }
    ShapeRecord::Status shapeStatus() const { return m_shapeStatus; }
    // Whether the window is cut by painting nothing outside the outline.
    bool paintsOutlineOnly() const { return m_translucent; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void fillForm();

    QPixmap m_picture;
    QPixmap m_shown; // the picture at the window's scale
    QByteArray m_mask2;
    QRegion m_outline; // empty while the window has no shape
    bool m_translucent;
    ShapeRecord::Status m_shapeStatus = ShapeRecord::Status::NoShape;
    bool m_dragging = false;
    QPoint m_grabOffset; // cursor position relative to the window's corner
};

} // namespace gorvenne
