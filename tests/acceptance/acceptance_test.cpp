// The whole program as a user meets it: started from its entry, the splash
// waited out, pictures opened, blades dragged with settings chosen in both
// dialogs, the result saved, reopened and compared pixel for pixel with the
// engine's step-by-step repaint of the same strokes, then closed.
#include <QApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "app/picture_box.h"
#include "app/program.h"
#include "dialogs/blade_dialog.h"
#include "dialogs/glow_dialog.h"
#include "engine/literal_repaint.h"
#include "toolkit/picture_io.h"
#include "scripted_dialogs.h"

namespace vortane {
namespace {

const QSize kDrawingArea(997, 725);

QImage Gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x * y) & 0x7f));
    return image;
}

// What the surface should hold: a picture on black, painted by the
// step-by-step repaint with the settings the dialogs were given.
class ExpectedSurface {
public:
    void Take(const QImage& picture)
    {
        surface_ = MemorySurface(kDrawingArea.width(), kDrawingArea.height());
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < std::min(rgb.height(), kDrawingArea.height()); ++y)
            for (int x = 0; x < std::min(rgb.width(), kDrawingArea.width()); ++x)
                surface_.bits()[y * kDrawingArea.width() + x] = rgb.pixel(x, y);
    }
    void Stroke(const EffectState& settings, QPoint from, QPoint to)
    {
        state_.BladeWidth = settings.BladeWidth;
        state_.Magnification = settings.Magnification;
        state_.GlowRed = settings.GlowRed;
        state_.GlowGreen = settings.GlowGreen;
        state_.GlowBlue = settings.GlowBlue;
        Picture1_MouseDown(state_, 1, 0, static_cast<float>(from.x()), static_cast<float>(from.y()));
        LiteralMouseUp(state_, surface_, static_cast<float>(to.x()), static_cast<float>(to.y()));
    }
    // The first pixel where `image` differs, or an empty text when none does.
    std::string FirstDifference(const QImage& image) const
    {
        if (image.size() != kDrawingArea)
            return "size differs";
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < kDrawingArea.height(); ++y)
            for (int x = 0; x < kDrawingArea.width(); ++x)
                if ((rgb.pixel(x, y) | 0xff000000u) != surface_.bits()[y * kDrawingArea.width() + x])
                    return "pixel " + std::to_string(x) + "," + std::to_string(y);
        return {};
    }

private:
    EffectState state_;
    MemorySurface surface_{kDrawingArea.width(), kDrawingArea.height()};
};

class Acceptance : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        StartProgram(program);
        // The splash first, alone; the main window 2000 ms after it loaded.
        ASSERT_TRUE(program.logo);
        EXPECT_FALSE(program.mainForm);
        QTRY_VERIFY_WITH_TIMEOUT(program.mainForm && program.mainForm->isVisible(), 5000);
        QTRY_VERIFY(!program.logo);
        window = program.mainForm.get();
        window->setMessageBox(&messageBox);
        window->setFileDialog(&fileDialog);
        window->setEndProgram([this] { ++programEnds; });
    }

    // Runs `answer` on the modal dialog that the key opens, once it is up.
    template <typename Dialog>
    void WithDialog(Qt::Key key, std::function<void(Dialog&)> answer)
    {
        bool answered = false;
        Activate();
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
            answered = true;
        });
        QTest::keyClick(window, key, Qt::ControlModifier);
        EXPECT_TRUE(answered);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    // Shortcuts reach the main window only while it is the active window;
    // after a modal dialog it becomes so again a moment later.
    void Activate()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // A shortcut typed into the main window.
    void Key(Qt::Key key)
    {
        Activate();
        QTest::keyClick(window, key, Qt::ControlModifier);
    }

    void Drag(QPoint from, QPoint to)
    {
        const QPoint corner = window->Picture1->contentsRect().topLeft();
        QTest::mousePress(window->Picture1, Qt::LeftButton, Qt::NoModifier, corner + from);
        QTest::mouseMove(window->Picture1, corner + to);
        QTest::mouseRelease(window->Picture1, Qt::LeftButton, Qt::NoModifier, corner + to);
        expected.Stroke(window->state(), from, to);
    }

    void Open(const QString& path)
    {
        fileDialog.answers.push_back(path);
        Key(Qt::Key_O);
    }

    static void Retype(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    QTemporaryDir dir;
    Program program;
    MainForm* window = nullptr;
    ScriptedMessageBox messageBox;
    ScriptedFileDialog fileDialog;
    int programEnds = 0;
    ExpectedSurface expected;
};

