// Every fixture opened through the real main window over a painted picture: a
// good one replaces the surface, a bad one is reported once and leaves the
// surface, the name and the unsaved strokes as they were; the window runs on.
#include <QAction>

#include <gtest/gtest.h>

#include "tests/corpus/fixture_table.h"
#include "tests/files/file_commands_fixture.h"
#include "toolkit/common_dialog.h"
#include "toolkit/picture_io.h"

namespace vortane {
namespace {

using CorpusOpen = FileCommands;

TEST_F(CorpusOpen, EachFixtureReplacesTheSurfaceOrIsReportedAndChangesNothing)
{
    const QString base = BitmapFile("base.bmp", Pattern(200, 150));
    for (const Fixture& fixture : Fixtures()) {
        SCOPED_TRACE(fixture.name);
        const QString path = FixturePath(fixture.name);
        OpenFile(base);
        Stroke({10, 10}, {120, 90});
        const QImage painted = Surface();
        ASSERT_FALSE(state.ImageSaved);
        messageBox.shown.clear();

        OpenFile(path);
        if (fixture.opens) {
            QImage picture;
            QString error;
            ASSERT_TRUE(LoadPicture(path, kDrawingArea, picture, error));
            EXPECT_TRUE(messageBox.shown.empty());
            EXPECT_EQ(Surface(), OnBlack(picture.convertToFormat(QImage::Format_RGB32)));
            EXPECT_EQ(FileName(), path);
            EXPECT_TRUE(state.ImageSaved);
            EXPECT_FALSE(state.MousePressed);
        } else {
            ASSERT_EQ(messageBox.shown.size(), 1u);
            EXPECT_EQ(messageBox.shown[0].buttons, vbOKOnly);
            EXPECT_EQ(messageBox.shown[0].title, "Vortane Effect Tool v1.1.0");
            EXPECT_TRUE(messageBox.shown[0].prompt.contains(path)) << messageBox.shown[0].prompt.toStdString();
            EXPECT_EQ(Surface(), painted);
            EXPECT_EQ(FileName(), base);
            EXPECT_FALSE(state.ImageSaved);
        }
    }

    // Still running: a stroke paints.
    const QImage before = Surface();
    Stroke({300, 300}, {400, 350});
    EXPECT_NE(Surface(), before);
    EXPECT_TRUE(form.isVisible());
}

// The open message names a picture beyond the memory budget as too large,
// with its size in pixels.
TEST_F(CorpusOpen, PictureBeyondTheBudgetIsReportedTooLargeWithItsSize)
{
    const QString path = FixturePath("jpeg_progressive_huge_claim.jpg");
    OpenFile(path);
    ASSERT_EQ(messageBox.shown.size(), 1u);
    const QString prompt = messageBox.shown[0].prompt;
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("Cannot open ") + path)) << prompt.toStdString();
    EXPECT_TRUE(prompt.endsWith(QStringLiteral("\n\nThe picture is too large to open: 65000 x 65000 pixels")))
        << prompt.toStdString();
}

}  // namespace
}  // namespace vortane
