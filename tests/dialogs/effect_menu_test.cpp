// The Effect menu: each command opens a fresh modal dialog, and what the
// dialog stores applies from the next stroke on.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/picture_box.h"
#include "dialog_driver.h"
#include "dialogs/blade_dialog.h"
#include "dialogs/glow_dialog.h"

namespace vortane {
namespace {

// The drawing area's corner inside Picture1, behind its 2-pixel border.
constexpr QPoint kCorner(2, 2);

// Checks that the Effect menu's commands open the glow and blade dialogs as fresh modal windows,
// and that stored settings change later strokes but not the picture already painted. The main form
// and the tests share one EffectState, which the dialogs fill on OK. A command blocks until its
// dialog closes, so WhileModal runs each driver from a timer inside that wait, and the driver has
// to close the dialog. Painting is checked by repeating the mouse strokes directly on the engine
// with a MemorySurface and comparing the two images.
QImage ImageOf(const MemorySurface& surface)
{
    // A QImage made over outside memory does not own it, so copy() is needed for the result to
    // outlive the surface. Rows are taken as packed, 4 bytes a pixel with no padding.
    return QImage(reinterpret_cast<const uchar*>(surface.bits()), surface.width(), surface.height(),
                  surface.width() * 4, QImage::Format_RGB32)
        .copy();
}

class EffectMenuTest : public ::testing::Test {
protected:
    // The window must be active for its Ctrl shortcuts to fire. A failed assertion here keeps the
    // test body from running.
    void SetUp() override
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Points are given in drawing-area coordinates and moved past the border for the widget: (100,
    // 100) is sent as (102, 102). EngineStroke takes the same points without that shift.
    void Stroke(QPoint from, QPoint to)
    {
        QTest::mousePress(form.Picture1, Qt::LeftButton, {}, kCorner + from);
        QTest::mouseRelease(form.Picture1, Qt::LeftButton, {}, kCorner + to);
    }

    // The same stroke painted by the engine alone onto `surface` with `settings`.
    static void EngineStroke(MemorySurface& surface, const EffectState& settings, QPoint from, QPoint to)
    {
        // One copy goes through both calls, so whatever the press records is there for the
        // release, and the caller's settings stay unchanged.
        EffectState state = settings;
        Picture1_MouseDown(state, 1, 0, from.x(), from.y());
        Picture1_MouseUp(state, surface, 1, 0, to.x(), to.y());
    }

    // Must come before form, whose initialiser uses it.
    EffectState state;
    MainForm form{state};
};

TEST_F(EffectMenuTest, GlowCommandOpensAFreshCentredModalDialogEachTime)
{
    // A QPointer turns null when its object is destroyed, which lets the test see that the dialog
    // is gone once the command returns.
    QPointer<GlowForm> first;
    WhileModal<GlowForm>([this]() { QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier); },
                         [&first](GlowForm& dialog) {
                             first = &dialog;
                             EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
                             EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
                             EXPECT_EQ(dialog.parentWidget(), nullptr);
                             ExpectCentred(dialog);
                             EXPECT_EQ(dialog.redtext->text(), QStringLiteral("0"));
                             EXPECT_EQ(dialog.bluetext->text(), QStringLiteral("255"));
                             // Purple is 194, 0, 255, so from the start-up blue only red changes.
                             QTest::mouseClick(dialog.purplebutton, Qt::LeftButton);
                             QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
                         });
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(state.GlowRed, 194);
    EXPECT_EQ(state.GlowGreen, 0);
    EXPECT_EQ(state.GlowBlue, 255);

