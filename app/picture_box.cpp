/*
 * Keeps a 32-bit image as the drawing surface and copies it to the widget on repaint. Changes go
 * into image_ first and then request an update, so the screen follows at a later paint event.
 * Image pixels start at (0, 0) inside the border, so contentsRect().topLeft() converts between
 * them and widget coordinates, for painting and mouse events alike.
 */
#include "app/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <optional>

namespace vortane {

namespace {

constexpr int kBorderWidth = 2;

std::int16_t ButtonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

std::int16_t ShiftCode(Qt::KeyboardModifiers modifiers)
{
    std::int16_t code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

}  // namespace

PictureBox::PictureBox(const QRect& geometry, QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kBorderWidth);
    setGeometry(geometry);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    // Must follow the frame and geometry calls, because contentsRect() depends on both.
    image_ = QImage(contentsRect().size(), QImage::Format_RGB32);
    image_.fill(Qt::black);
}

std::optional<QPoint> PictureBox::PixelAt(double x, double y) const
{
    const double px = std::floor(x), py = std::floor(y);
    // The negated test also rejects NaN, which fails every comparison. Flooring first turns -0.5
    // into -1, off the surface, where a plain cast would give pixel 0.
    if (!(px >= 0 && py >= 0 && px < image_.width() && py < image_.height()))
        return std::nullopt;
    return QPoint(static_cast<int>(px), static_cast<int>(py));
}

ColorValue PictureBox::GetPixelColor(float x, float y) const
{
    const std::optional<QPoint> pixel = PixelAt(x, y);
    return pixel ? ColorFromPixel(image_.pixel(*pixel)) : -1;
}

void PictureBox::SetPixelColor(float x, float y, ColorValue color)
{
    const std::optional<QPoint> pixel = PixelAt(x, y);
    if (!pixel)
        return;
    image_.setPixel(*pixel, PixelFromColor(color));
    update(QRect(contentsRect().topLeft() + *pixel, QSize(1, 1)));
}

PixelBuffer PictureBox::Pixels()
{
    // The last value is the row stride in pixels, at 4 bytes each. bits() detaches image_ if a
    // copy shares its data, so an older pointer may then be stale.
    return {reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(), image_.height(),
            static_cast<long>(image_.bytesPerLine() / 4)};
}

void PictureBox::PixelsChanged(const PixelRect& area)
{
    const QRect rect = DrawingRect(area);
    if (!rect.isEmpty())
        update(rect);
}

void PictureBox::TakePicture(const QImage& picture)
{
    image_.fill(Qt::black);
    if (!picture.isNull()) {
        QPainter painter(&image_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, picture);
    }
    update(contentsRect());
}

QRect PictureBox::DrawingRect(const PixelRect& area) const
{
    // Right and bottom are exclusive: left 10 and right 12 cover pixels 10 and 11.
    const QRect inside = QRect(area.left, area.top, area.right - area.left, area.bottom - area.top) & image_.rect();
    return inside.translated(contentsRect().topLeft());
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // With the 2-pixel border, widget point (2, 2) reads image pixel (0, 0).
    const QRect dirty = event->rect() & contentsRect();
    painter.drawImage(dirty.topLeft(), image_, dirty.translated(-contentsRect().topLeft()));
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    const QPointF position = event->position() - QPointF(contentsRect().topLeft());
    if (!PixelAt(position.x(), position.y()))
        return;
    pressDelivered_ = true;
    emit MouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()), static_cast<float>(position.x()),
                   static_cast<float>(position.y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF position = event->position() - QPointF(contentsRect().topLeft());
    // A drag may end off the surface, so the release can carry negative coordinates. buttons()
    // leaves out the button just released: with two held, the first release keeps the flag and the
    // second clears it.
    const bool deliver = pressDelivered_ || PixelAt(position.x(), position.y()).has_value();
    if (event->buttons() == Qt::NoButton)
        pressDelivered_ = false;
    if (deliver)
        emit MouseUp(ButtonCode(event->button()), ShiftCode(event->modifiers()), static_cast<float>(position.x()),
                     static_cast<float>(position.y()));
}

}  // namespace vortane
