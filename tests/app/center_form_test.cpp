/*
 * Checks the conversion between twips and pixels, and the centring of a window on its screen.
 * FakeForm and FakeScreen hand CenterForm fixed sizes in twips and write their calls into one
 * shared CallLog, so that both the final position and the order of calls across the two objects
 * can be compared. The last two tests use real widgets and need a running QGuiApplication with a
 * primary screen.
 */
#include "toolkit/center_form.h"
#include "toolkit/twips.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortane {
namespace {

TEST(TwipsTest, ConvertsToWholePixelsWithHalvesRoundingUp)
{
    struct Case {
        double twips;
        int pixels;
    };
    // At 15 twips to the pixel, -7.5 is half a pixel below zero and goes up to 0, while -8 is past
    // the half and gives -1.
    const Case cases[] = {
        {0, 0}, {15, 1}, {7, 0}, {7.5, 1}, {22.5, 2}, {3450, 230}, {3735, 249}, {-7.5, 0}, {-8, -1}, {-1620, -108},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips << " twips";
    EXPECT_EQ(PixelsToTwips(526), 7890.0f);
    EXPECT_EQ(TwipsRect(120, 120, 15015, 10935), QRect(8, 8, 1001, 729));
}

// Records every call in order, so that the order of the reads and writes shows.
struct CallLog {
    std::vector<std::string> calls;
};

class FakeForm : public Form {
public:
    FakeForm(CallLog& log, float width, float height) : log_(log), width_(width), height_(height) {}
    float Height() const override { log_.calls.push_back("form height"); return height_; }
    float Width() const override { log_.calls.push_back("form width"); return width_; }
    void SetTop(float twips) override { log_.calls.push_back("top"); top = twips; }
    void SetLeft(float twips) override { log_.calls.push_back("left"); left = twips; }
    // Neither start value is an expected position, so a setter that is not called shows up as a
    // mismatch.
    float top = -1, left = -1;

private:
    // A reference, so the const getters can still append to it; the log has to outlive the fake.
    CallLog& log_;
    float width_, height_;
};

class FakeScreen : public Screen {
public:
    FakeScreen(CallLog& log, float width, float height) : log_(log), width_(width), height_(height) {}
    float Height() const override { log_.calls.push_back("screen height"); return height_; }
    float Width() const override { log_.calls.push_back("screen width"); return width_; }
    void SetMousePointer(int pointer) override { log_.calls.push_back("pointer " + std::to_string(pointer)); }

private:
    CallLog& log_;
    float width_, height_;
};

TEST(CenterFormTest, PlacesTheWindowInTheMiddleUnclamped)
{
    struct Case {
        const char* what;
        float screenWidth, screenHeight, formWidth, formHeight;
        float left, top;
    };
    // Half the screen less half the window: 15360 / 2 - 7890 / 2 = 3735. A window wider than its
    // screen goes negative, 6000 - 7620 = -1620, and must stay so. Floats hold these halves
    // exactly, which allows the comparison with EXPECT_EQ.
    const Case cases[] = {
        {"splash on 1024 x 768", 15360, 11520, 7890, 4620, 3735, 3450},
        {"odd sizes end in half a twip", 12000, 9000, 7891, 4621, 2054.5f, 2189.5f},
        {"window larger than an 800 x 600 screen", 12000, 9000, 15240, 11205, -1620, -1102.5f},
    };
    for (const Case& c : cases) {
        CallLog log;
        FakeForm form(log, c.formWidth, c.formHeight);
        FakeScreen screen(log, c.screenWidth, c.screenHeight);
        CenterForm(form, screen);
        EXPECT_EQ(form.top, c.top) << c.what;
        EXPECT_EQ(form.left, c.left) << c.what;
    }
}

TEST(CenterFormTest, ShowsTheBusyPointerWhileItReadsAndMovesTopThenLeft)
{
    CallLog log;
    FakeForm form(log, 7890, 4620);
    FakeScreen screen(log, 15360, 11520);
    CenterForm(form, screen);
    // The whole list is compared, so an extra or repeated call fails as well as a swapped one.
    const std::vector<std::string> expected = {
        "pointer 11", "form height", "screen height", "top", "form width", "screen width", "left", "pointer 0",
    };
    EXPECT_EQ(log.calls, expected);
}

TEST(CenterFormTest, CentresARealWindowOnThePrimaryScreenByItsOuterSize)
{
    QWidget window;
    window.resize(526, 308);
    CenterForm(window);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect outer = window.frameGeometry();
    const float top = PixelsToTwips(screen.height()) / 2.0f - PixelsToTwips(outer.height()) / 2.0f;
    const float left = PixelsToTwips(screen.width()) / 2.0f - PixelsToTwips(outer.width()) / 2.0f;
    EXPECT_EQ(outer.topLeft(), QPoint(TwipsToPixels(left), TwipsToPixels(top)));
    // Worked through for this screen: 6000 - 3945 = 2055 twips is 137 pixels, and 6000 - 2310 =
    // 3690 is 246. It holds only while the frame adds nothing to 526 x 308.
    if (screen.size() == QSize(800, 800)) {
        EXPECT_EQ(outer.topLeft(), QPoint(137, 246));
    }
}

TEST(CenterFormTest, LeavesTheDefaultPointerEvenAfterEarlierBusyPointers)
{
    // Override cursors stack, so after two pushes a single restore would still leave one; null
    // means the stack is empty.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QWidget window;
    CenterForm(window);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace vortane
