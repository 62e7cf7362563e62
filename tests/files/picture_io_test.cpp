/*
 * Checks LoadPicture and SavePicture on real files in a temporary folder that each test gets for
 * itself. The helpers make pictures whose colours follow from the pixel's position, so a part cut
 * out of a large picture can be compared exactly without keeping the whole; others write BMP and
 * JPEG headers by hand to claim sizes that the data does not back up. The loading tests cover
 * telling the format, clipping to the surface, the memory budget and the busy pointer. The saving
 * tests cover the format written, and that a save either replaces the target whole or leaves the
 * old file without stray files beside it.
 */
#include "toolkit/picture_io.h"

#include <QBuffer>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <unistd.h>

namespace vortane {
namespace {

// The size passed to LoadPicture throughout; of a larger picture only the top left part of this
// size is expected back.
const QSize kSurface(997, 725);

QRgb PatternColour(int x, int y)
{
    // Each channel wraps at 256, so (40, 60) gives red 280 - 256 = 24, green 300 - 256 = 44 and
    // blue 100. Neighbouring pixels differ, which makes a read that is off by a row or column show
    // up. The pattern repeats every 256 pixels in both directions.
    return qRgb((x * 7) & 0xff, (y * 5) & 0xff, (x + y) & 0xff);
}

QImage Pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // An RGB32 row is an array of 32-bit QRgb values, so the colours can be stored directly.
        // qRgb sets the top byte to 0xff, as this format expects.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = PatternColour(x, y);
    }
    return image;
}

QByteArray Encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format has to be named because a buffer has no file suffix to tell it from.
    image.save(&buffer, format);
    return bytes;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Comparing the count makes a short write a failure as well.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty one, so callers compare
    // with contents known not to be empty or check the length first.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray EncodeProgressiveJpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // QImageWriter is used because QImage::save has no switch for progressive output.
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return bytes;
}

// The colours of the 8-bit BMPs' palette.
QRgb PaletteColour(int index)
{
    // For an index from 0 to 255; index 100 gives red 100, green 155 and blue 300 - 256 = 44. Red
    // alone already differs for every index, so a wrong palette entry is noticed.
    return qRgb(index, 255 - index, (index * 3) & 0xff);
}

// The colour at (x, y) of a BMP written by WriteLargeBmp.
QRgb LargeBmpColour(int bits, int x, int y)
{
    // Must stay in step with the pixels WriteLargeBmp stores. At 8 bits, (10, 20) holds index 70 +
    // 100 = 170, which the palette turns into red 170, green 85 and blue 254.
    return bits == 8 ? PaletteColour((x * 7 + y * 5) & 0xff) : PatternColour(x, y);
}

// Writes a genuine uncompressed BMP of `width` x `height` at 8 or 24 bits a
// pixel, a row at a time, so that no picture of that size is ever held here.
bool WriteLargeBmp(const QString& path, int width, int height, int bits)
{
    // BMP rows are padded to a multiple of 4 bytes. A row of 10 pixels at 24 bits has 30 bytes:
    // (30 + 3) / 4 gives 8 in whole numbers, times 4 is 32.
    const qint64 rowBytes = (qint64(width) * bits / 8 + 3) / 4 * 4;
    const qint64 paletteBytes = bits == 8 ? 256 * 4 : 0;
    // The pixels follow the 14-byte file header, the 40-byte info header and the palette: at byte
    // 1078 for 8 bits and at byte 54 for 24 bits.
    const qint64 offset = 54 + paletteBytes;
    // Filled with zeros because the fields not set below rely on it: compression 0 means
    // uncompressed, and a colour count of 0 means the full 256 entries at 8 bits.
    QByteArray header(int(offset), '\0');
    char* p = header.data();
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(quint32(offset + rowBytes * height), p + 2);
    qToLittleEndian<quint32>(quint32(offset), p + 10);
    qToLittleEndian<quint32>(40, p + 14);
    qToLittleEndian<qint32>(width, p + 18);
    // A positive height declares that the rows are stored from the bottom up, which the order of
    // the writing loop below has to match.
    qToLittleEndian<qint32>(height, p + 22);
    qToLittleEndian<quint16>(1, p + 26);
    qToLittleEndian<quint16>(quint16(bits), p + 28);
    qToLittleEndian<quint32>(quint32(rowBytes * height), p + 34);
    for (int i = 0; i < paletteBytes / 4; ++i) {
        const QRgb colour = PaletteColour(i);
        // Palette entries are stored as blue, green, red and a fourth byte that stays zero. At 24
        // bits the palette is empty and this loop does not run.
        p[54 + 4 * i] = char(qBlue(colour));
        p[55 + 4 * i] = char(qGreen(colour));
        p[56 + 4 * i] = char(qRed(colour));
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size())
        return false;
    // One buffer serves for all rows. The pixel loop does not touch the padding at its end, which
    // therefore stays zero.
    QByteArray row(int(rowBytes), '\0');
    for (int y = height - 1; y >= 0; --y) {  // bottom row first
        auto* bytes = reinterpret_cast<uchar*>(row.data());
        for (int x = 0; x < width; ++x) {
            if (bits == 8) {
                bytes[x] = uchar((x * 7 + y * 5) & 0xff);
            } else {
                const QRgb colour = PatternColour(x, y);
                bytes[3 * x] = uchar(qBlue(colour));
                bytes[3 * x + 1] = uchar(qGreen(colour));
                bytes[3 * x + 2] = uchar(qRed(colour));
            }
        }
        if (file.write(row) != row.size())
            return false;
    }
    return true;
}