TEST_F(Acceptance, PaintSaveReopenAndClose)
{
    EXPECT_EQ(window->windowTitle(), "Vortane Effect Tool v1.1.0");

    // A bitmap smaller than the surface, then blades with the start-up settings.
    const QString bitmap = dir.filePath("scene.bmp");
    ASSERT_TRUE(Gradient(800, 600).save(bitmap, "BMP"));
    Open(bitmap);
    expected.Take(Gradient(800, 600));
    EXPECT_EQ(expected.FirstDifference(window->Picture1->Image()), "");
    Drag({100, 100}, {400, 250});
    Drag({700, 650}, {700, 650});  // a click, on the black beyond the picture

    // An orange glow, typed in part and picked in part.
    WithDialog<GlowForm>(Qt::Key_G, [](GlowForm& glow) {
        QTest::mouseClick(glow.orangebutton, Qt::LeftButton);
        Retype(glow.greentext, "140");
        QTest::mouseClick(glow.OKButton, Qt::LeftButton);
    });
    EXPECT_EQ(window->state().GlowRed, 255);
    EXPECT_EQ(window->state().GlowGreen, 140);
    EXPECT_EQ(window->state().GlowBlue, 0);
    Drag({900, 50}, {300, 500});

    // A wider, magnified blade; the whole width 3 is stored as 3.00001.
    WithDialog<BladeForm>(Qt::Key_B, [](BladeForm& blade) {
        Retype(blade.magnification, "1.5");
        Retype(blade.bladewidth, "3");
        QTest::mouseClick(blade.OKButton, Qt::LeftButton);
    });
    EXPECT_EQ(window->state().Magnification, 1.5);
    EXPECT_EQ(window->state().BladeWidth, 3.00001);
    Drag({500, 700}, {520, 100});  // steep, into the rows the window hides
    EXPECT_EQ(expected.FirstDifference(window->Picture1->Image()), "");

    // Close asks, naming the picture; Cancel keeps everything.
    messageBox.answers.push_back(vbCancel);
    window->CloseSubMenu->trigger();
    ASSERT_EQ(messageBox.shown.size(), 1u);
    EXPECT_EQ(messageBox.shown[0].prompt, "Save " + bitmap + "?");
    EXPECT_EQ(programEnds, 0);

    // Save writes straight back to the bitmap's name, the whole drawing area.
    Key(Qt::Key_S);
    EXPECT_TRUE(window->state().ImageSaved);
    EXPECT_EQ(fileDialog.shown.size(), 1u);  // only Open's
    QImageReader saved(bitmap);
    EXPECT_EQ(saved.format(), "bmp");
    EXPECT_EQ(expected.FirstDifference(saved.read()), "");

    // Strokes after the save are dropped by Reopen.
    const ExpectedSurface saved_ = expected;
    Drag({10, 10}, {60, 60});
    EXPECT_FALSE(window->state().ImageSaved);
    Key(Qt::Key_R);
    EXPECT_TRUE(window->state().ImageSaved);
    EXPECT_EQ(saved_.FirstDifference(window->Picture1->Image()), "");

    // A photo larger than the surface: only its top-left part is shown.
    const QString photo = dir.filePath("photo.JPG");
    ASSERT_TRUE(Gradient(1400, 900).save(photo, "JPG", 90));
    Open(photo);
    QImage shown;
    QString error;
    ASSERT_TRUE(LoadPicture(photo, kDrawingArea, shown, error));
    expected.Take(shown);
    EXPECT_EQ(expected.FirstDifference(window->Picture1->Image()), "");
    Drag({50, 700}, {950, 20});

    // Unsaved strokes: No ends the program without writing.
    messageBox.answers.push_back(vbNo);
    window->CloseSubMenu->trigger();
    EXPECT_EQ(messageBox.shown.back().prompt, "Save " + photo + "?");
    EXPECT_EQ(programEnds, 1);

    // Save never writes bitmap data under a photo's name: it asks for a name.
    const QString painted = dir.filePath("painted");
    fileDialog.answers.push_back(painted);
    Key(Qt::Key_S);
    EXPECT_EQ(fileDialog.shown.back().action, kActionSaveAs);
    QImageReader written(painted);
    EXPECT_EQ(written.format(), "bmp");
    EXPECT_EQ(expected.FirstDifference(written.read()), "");

    // Saved: Close ends at once, without a question.
    const std::size_t questions = messageBox.shown.size();
    window->close();
    EXPECT_EQ(programEnds, 2);
    EXPECT_EQ(messageBox.shown.size(), questions);
}

}  // namespace
}  // namespace vortane
