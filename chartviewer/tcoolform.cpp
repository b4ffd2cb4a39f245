#include "tcoolform.h"

#include "common/imagefile.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace gorvenne {

TCoolForm::TCoolForm(QWidget *form) : QWidget(form)
{
    Q_ASSERT(form);
    form->setWindowFlag(Qt::FramelessWindowHint);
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
    if (shape.hasRegion())
        window()->setMask(shape.region());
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
    if (m_picture.isNull()) // nothing to show; keep the window clean
        painter.fillRect(rect(), palette().window());
    painter.drawPixmap(0, 0, m_picture);
}

void TCoolForm::mousePressEvent(QMouseEvent *event)
{
    event->accept(); // right and middle presses end here, doing nothing
    if (event->button() != Qt::LeftButton)
        return;
    // The window system's own move where it has one; where it does not
    // (offscreen, some compositors) the window follows the mouse by our moves.
    QWindow *handle = window()->windowHandle();
    if (handle && handle->startSystemMove())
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
