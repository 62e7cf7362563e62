// Picture1's control: a picture box with a sunken border, a black background
// and a persistent image that everything is drawn into. It is the surface the
// stroke handlers paint on, and it reports mouse presses and releases in
// drawing-area pixels.
#pragma once

#include <QFrame>
#include <QImage>

#include <cstdint>
#include <optional>

#include "engine/effect.h"

namespace vortane {

class PictureBox : public QFrame, public PictureSurface {
    Q_OBJECT

public:
    // A box of `geometry` (border included) inside `parent`; the drawing area is
    // the inside of the 2-pixel border, black, and never changes size.
    PictureBox(const QRect& geometry, QWidget* parent);

    // The colour at (x, y) of the drawing area, -1 off it; a fraction names the
    // pixel (floor x, floor y).
    ColorValue GetPixelColor(float x, float y) const override;
    // Sets that pixel and shows it; a point off the drawing area is ignored.
    void SetPixelColor(float x, float y, ColorValue color) override;
    PixelBuffer Pixels() override;
    // Shows the pixels written through Pixels() in `area`.
    void PixelsChanged(const PixelRect& area) override;

    // Replaces the whole drawn image: black, then `picture` from the top-left
    // corner at its own size, cut off at the edges. A null picture leaves black.
    void TakePicture(const QImage& picture);
    // The drawn image at the drawing area's size, rows hidden by the window included.
    const QImage& Image() const { return image_; }

signals:
    // A press over the drawing area; a release after such a press, or over the
    // drawing area. Button and shift are the toolkit's 16-bit codes
    // (1 left, 2 right, 4 middle; 1 Shift, 2 Ctrl, 4 Alt), x and y drawing-area pixels.
    void MouseDown(std::int16_t button, std::int16_t shift, float x, float y);
    void MouseUp(std::int16_t button, std::int16_t shift, float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // `area` of the drawing area, cut to it, in widget coordinates.
    QRect DrawingRect(const PixelRect& area) const;
    // The pixel of the drawing area that (x, y) names, if it lies on it.
    std::optional<QPoint> PixelAt(double x, double y) const;

    QImage image_;
    bool pressDelivered_ = false;  // a press went out and its buttons are not all up
};

}  // namespace vortane
