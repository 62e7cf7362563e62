// The program as its entry starts it: one icon for every window.
#include "app/program.h"

#include <QApplication>
#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
}  // namespace vortane