// A small JPEG whose frame header claims `width` x `height`: a huge photo's
// header with next to no data behind it, so only a clipped read can succeed.
QByteArray JpegClaiming(int width, int height)
{
    QByteArray bytes = Encode(Pattern(16, 16), "JPG");
    // Looks for the marker of a baseline frame header. After its two bytes come a two-byte length
    // and a one-byte precision, which puts the height at offset 5 and the width at offset 7, both
    // big-endian. Without the marker the result is empty, so a caller can tell that nothing was
    // patched.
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
    // File size and pixel offset are both 54, the length of the headers, so the file ends just
    // where the pixels should begin.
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
    // A fatal failure in SetUp keeps the test body from running, so no test works without its
    // folder.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    // Deletes the folder with its contents when the test object is destroyed, so files need no
    // clean-up unless a test reuses a name or counts the entries.
    QTemporaryDir dir_;
};

TEST_F(PictureIo, EmptyNameGivesTheNullPicture)
{
    // Starts out as a real picture, so that a null one afterwards must come from LoadPicture.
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
    // BMP loses nothing and can be compared pixel by pixel; for the JPEG below only the size is
    // certain.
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
        // The JPEG's pixels are not compared, since its compression changes the colours.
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
    // Read whole, the claimed size needs 10000 x 10000 x 4 = 400,000,000 bytes, well above Qt's
    // limit. This check proves that the success below comes from reading just a part.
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
        // A small known picture; it must come back unchanged from a failed load, which shows that
        // the result is written only on success.
        QImage picture = Pattern(3, 3);
        QString error;
        EXPECT_FALSE(LoadPicture(Path(name), kSurface, picture, error)) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
        EXPECT_EQ(picture, Pattern(3, 3)) << name;
    }
}

// Qt's reader refuses anything past its own limit of 128 MB (counted as 4
// bytes a pixel, whatever the format), and the BMP reader has no clip, so
// these used to fail with "Unable to read image data".
TEST_F(PictureIo, LargeBmpOpensWithinTheBudgetShowingItsTopLeftExactly)
{
    struct Case {
        int width, height, bits;
    };
    // Counted at 4 bytes a pixel, all three exceed Qt's 134,217,728 bytes: 139,197,440, then
    // 144,000,000, then 403,200,000. At its real 1 byte a pixel the last one takes only
    // 100,800,000.
    const Case cases[] = {
        {4960, 7016, 24},  // an A4 page scanned at 600 dpi
        {6000, 6000, 8},
        {12000, 8400, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " at " << c.bits << " bits");
        const QString path = Path("large.bmp");
        ASSERT_TRUE(WriteLargeBmp(path, c.width, c.height, c.bits));
        QImage picture;
        QString error;
        ASSERT_TRUE(LoadPicture(path, kSurface, picture, error)) << error.toStdString();
        // Removed before the next assertion, which could leave the test; these files are up to
        // about 100 MB each.
        QFile::remove(path);
        ASSERT_EQ(picture.size(), kSurface);
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
        // ASSERT stops at the first wrong pixel; EXPECT could report up to 997 x 725 = 722,825 of
        // them.
        for (int y = 0; y < kSurface.height(); ++y)
            for (int x = 0; x < kSurface.width(); ++x)
                ASSERT_EQ(rgb.pixel(x, y), LargeBmpColour(c.bits, x, y)) << "at (" << x << ", " << y << ")";
    }
}

