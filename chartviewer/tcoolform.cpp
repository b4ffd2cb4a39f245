#include "tcoolform.h"

#include "common/imagefile.h"
#include "common/platform/windowsystem.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>

namespace gorvenne {

TCoolForm::TCoolForm(QWidget *form, bool composited) : QWidget(form), m_translucent(composited)
{
    Q_ASSERT(form);
    form->setWindowFlag(Qt::FramelessWindowHint);
    // Decided before the window exists: its alpha channel comes with it.
    if (m_translucent)
        form->setAttribute(Qt::WA_TranslucentBackground);
    else
        setAttribute(Qt::WA_OpaquePaintEvent);
    form->installEventFilter(this);
    fillForm();
}

void TCoolForm::load(const QString &picturePath, const QString &shapePath)
{
    m_picture = QPixmap::fromImage(common::readImageFile(picturePath, "BMP"));

    QFile file(shapePath);
    m_mask2 = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const QSize pictureSize = m_picture.isNull() ? size() : m_picture.size();
    const ShapeRecord shape = ShapeRecord::read(m_mask2, pictureSize);
    m_shapeStatus = shape.status();
    m_outline = shape.region();
    // Wayland takes the mask as the input region, X11 as the window's shape.
    if (shape.hasRegion())
        window()->setMask(m_outline);
    else
        window()->clearMask();
    update();
}

// Always at 0, 0 and as large as the client area, whatever is asked.
void TCoolForm::fillForm()
{
    if (QWidget *form = parentWidget())
        setGeometry(form->rect());
}

bool TCoolForm::event(QEvent *event)
{
    if (event->type() == QEvent::Move && pos() != QPoint(0, 0))
        fillForm();
    return QWidget::event(event);
}

bool TCoolForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        fillForm();
    return QWidget::eventFilter(watched, event);
}

void TCoolForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_translucent && !m_outline.isEmpty())
        painter.setClipRegion(m_outline);
    // At a scale of 2 each picture pixel becomes a 2 x 2 block, the outline's
    // rectangles double with it, and the two stay aligned.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (m_picture.isNull()) // nothing to show; keep the window clean
        painter.fillRect(rect(), palette().window());
    painter.drawPixmap(0, 0, m_picture);
}

void TCoolForm::mousePressEvent(QMouseEvent *event)
{
    event->accept(); // right and middle presses end here, doing nothing
    if (event->button() != Qt::LeftButton)
        return;
    // The window system's own move where it has one. Where it has none
    // (X11 without a window manager, offscreen) the window follows the mouse
    // by our moves.
    if (common::startSystemMove(window()))
        return;
    m_dragging = true;
    m_grabOffset = event->globalPosition().toPoint() - window()->pos();
}

void TCoolForm::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        window()->move(event->globalPosition().toPoint() - m_grabOffset);
}

void TCoolForm::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

} // namespace gorvenne
