#include "toolkit/picture_io.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

#include <unistd.h>

namespace vortane {
namespace {

const QSize kSurface(997, 725);

QImage Pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) & 0xff, (y * 5) & 0xff, (x + y) & 0xff));
    return image;
}

QByteArray Encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small JPEG whose frame header claims `width` x `height`: a huge photo's
// header with next to no data behind it, so only a clipped read can succeed.
QByteArray JpegClaiming(int width, int height)
{
    QByteArray bytes = Encode(Pattern(16, 16), "JPG");
    const qsizetype sof = bytes.indexOf(QByteArray("\xff\xc0", 2));
    if (sof < 0)
        return {};
    qToBigEndian<quint16>(quint16(height), bytes.data() + sof + 5);
    qToBigEndian<quint16>(quint16(width), bytes.data() + sof + 7);
    return bytes;
}

// A BMP header for a 24-bit picture of `width` x `height` with no pixel data.
QByteArray BmpHeaderClaiming(qint32 width, qint32 height)
{
    QByteArray bytes(54, '\0');
    char* p = bytes.data();
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(54, p + 2);
    qToLittleEndian<quint32>(54, p + 10);
    qToLittleEndian<quint32>(40, p + 14);
    qToLittleEndian<qint32>(width, p + 18);
    qToLittleEndian<qint32>(height, p + 22);
    qToLittleEndian<quint16>(1, p + 26);
    qToLittleEndian<quint16>(24, p + 28);
    return bytes;
}

class PictureIo : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir_;
};

TEST_F(PictureIo, EmptyNameGivesTheNullPicture)
{
    QImage picture = Pattern(2, 2);
    QString error;
    EXPECT_TRUE(LoadPicture(QString(), kSurface, picture, error));
    EXPECT_TRUE(picture.isNull());
    EXPECT_TRUE(error.isEmpty());
}

TEST_F(PictureIo, FormatIsToldFromContentNotFromTheName)
{
    const QImage bmp = Pattern(30, 20);
    ASSERT_TRUE(WriteFile(Path("bitmap.jpg"), Encode(bmp, "BMP")));
    ASSERT_TRUE(WriteFile(Path("photo"), Encode(Pattern(30, 20), "JPG")));

    QImage picture;
    QString error;
    ASSERT_TRUE(LoadPicture(Path("bitmap.jpg"), kSurface, picture, error)) << error.toStdString();
    EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), bmp);
    ASSERT_TRUE(LoadPicture(Path("photo"), kSurface, picture, error)) << error.toStdString();
    EXPECT_EQ(picture.size(), QSize(30, 20));
}

TEST_F(PictureIo, PictureLargerThanTheSurfaceKeepsOnlyItsTopLeftPart)
{
    const QImage big = Pattern(1200, 800);
    for (const char* format : {"BMP", "JPG"}) {
        ASSERT_TRUE(WriteFile(Path("big"), Encode(big, format)));
        QImage picture;
        QString error;
        ASSERT_TRUE(LoadPicture(Path("big"), kSurface, picture, error)) << format << error.toStdString();
        EXPECT_EQ(picture.size(), kSurface) << format;
        if (std::strcmp(format, "BMP") == 0) {
            EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), big.copy(QRect(QPoint(0, 0), kSurface)));
        }
    }
}

TEST_F(PictureIo, HugeJpegReadsOnlyTheShownPart)
{
    const QByteArray huge = JpegClaiming(10000, 10000);
    ASSERT_FALSE(huge.isEmpty());
    ASSERT_TRUE(WriteFile(Path("huge.jpg"), huge));
    ASSERT_TRUE(QImageReader(Path("huge.jpg")).read().isNull()) << "a whole decode must be refused";

    QImage picture;
    QString error;
    ASSERT_TRUE(LoadPicture(Path("huge.jpg"), kSurface, picture, error)) << error.toStdString();
    EXPECT_EQ(picture.size(), kSurface);
}

TEST_F(PictureIo, UnreadableFilesFailWithAReasonAndLeaveThePictureAlone)
{
    const QByteArray jpeg = Encode(Pattern(64, 64), "JPG");
    ASSERT_TRUE(WriteFile(Path("cut.jpg"), jpeg.left(100)));
    ASSERT_TRUE(WriteFile(Path("notes.jpg"), "these are not the pixels you are looking for\n"));
    ASSERT_TRUE(WriteFile(Path("empty.bmp"), QByteArray()));
    ASSERT_TRUE(WriteFile(Path("huge.bmp"), BmpHeaderClaiming(30000, 30000)));

    for (const char* name : {"cut.jpg", "notes.jpg", "empty.bmp", "huge.bmp", "missing.bmp"}) {
        QImage picture = Pattern(3, 3);
        QString error;
        EXPECT_FALSE(LoadPicture(Path(name), kSurface, picture, error)) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
        EXPECT_EQ(picture, Pattern(3, 3)) << name;
    }
}