// A progressive JPEG is decoded whole, so an 8000 x 6000 one (a common
// camera size) used to be refused as not stored row by row, although it
// needs some 140 MB and decodes in a fraction of a second.
TEST_F(PictureIo, ProgressiveJpegOfCameraSizeOpensShowingItsTopLeftExactly)
{
    const QString path = Path("camera.jpg");
    ASSERT_TRUE(WriteFile(path, EncodeProgressiveJpeg(Pattern(8000, 6000))));
    QImage picture;
    QString error;
    ASSERT_TRUE(LoadPicture(path, kSurface, picture, error)) << error.toStdString();

    const int limit = QImageReader::allocationLimit();
    // Zero switches the limit off so that the reference picture can be decoded whole. The setting
    // holds for the whole process, so it is put back before an assertion can leave the test.
    QImageReader::setAllocationLimit(0);
    const QImage whole = QImageReader(path).read();
    QImageReader::setAllocationLimit(limit);
    ASSERT_EQ(whole.size(), QSize(8000, 6000));
    // Compared with a whole decode instead of the pattern, because JPEG compression has already
    // altered the colours.
    EXPECT_TRUE(picture.convertToFormat(QImage::Format_RGB32) ==
                whole.convertToFormat(QImage::Format_RGB32).copy(QRect(QPoint(0, 0), kSurface)));
}

// What each picture needs, in bytes: the image the decoder gives (rows padded
// to 32 bits; a clipped JPEG gives only the surface's part) and, for a JPEG
// decoded whole, its coefficients: 128 bytes a block of 8 x 8, over every
// component at its own sampling. A budget of exactly that opens the picture;
// a byte less refuses it, naming its size.
TEST_F(PictureIo, TheBudgetDecidesWhatOpens)
{
    QImage indexed(2000, 1500, QImage::Format_Indexed8);
    indexed.setColorCount(256);
    for (int i = 0; i < 256; ++i)
        indexed.setColor(i, PaletteColour(i));
    for (int y = 0; y < indexed.height(); ++y)
        for (int x = 0; x < indexed.width(); ++x)
            indexed.scanLine(y)[x] = uchar((x * 7 + y * 5) & 0xff);
    // A row of 2000 one-bit pixels takes 250 bytes, padded to 252, which is where the 252 in the
    // table below comes from.
    const QImage mono = Pattern(2000, 1500).convertToFormat(QImage::Format_Mono);
    const QImage grey = Pattern(2000, 1500).convertToFormat(QImage::Format_Grayscale8);
    // The surface's part at 4 bytes a pixel: 997 x 4 x 725 = 2,891,300 bytes.
    const qint64 shownRgb = 997 * 4 * 725;

    struct Case {
        const char* what;
        QByteArray file;
        QSize size;
        qint64 need;
    };
    // For the colour progressive JPEG, full-size brightness has 250 x 188 = 47,000 blocks, as 1500
    // / 8 is rounded up. The two colour components at 1000 x 750 have 125 x 94 = 11,750 each. That
    // is 70,500 blocks of 128 bytes, or 9,024,000, plus 2,891,300 for the shown part: 11,915,300.
    // The grey one has a single component, and its shown rows of 997 bytes are padded to 1000.
    const Case cases[] = {
        {"24-bit BMP, read as 4 bytes a pixel", Encode(Pattern(2000, 1500), "BMP"), {2000, 1500}, 2000 * 4 * 1500},
        {"8-bit BMP, read as 1 byte a pixel", Encode(indexed, "BMP"), {2000, 1500}, 2000 * 1500},
        {"1-bit BMP, read as 1 bit a pixel", Encode(mono, "BMP"), {2000, 1500}, 252 * 1500},
        {"progressive JPEG, colour at half size both ways", EncodeProgressiveJpeg(Pattern(2000, 1500)), {2000, 1500},
         (250 * 188 + 2 * 125 * 94) * 128 + shownRgb},
        {"progressive grey JPEG", EncodeProgressiveJpeg(grey), {2000, 1500}, 250 * 188 * 128 + 1000 * 725},
        {"baseline JPEG, read row by row", JpegClaiming(10000, 10000), {10000, 10000}, shownRgb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteFile(Path("picture"), c.file));
        QImage picture = Pattern(3, 3);
        QString error;
        // One byte short must refuse; with the exact need used further down, this pins the limit
        // from both sides.
        EXPECT_FALSE(LoadPicture(Path("picture"), kSurface, picture, error, c.need - 1));
        EXPECT_EQ(error.toStdString(), QStringLiteral("The picture is too large to open: %1 x %2 pixels")
                                           .arg(c.size.width())
                                           .arg(c.size.height())
                                           .toStdString());
        EXPECT_TRUE(picture == Pattern(3, 3));

        error.clear();
        ASSERT_TRUE(LoadPicture(Path("picture"), kSurface, picture, error, c.need)) << error.toStdString();
        EXPECT_EQ(picture.size(), kSurface);
    }
}

