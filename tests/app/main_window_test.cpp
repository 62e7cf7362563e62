/*
 * Drives a real MainForm through Qt's test events and checks its load, placement, menus, message
 * box and picture box. Mouse events on Picture1 change the shared EffectState and paint the box's
 * image; the painting tests repeat the same stroke on a MemorySurface by calling the engine's
 * Picture1_MouseDown and Picture1_MouseUp, then compare the two images pixel for pixel. For that
 * comparison the state must be copied before the press, because a press already changes it. Stroke
 * positions are relative to the drawing area, so kCorner is added to turn them into widget
 * positions.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstring>

#include "app/help_page.h"
#include "app/picture_box.h"
#include "scripted_dialogs.h"
#include "toolkit/twips.h"

namespace vortane {
namespace {

// The drawing area's corner inside Picture1, behind its 2-pixel border.
constexpr QPoint kCorner(2, 2);

QImage BlackSurface()
{
    // Picture1 is 1001 x 729 with a 2-pixel border on each side, which leaves 1001 - 4 = 997 by
    // 729 - 4 = 725.
    QImage image(997, 725, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// What the engine paints for one stroke on a black surface of Picture1's size.
QImage EnginePaints(const EffectState& settings, float x1, float y1, float x2, float y2)
{
    EffectState state = settings;
    MemorySurface surface(997, 725);
    Picture1_MouseDown(state, 1, 0, x1, y1);
    Picture1_MouseUp(state, surface, 1, 0, x2, y2);
    // QImage wraps the surface's memory without owning it, so copy() is needed to keep the pixels
    // after the surface is destroyed on return.
    return QImage(reinterpret_cast<const uchar*>(surface.bits()), 997, 725, 997 * 4, QImage::Format_RGB32).copy();
}

// The state and the message box are declared before the form that refers to them, so the form is
// built last and destroyed first. Messages land in messageBox.shown, where tests can read them,
// instead of waiting for a click.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override { form.setMessageBox(&messageBox); }

    void ShowActive()
    {
        form.show();
        form.activateWindow();
        // Shortcuts and keyboard focus depend on an active window, and activation arrives through
        // the event loop, so it must be waited for.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    EffectState state;
    ScriptedMessageBox messageBox;
    MainForm form{state};
};

TEST_F(MainFormTest, LoadGivesTheStartUpValuesAndTheTitleOnce)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vortane Effect Tool 1.0"));
    // The first seven values differ from the start-up ones, so a field the load skipped would show
    // up below; StrokeX1 is a stroke coordinate that the load must leave alone.
    state.MousePressed = true;
    state.BladeWidth = 7;
    state.Magnification = 0;
    state.ImageSaved = false;
    state.GlowRed = 1;
    state.GlowGreen = 2;
    state.GlowBlue = 3;
    state.StrokeX1 = 42;

    form.Form_Load();
    EXPECT_FALSE(state.MousePressed);
    EXPECT_EQ(state.BladeWidth, 1.00001);
    EXPECT_EQ(state.Magnification, 1);
    EXPECT_TRUE(state.ImageSaved);
    EXPECT_EQ(state.GlowRed, 0);
    EXPECT_EQ(state.GlowGreen, 0);
    EXPECT_EQ(state.GlowBlue, 255);
    EXPECT_EQ(state.StrokeX1, 42);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(kProgramTitle));
    EXPECT_EQ(QString::fromUtf8(kProgramTitle), QStringLiteral("Vortane Effect Tool v1.1.0"));

    // Neither a second call nor the first show may load again, or the 3 set here would fall back
    // to 1.00001.
    state.BladeWidth = 3;
    form.Form_Load();
    form.show();
    EXPECT_EQ(state.BladeWidth, 3);
}

TEST_F(MainFormTest, FirstShowRunsTheLoadAndCentresTheWindowByItsOuterSize)
{
    state.BladeWidth = 7;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(state.BladeWidth, 1.00001);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(kProgramTitle));

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect outer = form.frameGeometry();
    const float top = PixelsToTwips(screen.height()) / 2.0f - PixelsToTwips(outer.height()) / 2.0f;
    // On an 800-pixel-wide screen the 1016-pixel client area alone gives (800 - 1016) / 2 = -108,
    // and side borders would move the window further left.
    const float left = PixelsToTwips(screen.width()) / 2.0f - PixelsToTwips(outer.width()) / 2.0f;
    EXPECT_EQ(outer.top(), TwipsToPixels(top));
    // The offscreen platform pushes a client area that would start left of the
    // screen back inside by the frame's width, so a left overhang comes out
    // short by that much there.
    const int frame = form.windowHandle()->frameMargins().left();
    EXPECT_LE(outer.left(), TwipsToPixels(left) + frame);
    EXPECT_GE(outer.left(), TwipsToPixels(left));
    // Wider than the 800-pixel test screen: it overhangs the left edge.
    EXPECT_LT(outer.left(), 0);
}

TEST_F(MainFormTest, HasTheDesignedClientAreaAndPictureBox)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.centralWidget()->size(), QSize(1016, 722));
    ASSERT_NE(form.Picture1, nullptr);
    EXPECT_EQ(form.Picture1->parentWidget(), form.centralWidget());
    EXPECT_EQ(form.Picture1->geometry(), QRect(8, 8, 1001, 729));
    EXPECT_EQ(form.Picture1->contentsRect(), QRect(2, 2, 997, 725));
    EXPECT_EQ(form.Picture1->Image(), BlackSurface());
    ASSERT_NE(form.CMDialog1, nullptr);
    EXPECT_EQ(form.CMDialog1->parent(), &form);
    EXPECT_EQ(form.CMDialog1->FileName, QString());
    // The box's bottom 15 rows lie below the client area.
    EXPECT_EQ(form.Picture1->geometry().bottom() + 1 - form.centralWidget()->height(), 15);
}

TEST_F(MainFormTest, PictureBoxNeverMovesOrResizesWithTheWindow)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QSize design = form.size();
    // Covers 15 pixels taller, larger both ways, smaller both ways and back to the design size, so
    // a layout that stretched or moved the box would be caught.
    for (const QSize size : {design + QSize(0, 15), design + QSize(300, 200), QSize(300, 200), design}) {
        form.resize(size);
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.size() == size; }));
        EXPECT_EQ(form.Picture1->geometry(), QRect(8, 8, 1001, 729)) << size.width() << "x" << size.height();
        EXPECT_EQ(form.Picture1->Image().size(), QSize(997, 725));
    }
    form.resize(design + QSize(0, 15));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.centralWidget()->height() >= 737; }));
}

TEST_F(MainFormTest, PictureBoxTakesTheKeyboardFocus)
{
    ShowActive();
    EXPECT_EQ(QApplication::focusWidget(), form.Picture1);
}

TEST_F(MainFormTest, MenusHoldEveryItemWithItsCaptionAndShortcut)
{
    struct Item {
        const char* menu;
        QAction* MainForm::*action;
        const char* caption;
        QKeySequence shortcut;
    };
    const Item items[] = {
        {"&File", &MainForm::NewSubMenu, "&New", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"&File", &MainForm::OpenSubMenu, "&Open", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"&File", &MainForm::SaveSubMenu, "&Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"&File", &MainForm::SaveAsSubMenu, "Save &As", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"&File", &MainForm::ReopenSubMenu, "&Reopen", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {"&File", &MainForm::CloseSubMenu, "&Close", QKeySequence()},
        {"&Effect", &MainForm::SetGlowCharacteristicsSubMenu, "Set &Glow Characteristics",
         QKeySequence(Qt::CTRL | Qt::Key_G)},
        {"&Effect", &MainForm::SetBladeCharacteristicsSubMenu, "Set &Blade Characteristics",
         QKeySequence(Qt::CTRL | Qt::Key_B)},
        {"&Help", &MainForm::AboutSubMenu, "&About", QKeySequence(Qt::Key_F1)},
    };

    const QList<QAction*> menus = form.menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->menu(), form.FileMenu);
    EXPECT_EQ(menus[1]->menu(), form.EffectMenu);
    EXPECT_EQ(menus[2]->menu(), form.HelpMenu);
    // Counts on across all three menus, so the table must list the items in menu order.
    std::size_t next = 0;
    for (QAction* menuAction : menus) {
        QMenu* menu = menuAction->menu();
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            // Stops before reading past the table when a menu holds an extra item; the check after
            // the loops catches missing ones.
            ASSERT_LT(next, std::size(items)) << "extra item " << action->text().toStdString();
            const Item& item = items[next++];
            EXPECT_EQ(menu->title(), QString::fromUtf8(item.menu));
            EXPECT_EQ(action, form.*item.action) << item.caption;
            EXPECT_EQ(action->text(), QString::fromUtf8(item.caption));
            EXPECT_EQ(action->shortcut(), item.shortcut) << item.caption;
            EXPECT_FALSE(action->isSeparator());
            EXPECT_TRUE(action->isEnabled());
            EXPECT_TRUE(action->isVisible());
            EXPECT_FALSE(action->isChecked());
        }
    }
    EXPECT_EQ(next, std::size(items));
}

TEST_F(MainFormTest, AboutBoxShowsTwoSentencesEndingWithTheHelpAddressUnderTheTitle)
{
    EXPECT_STREQ(HelpPageAddress, VORTANE_HELP_PAGE_ADDRESS);
    ShowActive();
    // F1 reaches the action through its shortcut and trigger() calls it directly; each must raise
    // one message.
    QTest::keyClick(&form, Qt::Key_F1);
    form.AboutSubMenu->trigger();
    ASSERT_EQ(messageBox.shown.size(), 2u);
    for (const ScriptedMessageBox::Shown& shown : messageBox.shown) {
        EXPECT_EQ(shown.parent, &form);
        EXPECT_EQ(shown.buttons, vbOKOnly);
        EXPECT_EQ(shown.title, QStringLiteral("Vortane Effect Tool v1.1.0"));
        EXPECT_EQ(shown.title, form.windowTitle());
        const QString text = shown.prompt;
        EXPECT_TRUE(text.endsWith(QString::fromUtf8(HelpPageAddress) + QStringLiteral("."))) << text.toStdString();
        // One sentence, exactly two blanks, the second sentence; no other double blank.
        static const QRegularExpression shape(QStringLiteral("^[^ ][^.]*[^ ]\\.  [^ ].*\\.$"));
        EXPECT_TRUE(shape.match(text).hasMatch()) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("  ")), 1) << text.toStdString();
    }
}

TEST_F(MainFormTest, ClickOnPictureBoxPaintsWhatTheEnginePaintsAndShowsIt)
{
    ShowActive();
    const EffectState settings = state;
    QTest::mousePress(form.Picture1, Qt::LeftButton, {}, kCorner + QPoint(100, 100));
    EXPECT_TRUE(state.MousePressed);
    EXPECT_EQ(state.StrokeX1, 100);
    EXPECT_EQ(state.StrokeY1, 100);
    QTest::mouseRelease(form.Picture1, Qt::LeftButton, {}, kCorner + QPoint(100, 100));
    EXPECT_FALSE(state.ImageSaved);
    const QImage expected = EnginePaints(settings, 100, 100, 100, 100);
    EXPECT_EQ(form.Picture1->Image(), expected);
    // Guards against two equal but empty images: the stroke must really have painted its white
    // core.
    EXPECT_EQ(expected.pixelColor(100, 100), QColor(255, 255, 255));

    const QImage shown = form.Picture1->grab().toImage();
    EXPECT_EQ(shown.pixelColor(kCorner + QPoint(100, 100)), QColor(255, 255, 255));
    // Five pixels from the stroke the glow shows in the start-up glow colour, pure blue, at 113 of
    // 255.
    EXPECT_EQ(shown.pixelColor(kCorner + QPoint(105, 100)), QColor(0, 0, 113));
}

TEST_F(MainFormTest, DragWithAnyButtonPaintsFromPressToRelease)
{
    ShowActive();
    const EffectState settings = state;
    QTest::mousePress(form.Picture1, Qt::RightButton, Qt::ShiftModifier, kCorner + QPoint(300, 200));
    QTest::mouseRelease(form.Picture1, Qt::RightButton, Qt::ShiftModifier, kCorner + QPoint(50, 60));
    // EnginePaints passes a fixed 1 and 0 ahead of the coordinates, so equal images show that the
    // right button and Shift change nothing. The stroke also runs up and left, from larger
    // coordinates to smaller ones.
    EXPECT_EQ(form.Picture1->Image(), EnginePaints(settings, 300, 200, 50, 60));
}

TEST_F(MainFormTest, ReleaseOffThePictureBoxAfterAPressOnItIsStillDelivered)
{
    ShowActive();
    const EffectState settings = state;
    QTest::mousePress(form.Picture1, Qt::LeftButton, {}, kCorner + QPoint(20, 30));
    QTest::mouseRelease(form.Picture1, Qt::LeftButton, {}, kCorner + QPoint(-50, 30));
    // The position is kept as it is, 50 pixels left of the drawing area, and not clamped to 0, so
    // the stroke runs on past the edge.
    EXPECT_EQ(state.StrokeX2, -50);
    EXPECT_EQ(form.Picture1->Image(), EnginePaints(settings, 20, 30, -50, 30));
}

TEST_F(MainFormTest, StrokeNearTheVisibleBottomPaintsTheHiddenRows)
{
    ShowActive();
    const EffectState settings = state;
    // The drawing area starts 10 pixels down the client area: 712 rows show.
    const int lastVisibleRow = form.centralWidget()->height() - 10 - 1;
    ASSERT_EQ(lastVisibleRow, 711);
    QTest::mousePress(form.Picture1, Qt::LeftButton, {}, kCorner + QPoint(400, 705));
    QTest::mouseRelease(form.Picture1, Qt::LeftButton, {}, kCorner + QPoint(400, 705));
    const QImage& image = form.Picture1->Image();
    EXPECT_EQ(image, EnginePaints(settings, 400, 705, 400, 705));
    // Ten rows below the stroke the glow still has a blue of 26, and row 715 is already below the
    // last visible row, 711.
    EXPECT_EQ(image.pixelColor(400, 715), QColor(0, 0, 26));
    for (int row = 712; row < 725; ++row)
        EXPECT_NE(image.pixelColor(400, row), QColor(0, 0, 0)) << row;
}

TEST_F(MainFormTest, PressesAndReleasesOffTheDrawingAreaDoNothing)
{
    ShowActive();
    QTest::mousePress(form.Picture1, Qt::LeftButton, {}, kCorner + QPoint(500, 300));
    QTest::mouseRelease(form.Picture1, Qt::LeftButton, {}, kCorner + QPoint(500, 300));
    // The flag stays set after a release. With it set, a release wrongly delivered below would
    // paint and be noticed, not pass for lack of a press.
    ASSERT_TRUE(state.MousePressed);
    state.ImageSaved = true;
    // A marker that a delivered press would overwrite; likewise a delivered stroke would clear
    // ImageSaved.
    state.StrokeX1 = 77;
    const QImage painted = form.Picture1->Image();

    // The window's background around the box, and the box's own border.
    const struct {
        QWidget* widget;
        QPoint position;
    } places[] = {
        {form.centralWidget(), QPoint(500, 4)},
        {form.centralWidget(), QPoint(1012, 300)},
        {form.Picture1, QPoint(0, 300)},
        {form.Picture1, QPoint(500, 1)},
        {form.Picture1, QPoint(999, 727)},
    };
    // Picture1 covers x 8 to 1008 and y 8 to 736 of the client area, so (500, 4) lies above it and
    // (1012, 300) to its right. Inside the box the drawing area covers x 2 to 998 and y 2 to 726,
    // so (0, 300), (500, 1) and (999, 727) fall on the border.
    for (const auto& place : places) {
        QTest::mousePress(place.widget, Qt::LeftButton, {}, place.position);
        QTest::mouseRelease(place.widget, Qt::LeftButton, {}, place.position);
        EXPECT_TRUE(state.ImageSaved) << place.position.x() << "," << place.position.y();
        EXPECT_EQ(state.StrokeX1, 77);
        EXPECT_EQ(form.Picture1->Image(), painted);
    }
}

TEST_F(MainFormTest, ReleaseOnTheDrawingAreaAfterAPressOnTheBorderPaintsFromTheLastPress)
{
    ShowActive();
    QTest::mousePress(form.Picture1, Qt::LeftButton, {}, kCorner + QPoint(200, 200));
    QTest::mouseRelease(form.Picture1, Qt::LeftButton, {}, kCorner + QPoint(200, 200));
    const EffectState before = state;
    const QImage painted = form.Picture1->Image();

    // The border press is dropped, so the start point stays at (200, 200); the release at (250,
    // 300) is inside the area and paints from there.
    QTest::mousePress(form.Picture1, Qt::LeftButton, {}, QPoint(0, 300));
    QTest::mouseRelease(form.Picture1, Qt::LeftButton, {}, kCorner + QPoint(250, 300));
    EXPECT_EQ(state.StrokeX1, 200);
    EXPECT_EQ(state.StrokeX2, 250);
    EffectState expected = before;
    MemorySurface surface(997, 725);
    // The replay must start from the first stroke's pixels. One block copy works because both
    // buffers hold 997 x 4 bytes per row, with no padding.
    std::memcpy(surface.bits(), painted.constBits(), 997 * 725 * 4);
    Picture1_MouseUp(expected, surface, 1, 0, 250, 300);
    EXPECT_EQ(form.Picture1->Image(),
              QImage(reinterpret_cast<const uchar*>(surface.bits()), 997, 725, 997 * 4, QImage::Format_RGB32));
}

}  // namespace
}  // namespace vortane
