#include "tcoolform.h"

#include "common/accessibility.h"
#include "common/imagefile.h"
#include "common/platform/windowsystem.h"

#include <cmath>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <utility>

namespace gorvenne {

namespace {

// Where the edge before design pixel `n` falls at a scale: the picture's
// pixels and the outline's rectangles share these edges, so they stay aligned.
int edge(int n, double scale)
{
    return int(std::lround(n * scale));
}

QRegion scaledRegion(const QRegion &region, double scale)
{
    QRegion scaled;
    for (const QRect &r : region) {
        const QPoint topLeft(edge(r.left(), scale), edge(r.top(), scale));
        const QPoint end(edge(r.left() + r.width(), scale), edge(r.top() + r.height(), scale));
        scaled += QRect(topLeft, end - QPoint(1, 1));
    }
    return scaled;
}

// `picture`: an opaque one, 32 bits a pixel.
QImage scaledPicture(const QImage &picture, double scale)
{
    const QSize size(edge(picture.width(), scale), edge(picture.height(), scale));
    QImage scaled(size, QImage::Format_RGB32);
    // Each screen pixel shows the design pixel whose edges enclose it.
    std::vector<int> column(size_t(size.width()));
    for (int x = 0, from = 0; x < size.width(); ++x) {
        while (from + 1 < picture.width() && edge(from + 1, scale) <= x)
            ++from;
        column[size_t(x)] = from;
    }
    for (int y = 0, from = 0; y < size.height(); ++y) {
        while (from + 1 < picture.height() && edge(from + 1, scale) <= y)
            ++from;
        const auto *in = reinterpret_cast<const QRgb *>(picture.constScanLine(from));
        auto *out = reinterpret_cast<QRgb *>(scaled.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            out[x] = in[column[size_t(x)]];
    }
    return scaled;
}

} // namespace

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
    // A picture to a screen reader, not an empty filler.
    common::setAccessibleRole(staticMetaObject.className(), QAccessible::Graphic);
}

void TCoolForm::load(const QString &picturePath, const QString &shapePath, double scale)
{
    // Opaque and 32 bits a pixel, as the window's backing store is: painted
    // there, it is copied row by row. (The balloon's file holds 16 colours.)
    QImage picture =
        common::readImageFile(picturePath, "BMP").convertToFormat(QImage::Format_RGB32);
    // The pixmaps take the images' pixels over instead of copying them.
    const bool scaled = scale != 1.0 && !picture.isNull();
    if (scaled)
        m_shown = QPixmap::fromImage(scaledPicture(picture, scale));
    m_picture = QPixmap::fromImage(std::move(picture));
    if (!scaled)
        m_shown = m_picture;

    QFile file(shapePath);
    m_mask2 = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const QSize pictureSize =
        m_picture.isNull() ? (QSizeF(size()) / scale).toSize() : m_picture.size();
    const ShapeRecord shape = ShapeRecord::read(m_mask2, pictureSize);
    m_shapeStatus = shape.status();
    m_outline = scale == 1.0 ? shape.region() : scaledRegion(shape.region(), scale);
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

void TCoolForm::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_shown.isNull()) { // nothing to show; keep the window clean
        painter.fillRect(rect(), palette().window());
        return;
    }
    QRegion area = event->region();
    if (m_translucent && !m_outline.isEmpty())
        area &= m_outline;
    // At a scale of 2 each picture pixel becomes a 2 x 2 block, the outline's
    // rectangles double with it, and the two stay aligned.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // One rectangle of the area at a time: under a clip of one rectangle the
    // picture is copied row by row, where a clip of many (the controls on top,
    // the outline) has it blended span by span, on helper threads started for
    // it.
    for (const QRect &r : area) {
        painter.setClipRect(r);
        painter.drawPixmap(0, 0, m_shown);
    }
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
