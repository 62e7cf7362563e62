// Every fixture through the program's load path: a good picture loads with its
// known pixels, a damaged one either shows what it holds or fails with a
// reason, and a failure leaves the caller's picture alone.
#include <QDir>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/corpus/fixture_table.h"
#include "toolkit/picture_io.h"

namespace vortane {
namespace {

bool Near(QRgb actual, QRgb expected, int tolerance)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

TEST(Corpus, EveryFixtureFileIsInTheTable)
{
    QSet<QString> listed;
    for (const Fixture& fixture : Fixtures())
        listed.insert(QString::fromUtf8(fixture.name));
    const QStringList files = QDir(QStringLiteral(VORTANE_CORPUS_DIR)).entryList(QDir::Files);
    for (const QString& file : files)
        EXPECT_TRUE(listed.contains(file)) << file.toStdString();
    EXPECT_EQ(files.size(), listed.size());
}

TEST(Corpus, EachFixtureLoadsWithItsPixelsOrFailsWithAReason)
{
    const QImage before(5, 4, QImage::Format_RGB32);
    for (const Fixture& fixture : Fixtures()) {
        SCOPED_TRACE(fixture.name);
        QImage picture = before;
        QString error;
        const bool loaded = LoadPicture(FixturePath(fixture.name), kSurfaceSize, picture, error);
        ASSERT_EQ(loaded, fixture.opens) << error.toStdString();
        if (!loaded) {
            EXPECT_FALSE(error.trimmed().isEmpty());
            EXPECT_EQ(picture, before);
            continue;
        }
        EXPECT_EQ(picture.size(), fixture.size);
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
        for (const CornerColour& pixel : fixture.pixels) {
            const QRgb actual = rgb.pixel(pixel.at);
            EXPECT_TRUE(Near(actual, pixel.colour, fixture.tolerance))
                << "at (" << pixel.at.x() << ", " << pixel.at.y() << "): " << std::hex << actual << " for "
                << pixel.colour;
        }
    }
}

// The reader leaves rows that a cut file never reaches untouched; they used to
// show whatever the freed memory beneath them last held.
TEST(Corpus, TruncatedBmpShowsMissingRowsBlackNotLeftoverMemory)
{
    for (int round = 0; round < 4; ++round) {
        {
            // Leaves freed memory of the picture's size full of a bright colour.
            QImage junk(40, 30, QImage::Format_RGB32);
            junk.fill(0xffabcdefu);
        }
        QImage picture;
        QString error;
        ASSERT_TRUE(LoadPicture(FixturePath("bmp_truncated.bmp"), kSurfaceSize, picture, error));
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < rgb.width(); ++x)
                ASSERT_EQ(rgb.pixel(x, y), 0xff000000u) << "at (" << x << ", " << y << ")";
    }
}

// A progressive JPEG, or one whose scans each hold only some colours, is
// decoded whole whatever part is asked for: a few hundred bytes claiming
// 65000 x 65000 used to take gigabytes and half a minute, and those that got
// past the old header scan ran the decoder out of memory.
TEST(Corpus, HugeJpegThatDecodesOnlyWholeIsRefusedNotReadIntoGigabytes)
{
    int refused = 0;
    for (const Fixture& fixture : Fixtures()) {
        const QString name = QString::fromUtf8(fixture.name);
        if (fixture.opens || !name.startsWith(QStringLiteral("jpeg_")) ||
            !(name.contains(QStringLiteral("huge_claim")) || name.contains(QStringLiteral("fuzz_oom"))))
            continue;
        SCOPED_TRACE(fixture.name);
        ++refused;
        const QString height = name == QStringLiteral("jpeg_fuzz_oom_282dad70.jpg") ? QStringLiteral("65002")
                                                                                   : QStringLiteral("65000");
        QImage picture;
        QString error;
        EXPECT_FALSE(LoadPicture(FixturePath(fixture.name), kSurfaceSize, picture, error));
        EXPECT_EQ(error.toStdString(),
                  QStringLiteral("The picture is too large to open: 65000 x %1 pixels").arg(height).toStdString());
    }
    EXPECT_EQ(refused, 18);
}

}  // namespace
}  // namespace vortane