    // The second opening goes through the menu action instead of the shortcut, and must show what
    // the first one stored.
    WhileModal<GlowForm>([this]() { form.SetGlowCharacteristicsSubMenu->trigger(); },
                         [](GlowForm& dialog) {
                             ExpectCentred(dialog);
                             EXPECT_EQ(dialog.redtext->text(), QStringLiteral("194"));
                             EXPECT_EQ(dialog.greentext->text(), QStringLiteral("0"));
                             EXPECT_EQ(dialog.bluetext->text(), QStringLiteral("255"));
                             // Orange would give 255, 96, 0; after Cancel the state must still
                             // hold the purple values.
                             QTest::mouseClick(dialog.orangebutton, Qt::LeftButton);
                             QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
                         });
    EXPECT_EQ(state.GlowRed, 194);
    EXPECT_EQ(state.GlowGreen, 0);
}

TEST_F(EffectMenuTest, BladeCommandOpensAFreshCentredModalDialogEachTime)
{
    QPointer<BladeForm> first;
    WhileModal<BladeForm>([this]() { QTest::keyClick(&form, Qt::Key_B, Qt::ControlModifier); },
                          [&first](BladeForm& dialog) {
                              first = &dialog;
                              EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
                              EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
                              EXPECT_EQ(dialog.parentWidget(), nullptr);
                              ExpectCentred(dialog);
                              EXPECT_EQ(dialog.bladewidth->text(), QStringLiteral("1.00001"));
                              // The whole number 2 is stored as 2.00001, while the magnification
                              // of 3 is stored as it stands.
                              dialog.bladewidth->setText(QStringLiteral("2"));
                              dialog.magnification->setText(QStringLiteral("3"));
                              QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
                          });
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(state.BladeWidth, 2 + 0.00001);
    EXPECT_EQ(state.Magnification, 3);

    WhileModal<BladeForm>([this]() { form.SetBladeCharacteristicsSubMenu->trigger(); },
                          [](BladeForm& dialog) {
                              EXPECT_EQ(dialog.bladewidth->text(), QStringLiteral("2.00001"));
                              EXPECT_EQ(dialog.magnification->text(), QStringLiteral("3"));
                              dialog.close();
                          });
    EXPECT_EQ(state.BladeWidth, 2 + 0.00001);
}

// An application-modal dialog blocks the main window, so a minimised one would leave the user with
// nothing to act on. Both dialogs must therefore come back by themselves.
TEST_F(EffectMenuTest, MinimisedDialogLeftTheMainWindowWaitingWithNothingOnScreen)
{
    QAction* const commands[] = {form.SetGlowCharacteristicsSubMenu, form.SetBladeCharacteristicsSubMenu};
    for (QAction* command : commands) {
        SCOPED_TRACE(command->text().toStdString());
        // Asking for SettingsDialog lets one driver serve both commands, since the cast in
        // WhileModal accepts derived dialogs.
        WhileModal<SettingsDialog>([command]() { command->trigger(); },
                                   [](SettingsDialog& dialog) {
                                       ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
                                       dialog.setWindowState(Qt::WindowMinimized);
                                       // The restore may arrive through later events, so the
                                       // native window's state is polled while events are
                                       // processed; the widget's own state is checked afterwards.
                                       EXPECT_TRUE(QTest::qWaitFor([&dialog]() {
                                           return dialog.windowHandle()->windowState() == Qt::WindowNoState;
                                       }));
                                       EXPECT_FALSE(dialog.isMinimized());
                                       EXPECT_TRUE(dialog.isVisible());
                                       EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
                                       dialog.close();
                                   });
    }
}

TEST_F(EffectMenuTest, NewSettingsApplyFromTheNextStrokeOn)
{
    // Copied before the first stroke, so that the engine's strokes start from the state as it was
    // then.
    const EffectState startUp = state;
    const QPoint firstFrom(100, 100), firstTo(180, 130);
    const QPoint secondFrom(600, 500), secondTo(700, 560);
    Stroke(firstFrom, firstTo);
    const QImage afterFirst = form.Picture1->Image();

    WhileModal<GlowForm>([this]() { form.SetGlowCharacteristicsSubMenu->trigger(); },
                         [](GlowForm& dialog) {
                             QTest::mouseClick(dialog.redbutton, Qt::LeftButton);
                             QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
                         });
    WhileModal<BladeForm>([this]() { form.SetBladeCharacteristicsSubMenu->trigger(); },
                          [](BladeForm& dialog) {
                              dialog.bladewidth->setText(QStringLiteral("3"));
                              dialog.magnification->setText(QStringLiteral("2"));
                              QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
                          });
    // Storing new settings must not repaint: the first stroke keeps its old look.
    EXPECT_EQ(form.Picture1->Image(), afterFirst);

    Stroke(secondFrom, secondTo);
    EffectState changed = startUp;
    changed.GlowRed = 255;
    changed.GlowGreen = 0;
    changed.GlowBlue = 0;
    // The width typed as 3 is whole and gains the step, so the expected state needs it as well.
    changed.BladeWidth = 3 + 0.00001;
    changed.Magnification = 2;
    MemorySurface expected(form.Picture1->Image().width(), form.Picture1->Image().height());
    // Each stroke gets the settings in force when it was made, in the same order, on a surface as
    // large as the picture. A first stroke redrawn with the new settings would make the images
    // differ.
    EngineStroke(expected, startUp, firstFrom, firstTo);
    EngineStroke(expected, changed, secondFrom, secondTo);
    EXPECT_EQ(form.Picture1->Image(), ImageOf(expected));
    // (650, 530) is the midpoint of the second stroke. A change there proves that this stroke
    // painted something, which equal images alone would not.
    EXPECT_NE(ImageOf(expected).pixel(650, 530), afterFirst.pixel(650, 530));
}

}  // namespace
}  // namespace vortane