// Global because a Qt message handler is a plain function and has no argument through which a test
// could hand it a place for its results.
std::vector<bool> busyWhenWarned;

void NoteThePointer(QtMsgType, const QMessageLogContext&, const QString&)
{
    // Null when no override pointer is set, which counts as not busy.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    busyWhenWarned.push_back(cursor && cursor->shape() == Qt::WaitCursor);
}

// A photo cut inside its pixel data makes the decoder warn halfway through
// the read, which shows what the pointer is meanwhile.
TEST_F(PictureIo, BusyPointerShowsWhileAPictureIsReadAndIsPutBackOnEveryPath)
{
    const QByteArray jpeg = Encode(Pattern(400, 300), "JPG");
    ASSERT_TRUE(WriteFile(Path("half.jpg"), jpeg.left(jpeg.size() / 2)));
    ASSERT_TRUE(WriteFile(Path("whole.jpg"), jpeg));
    ASSERT_TRUE(WriteFile(Path("notes.bmp"), "not a picture"));
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);

    busyWhenWarned.clear();
    // Installed just around this one load and put back before the assertions, so that other
    // messages do not add entries.
    const QtMessageHandler previous = qInstallMessageHandler(NoteThePointer);
    QImage picture;
    QString error;
    const bool loaded = LoadPicture(Path("half.jpg"), kSurface, picture, error);
    qInstallMessageHandler(previous);
    ASSERT_TRUE(loaded) << error.toStdString();
    // Without a warning the comparison below would match two empty lists and prove nothing.
    ASSERT_FALSE(busyWhenWarned.empty());
    EXPECT_EQ(busyWhenWarned, std::vector<bool>(busyWhenWarned.size(), true));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // One load for each way out: a success, a refusal by the budget, since 1000 bytes cannot hold
    // 400 x 300 pixels, a file that is no picture, and a missing file. The results are ignored, as
    // only the pointer matters here.
    const struct {
        const char* name;
        qint64 budget;
    } loads[] = {{"whole.jpg", PictureMemoryBudget()}, {"whole.jpg", 1000}, {"notes.bmp", PictureMemoryBudget()},
                 {"missing.bmp", PictureMemoryBudget()}};
    for (const auto& load : loads) {
        LoadPicture(Path(load.name), kSurface, picture, error, load.budget);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << load.name << " " << load.budget;
    }
    EXPECT_TRUE(SavePicture(Pattern(4, 4), Path("saved.bmp"), error));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(SavePicture(Pattern(4, 4), Path("no-such-folder/saved.bmp"), error));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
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
    // The size comes from the frame header, so it is the full one although half of the bytes are
    // gone.
    EXPECT_EQ(picture.size(), QSize(400, 300));
}

TEST_F(PictureIo, SavesA24BitBmpUnderTheNameAsGiven)
{
    // A width of 997 also exercises row padding: 2991 bytes of pixels at 24 bits become 2992.
    const QImage image = Pattern(997, 725);
    QString error;
    ASSERT_TRUE(SavePicture(image, Path("painted.jpg"), error)) << error.toStdString();
    ASSERT_TRUE(SavePicture(image, Path("noextension"), error)) << error.toStdString();

    for (const char* name : {"painted.jpg", "noextension"}) {
        const QByteArray bytes = ReadFile(Path(name));
        // Guards the read at byte 28 below, where a BMP header keeps its bits a pixel.
        ASSERT_GE(bytes.size(), 54) << name;
        EXPECT_EQ(bytes.left(2), "BM") << name;
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 24) << name;
        QImageReader reader(Path(name));
        // Needed because painted.jpg holds BMP data in spite of its suffix.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.read().convertToFormat(QImage::Format_RGB32), image) << name;
    }
}

