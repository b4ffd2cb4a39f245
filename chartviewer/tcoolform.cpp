#include "tcoolform.h"

#include "common/accessibility.h"
#include "common/imagefile.h"
#include "common/platform/windowsystem.h"

#include <cmath>
#include <QBackingStore>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPaintEvent>
#include <QResource>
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
    m_scale = scale;
    m_picture = m_shown = QPixmap();
    m_pixels.reset();
    // A resource is read where it is stored; a file on disk is read once.
    QResource resource(picturePath);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        m_bitmap = QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                           qsizetype(resource.size()));
    } else {
        QFile bitmap(picturePath);
        m_bitmap = bitmap.open(QIODevice::ReadOnly) ? bitmap.readAll() : QByteArray();
    }
    m_pixels = common::BmpPixels::parse(reinterpret_cast<const uchar *>(m_bitmap.constData()),
                                        m_bitmap.size());
    if (!m_pixels) { // a layout of its own: Qt's reader, the picture made now
        m_bitmap.clear();
        m_picture = QPixmap::fromImage(
            common::readImageFile(picturePath, "BMP").convertToFormat(QImage::Format_RGB32));
    }

    QFile file(shapePath);
    m_mask2 = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const QSize pictureSize = m_pixels             ? m_pixels->size()
                              : m_picture.isNull() ? (QSizeF(size()) / scale).toSize()
                                                   : m_picture.size();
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

const QPixmap &TCoolForm::Picture() const
{
    if (m_picture.isNull() && m_pixels)
        m_picture = QPixmap::fromImage(m_pixels->picture().convertToFormat(QImage::Format_RGB32));
    return m_picture;
}

const QPixmap &TCoolForm::shown() const
{
    if (m_shown.isNull() && !Picture().isNull()) {
        m_shown = m_scale == 1.0 ? m_picture
                                 : QPixmap::fromImage(scaledPicture(m_picture.toImage(), m_scale));
    }
    return m_shown;
}

// The window's backing store when this paint goes there, unscaled and
// unturned: the picture's pixels can then be written into it as they are
// decoded. Null when painting elsewhere (a grab, a render) or scaled.
QImage *TCoolForm::paintedStraight(QPainter &painter) const
{
    if (!m_pixels || m_scale != 1.0 || m_pixels->format() != QImage::Format_RGB32)
        return nullptr;
    QBackingStore *store = backingStore();
    QPaintDevice *device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (!store || !device || device != store->paintDevice() ||
        device->devType() != QInternal::Image ||
        painter.deviceTransform().type() > QTransform::TxTranslate)
        return nullptr;
    auto *image = static_cast<QImage *>(device);
    const QImage::Format format = image->format();
    if (image->devicePixelRatio() != 1.0 ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied &&
         format != QImage::Format_ARGB32))
        return nullptr;
    return image;
}

void TCoolForm::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (!m_pixels && m_picture.isNull()) { // nothing to show; keep the window clean
        painter.fillRect(rect(), palette().window());
        return;
    }
    QRegion area = event->region();
    if (m_translucent && !m_outline.isEmpty())
        area &= m_outline;
    // Opaque pixels into the backing store as they are decoded: the same
    // colours the picture would be copied with, and no picture in between.
    if (QImage *store = paintedStraight(painter)) {
        const QPoint at(qRound(painter.deviceTransform().dx()),
                        qRound(painter.deviceTransform().dy()));
        for (const QRect &r : area)
            m_pixels->decodeInto(*store, at, r);
        return;
    }
    // At a scale of 2 each picture pixel becomes a 2 x 2 block, the outline's
    // rectangles double with it, and the two stay aligned.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // One rectangle of the area at a time: under a clip of one rectangle the
    // picture is copied row by row, where a clip of many (the controls on top,
    // the outline) has it blended span by span, on helper threads started for
    // it. Eight times quicker on the opaque window, and no threads at start.
    for (const QRect &r : area) {
        painter.setClipRect(r);
        painter.drawPixmap(0, 0, shown());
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
