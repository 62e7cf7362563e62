// The program as its entry starts it: one icon and one font for every window.
#include "app/program.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/blade_dialog.h"
#include "dialogs/glow_dialog.h"
#include "toolkit/program_font.h"

namespace vortane {
namespace {

TEST(ProgramTest, StartGivesTheApplicationABladeIconAtEachSizeDesktopsAskFor)
{
    Program program;
    StartProgram(program);
    const QIcon icon = QApplication::windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {256, 256}}));
    for (const QSize& size : sizes) {
        SCOPED_TRACE(size.width());
        const QImage image = icon.pixmap(size).toImage();
        ASSERT_EQ(image.size(), size);
        // Black around the blade, which runs through the middle with its white core.
        EXPECT_LT(qGray(image.pixel(0, 0)), 8);
        const int middle = size.width() / 2;
        const QImage centre = image.copy(middle - 1, middle - 1, 2, 2).convertToFormat(QImage::Format_RGB32);
        const auto* first = reinterpret_cast<const QRgb*>(centre.constBits());
        EXPECT_NE(std::find(first, first + 4, qRgb(255, 255, 255)), first + 4);
    }
    ASSERT_TRUE(program.logo);
    EXPECT_EQ(program.logo->windowIcon().cacheKey(), icon.cacheKey());
}

// Starting from the desktop's font of a fresh machine, which is wider than the
// twips layouts allow, the start gives the splash, the main window and its
// menus, both dialogs and the message boxes the program's font.
TEST(ProgramTest, StartDrawsEveryWindowInTheProgramFont)
{
    const QFont testFont = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    {
        Program program;
        StartProgram(program);
        const QFont font = ProgramFont();
        EXPECT_EQ(QApplication::font(), font);
        EXPECT_EQ(program.logo->font(), font);
        MainForm mainForm(program.state);
        EXPECT_EQ(mainForm.menuBar()->font(), font);
        for (const QMenu* menu : {mainForm.FileMenu, mainForm.EffectMenu, mainForm.HelpMenu})
            EXPECT_EQ(menu->font(), font) << menu->title().toStdString();
        EXPECT_EQ(GlowForm(program.state).font(), font);
        EXPECT_EQ(BladeForm(program.state).font(), font);
        EXPECT_EQ(QMessageBox().font(), font);
    }
    QApplication::setFont(testFont);
}

}  // namespace
}  // namespace vortane