TEST_F(PictureIo, FailedWriteLeavesTheOldFileWhole)
{
    ASSERT_TRUE(WriteFile(Path("old.bmp"), "old contents"));
    QString error;
    // A null image has nothing to encode, which makes the save fail while the target itself could
    // be written.
    EXPECT_FALSE(SavePicture(QImage(), Path("old.bmp"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadFile(Path("old.bmp")), "old contents");
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"old.bmp"});
}

QStringList Entries(const QString& folder)
{
    // Lists hidden and system entries too, so a temporary file left behind under a dotted name is
    // caught as well.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A name of 249 to 255 bytes could never be saved over: the temporary file's
// name, the target's plus a suffix, was longer than the file system allows.
TEST_F(PictureIo, SaveOverANameOf249To255BytesReplacesItWhole)
{
    for (int length : {249, 252, 255}) {
        // The suffix takes 4 bytes and each n one, so the name is exactly `length` bytes long.
        // Common Linux file systems allow 255.
        const QString name = QString(length - 4, QLatin1Char('n')) + ".bmp";
        ASSERT_TRUE(WriteFile(dir_.filePath(name), "old contents")) << length;
        QString error;
        EXPECT_TRUE(SavePicture(Pattern(64, 48), dir_.filePath(name), error)) << length << error.toStdString();
        QImageReader reader(dir_.filePath(name));
        EXPECT_EQ(reader.read().convertToFormat(QImage::Format_RGB32), Pattern(64, 48)) << length;
        EXPECT_EQ(Entries(dir_.path()), QStringList{name}) << length;
        // Clears the folder, so that the next round again expects a single entry.
        QFile::remove(dir_.filePath(name));
    }
}

TEST_F(PictureIo, SaveThroughALinkReplacesItsTargetAndKeepsTheLinkAndPermissions)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir("pictures"));
    ASSERT_TRUE(WriteFile(Path("pictures/target.bmp"), "old contents"));
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(Path("pictures/target.bmp"), permissions));
    // The link's target is relative, so it has to be resolved from the folder the link is in and
    // not from the current directory.
    ASSERT_TRUE(QFile::link("pictures/target.bmp", Path("link.bmp")));

    QString error;
    ASSERT_TRUE(SavePicture(Pattern(20, 10), Path("link.bmp"), error)) << error.toStdString();
    EXPECT_EQ(QFileInfo(Path("link.bmp")).symLinkTarget(), Path("pictures/target.bmp"));
    QImageReader reader(Path("pictures/target.bmp"));
    EXPECT_EQ(reader.read().convertToFormat(QImage::Format_RGB32), Pattern(20, 10));
    // The owner, group and others bits only, not those of whoever runs the test.
    EXPECT_EQ(QFile::permissions(Path("pictures/target.bmp")) & QFileDevice::Permissions(0x7077), permissions);
    // Both folders are listed because a temporary file could be left beside the link or beside its
    // target.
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
    // The folder is writable, and replacing a file by renaming needs no more than that. The
    // refusal must therefore come from a check of the file's own permissions.
    EXPECT_FALSE(SavePicture(Pattern(4, 4), Path("locked.bmp"), error));
    EXPECT_EQ(error, "Permission denied");
    EXPECT_EQ(ReadFile(Path("locked.bmp")), "old contents");
    EXPECT_EQ(Entries(dir_.path()), QStringList{"locked.bmp"});
}

TEST_F(PictureIo, WriteIntoAFolderThatCannotExistFails)
{
    ASSERT_TRUE(WriteFile(Path("plain"), "a file, not a folder"));
    // The first path uses an ordinary file as a folder, the second a folder that is not there;
    // saving must not create it.
    for (const char* name : {"plain/out.bmp", "no-such-folder/out.bmp"}) {
        QString error;
        EXPECT_FALSE(SavePicture(Pattern(4, 4), Path(name), error)) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
    }
    EXPECT_EQ(ReadFile(Path("plain")), "a file, not a folder");
}

}  // namespace
}  // namespace vortane
