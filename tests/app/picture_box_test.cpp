/*
 * Checks PictureBox alone in a plain parent widget: its border, its fixed 997 x 725 surface, its
 * pixel access, and how a picture replaces what was drawn. Tests write through SetPixelColor or
 * TakePicture and read back through GetPixelColor, the image or a grab of the widget. Colour
 * values carry red in the lowest byte, unlike the pixels of the image, so 0x0000ff is red.
 */
#include "app/picture_box.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace vortane {
namespace {

class PictureBoxTest : public ::testing::Test {
protected:
    QWidget parent;
    PictureBox* box = new PictureBox(QRect(8, 8, 1001, 729), &parent);
};

TEST_F(PictureBoxTest, HasASunkenTwoPixelBorderAroundABlackDrawingArea)
{
    EXPECT_EQ(box->geometry(), QRect(8, 8, 1001, 729));
    EXPECT_EQ(box->frameWidth(), 2);
    EXPECT_EQ(box->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(box->contentsRect(), QRect(2, 2, 997, 725));
    ASSERT_EQ(box->Image().size(), QSize(997, 725));
    EXPECT_EQ(box->Image().format(), QImage::Format_RGB32);
    for (int y = 0; y < 725; ++y)
        for (int x = 0; x < 997; ++x)
            ASSERT_EQ(box->Image().pixel(x, y), 0xff000000u) << x << "," << y;
    const PixelBuffer pixels = box->Pixels();
    EXPECT_EQ(pixels.width, 997);
    EXPECT_EQ(pixels.height, 725);
    // A row may be longer than its visible width, so code that steps between rows must use the
    // stride.
    EXPECT_GE(pixels.stride, 997);
}

TEST_F(PictureBoxTest, ReadsAndSetsPixelsByTheirFlooredPositionIgnoringPointsOffTheArea)
{
    struct Case {
        float x, y;
        bool on;
        int px, py;
    };
    // Flooring takes 996.9 to column 996, the last one, and -0.5 to -1, which is off the area;
    // cutting off the fraction would give 0 instead. Position 997 is the first one past the right
    // edge.
    const Case cases[] = {
        {0, 0, true, 0, 0},          {0.99f, 0.5f, true, 0, 0},   {996.9f, 724.9f, true, 996, 724},
        {10.5f, 20.25f, true, 10, 20}, {-0.5f, 3, false, 0, 0},   {3, -0.01f, false, 0, 0},
        {997, 3, false, 0, 0},       {3, 725, false, 0, 0},       {1e9f, 1e9f, false, 0, 0},
    };
    ColorValue color = 0x010203;
    for (const Case& c : cases) {
        const QImage before = box->Image();
        box->SetPixelColor(c.x, c.y, color);
        if (c.on) {
            EXPECT_EQ(box->GetPixelColor(c.x, c.y), color) << c.x << "," << c.y;
            EXPECT_EQ(box->Image().pixel(c.px, c.py), PixelFromColor(color)) << c.x << "," << c.y;
        } else {
            EXPECT_EQ(box->GetPixelColor(c.x, c.y), -1) << c.x << "," << c.y;
            EXPECT_EQ(box->Image(), before) << c.x << "," << c.y;
        }
        // A new colour for each case, so a pixel left by the case before cannot pass; the first
        // two cases hit the same pixel.
        color += 0x030201;
    }
}

TEST_F(PictureBoxTest, TakingAPictureReplacesEverythingDrawnAndKeepsTheSurfaceSize)
{
    box->SetPixelColor(500, 500, 0xffffff);
    QImage small(3, 2, QImage::Format_RGB32);
    small.fill(QColor(200, 10, 20));
    box->TakePicture(small);
    ASSERT_EQ(box->Image().size(), QSize(997, 725));
    EXPECT_EQ(box->GetPixelColor(2, 1), 200 + 256 * 10 + 65536 * 20);
    // (2, 1) is the small picture's last pixel; its neighbours to the right and below are black
    // again.
    EXPECT_EQ(box->GetPixelColor(3, 1), 0);
    EXPECT_EQ(box->GetPixelColor(2, 2), 0);
    EXPECT_EQ(box->GetPixelColor(500, 500), 0);

    QImage large(1200, 800, QImage::Format_RGB888);
    large.fill(QColor(1, 2, 3));
    // The last pixel that fits: columns from 997 on and rows from 725 on are cut off.
    large.setPixelColor(996, 724, QColor(9, 8, 7));
    box->TakePicture(large);
    ASSERT_EQ(box->Image().size(), QSize(997, 725));
    EXPECT_EQ(box->GetPixelColor(0, 0), 1 + 256 * 2 + 65536 * 3);
    EXPECT_EQ(box->GetPixelColor(996, 724), 9 + 256 * 8 + 65536 * 7);

    // A null picture still clears the surface to black.
    box->TakePicture(QImage());
    QImage black(997, 725, QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_EQ(box->Image(), black);
}

TEST_F(PictureBoxTest, ShowsWhatIsDrawnOnItInsideTheBorder)
{
    box->SetPixelColor(0, 0, 0x0000ff);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(QColor(0, 255, 0));
    box->TakePicture(picture);
    box->SetPixelColor(10, 10, 0xff0000);
    const QImage shown = box->grab().toImage();
    // The grab includes the border, so surface positions are shifted by 2.
    EXPECT_EQ(shown.pixelColor(2 + 3, 2 + 3), QColor(0, 255, 0));
    EXPECT_EQ(shown.pixelColor(2 + 10, 2 + 10), QColor(0, 0, 255));
    EXPECT_EQ(shown.pixelColor(2 + 996, 2 + 724), QColor(0, 0, 0));
}

}  // namespace
}  // namespace vortane
