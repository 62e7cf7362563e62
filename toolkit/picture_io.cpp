#include "toolkit/picture_io.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QRect>

#include <algorithm>
#include <limits>

#include <unistd.h>

#include "toolkit/center_form.h"
#include "toolkit/jpeg_header.h"
#include "toolkit/regular_file.h"

namespace vortane {

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// The bytes of an image of `size` and `format` as QImage keeps it, each row
// padded to 32 bits; a format not yet known counts as 32 bits a pixel.
qint64 ImageBytes(const QSize& size, QImage::Format format)
{
    const qint64 depth = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    return (size.width() * depth + 31) / 32 * 4 * size.height();
}

// Qt's reader refuses any image past its own process-wide allocation limit,
// which it counts as at least 4 bytes a pixel whatever the format. For one
// read it is set so that it refuses nothing the budget admits, and put back
// afterwards.
class ReaderLimit {
public:
    explicit ReaderLimit(qint64 bytes) : previous_(QImageReader::allocationLimit())
    {
        const qint64 megabytes = (bytes + kMiB - 1) / kMiB;
        QImageReader::setAllocationLimit(int(std::clamp<qint64>(megabytes, 1, std::numeric_limits<int>::max())));
    }
    ~ReaderLimit() { QImageReader::setAllocationLimit(previous_); }
    ReaderLimit(const ReaderLimit&) = delete;
    ReaderLimit& operator=(const ReaderLimit&) = delete;

private:
    int previous_;
};

}  // namespace

qint64 PictureMemoryBudget()
{
    static const qint64 budget = [] {
        const qint64 cap = 1024 * kMiB;
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGE_SIZE);
        if (pages <= 0 || pageSize <= 0)
            return cap;
        return std::min(cap, qint64(pages) * pageSize / 4);
    }();
    return budget;
}

bool LoadPicture(const QString& fileName, const QSize& surfaceSize, QImage& picture, QString& error, qint64 budget)
{
    if (fileName.isEmpty()) {
        picture = QImage();
        return true;
    }
    const BusyPointer busy;
    QFile source;
    if (!OpenRegularFile(fileName, source, error))
        return false;
    QImageReader reader(&source);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    const QRect shown = QRect(QPoint(0, 0), surfaceSize);
    if (size.isValid() && reader.supportsOption(QImageIOHandler::ClipRect))
        reader.setClipRect(QRect(QPoint(0, 0), size).intersected(shown));
    const QSize readSize = reader.clipRect().isValid() ? reader.clipRect().size() : size;
    const QImage::Format format = reader.imageFormat();
    // Reading only the shown part lets a photo too large to decode whole come
    // in, but the decoder still holds the whole image where it has no clip (a
    // BMP), and a JPEG that is not stored row by row is decoded whole all the
    // same, into coefficients for every block. What it will hold is weighed
    // against the budget before anything is decoded, so a few hundred bytes
    // claiming 65000 x 65000 are refused at once.
    qint64 limit = budget;
    if (size.isValid()) {
        qint64 need = ImageBytes(readSize, format);
        if (reader.format() == "jpeg") {
            qint64 coefficients = 0;
            // The headers are read again from the start of the file already
            // open; the reader then carries on from where it stopped.
            const qint64 readerAt = source.pos();
            if (!source.seek(0)) {
                error = source.errorString();
                return false;
            }
            const bool told = JpegWholePictureBytes(source, coefficients, error);
            if (!source.seek(readerAt)) {
                error = source.errorString();
                return false;
            }
            if (!told)
                return false;
            need += coefficients;
        }
        if (need > budget) {
            error = QStringLiteral("The picture is too large to open: %1 x %2 pixels")
                        .arg(size.width())
                        .arg(size.height());
            return false;
        }
        limit = std::max({budget, need, qint64(readSize.width()) * readSize.height() * 4});
    }
    const ReaderLimit readerLimit(limit);
    // A damaged file can end before its last row, and the BMP reader leaves the
    // rows it never reached as the memory held them. Handed a black picture of
    // the size and format it will read, the reader fills that one instead, so
    // what is missing shows black, and holds no second copy of the picture.
    QImage image;
    if (readSize.isValid() && format != QImage::Format_Invalid) {
        image = QImage(readSize, format);
        image.fill(0);
    }
    if (!reader.read(&image)) {
        error = reader.errorString();
        return false;
    }
    // Formats read whole are cut down here, so only what the surface shows is kept.
    if (image.width() > surfaceSize.width() || image.height() > surfaceSize.height())
        image = image.copy(QRect(QPoint(0, 0), image.size()).intersected(shown));
    picture = image;
    return true;
}

bool SavePicture(const QImage& picture, const QString& fileName, QString& error)
{
    const BusyPointer busy;
    // Made whole in memory first, so that a failing disk is told apart from a
    // picture that cannot be written, and its reason is the system's own.
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(picture)) {
        error = writer.errorString();
        return false;
    }
    return ReplaceRegularFile(fileName, bitmap, error);
}

}  // namespace vortane