// A photo cut off inside its pixel data still has a whole frame header; the
// loader shows the rows it has, as picture viewers do.
TEST_F(PictureIo, JpegCutInsideItsPixelDataShowsWhatIsThere)
{
    const QByteArray jpeg = Encode(Pattern(400, 300), "JPG");
    ASSERT_TRUE(WriteFile(Path("half.jpg"), jpeg.left(jpeg.size() / 2)));
    QImage picture;
    QString error;
    ASSERT_TRUE(LoadPicture(Path("half.jpg"), kSurface, picture, error)) << error.toStdString();
    EXPECT_EQ(picture.size(), QSize(400, 300));
}

TEST_F(PictureIo, SavesA24BitBmpUnderTheNameAsGiven)
{
    const QImage image = Pattern(997, 725);
    QString error;
    ASSERT_TRUE(SavePicture(image, Path("painted.jpg"), error)) << error.toStdString();
    ASSERT_TRUE(SavePicture(image, Path("noextension"), error)) << error.toStdString();

    for (const char* name : {"painted.jpg", "noextension"}) {
        const QByteArray bytes = ReadFile(Path(name));
        ASSERT_GE(bytes.size(), 54) << name;
        EXPECT_EQ(bytes.left(2), "BM") << name;
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 24) << name;
        QImageReader reader(Path(name));
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.read().convertToFormat(QImage::Format_RGB32), image) << name;
    }
}

TEST_F(PictureIo, FailedWriteLeavesTheOldFileWhole)
{
    ASSERT_TRUE(WriteFile(Path("old.bmp"), "old contents"));
    QString error;
    EXPECT_FALSE(SavePicture(QImage(), Path("old.bmp"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadFile(Path("old.bmp")), "old contents");
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"old.bmp"});
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A name of 249 to 255 bytes could never be saved over: the temporary file's
// name, the target's plus a suffix, was longer than the file system allows.
TEST_F(PictureIo, SaveOverANameOf249To255BytesReplacesItWhole)
{
    for (int length : {249, 252, 255}) {
        const QString name = QString(length - 4, QLatin1Char('n')) + ".bmp";
        ASSERT_TRUE(WriteFile(dir_.filePath(name), "old contents")) << length;
        QString error;
        EXPECT_TRUE(SavePicture(Pattern(64, 48), dir_.filePath(name), error)) << length << error.toStdString();
        QImageReader reader(dir_.filePath(name));
        EXPECT_EQ(reader.read().convertToFormat(QImage::Format_RGB32), Pattern(64, 48)) << length;
        EXPECT_EQ(Entries(dir_.path()), QStringList{name}) << length;
        QFile::remove(dir_.filePath(name));
    }
}

TEST_F(PictureIo, SaveThroughALinkReplacesItsTargetAndKeepsTheLinkAndPermissions)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir("pictures"));
    ASSERT_TRUE(WriteFile(Path("pictures/target.bmp"), "old contents"));
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(Path("pictures/target.bmp"), permissions));
    ASSERT_TRUE(QFile::link("pictures/target.bmp", Path("link.bmp")));

    QString error;
    ASSERT_TRUE(SavePicture(Pattern(20, 10), Path("link.bmp"), error)) << error.toStdString();
    EXPECT_EQ(QFileInfo(Path("link.bmp")).symLinkTarget(), Path("pictures/target.bmp"));
    QImageReader reader(Path("pictures/target.bmp"));
    EXPECT_EQ(reader.read().convertToFormat(QImage::Format_RGB32), Pattern(20, 10));
    // The owner, group and others bits only, not those of whoever runs the test.
    EXPECT_EQ(QFile::permissions(Path("pictures/target.bmp")) & QFileDevice::Permissions(0x7077), permissions);
    EXPECT_EQ(Entries(dir_.path()), (QStringList{"link.bmp", "pictures"}));
    EXPECT_EQ(Entries(Path("pictures")), QStringList{"target.bmp"});
}

TEST_F(PictureIo, WriteProtectedFileIsNotReplaced)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "a write-protected file does not stop the superuser";
    ASSERT_TRUE(WriteFile(Path("locked.bmp"), "old contents"));
    ASSERT_TRUE(QFile::setPermissions(Path("locked.bmp"), QFile::ReadOwner));
    QString error;
    EXPECT_FALSE(SavePicture(Pattern(4, 4), Path("locked.bmp"), error));
    EXPECT_EQ(error, "Permission denied");
    EXPECT_EQ(ReadFile(Path("locked.bmp")), "old contents");
    EXPECT_EQ(Entries(dir_.path()), QStringList{"locked.bmp"});
}

TEST_F(PictureIo, WriteIntoAFolderThatCannotExistFails)
{
    ASSERT_TRUE(WriteFile(Path("plain"), "a file, not a folder"));
    for (const char* name : {"plain/out.bmp", "no-such-folder/out.bmp"}) {
        QString error;
        EXPECT_FALSE(SavePicture(Pattern(4, 4), Path(name), error)) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
    }
    EXPECT_EQ(ReadFile(Path("plain")), "a file, not a folder");
}

}  // namespace
}  // namespace vortane
