#include "toolkit/picture_io.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QRect>

#include "toolkit/jpeg_layout.h"
#include "toolkit/regular_file.h"

namespace vortane {

bool LoadPicture(const QString& fileName, const QSize& surfaceSize, QImage& picture, QString& error)
{
    if (fileName.isEmpty()) {
        picture = QImage();
        return true;
    }
    QFile source;
    if (!OpenRegularFile(fileName, source, error))
        return false;
    QImageReader reader(&source);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    const QRect shown = QRect(QPoint(0, 0), surfaceSize);
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    // Reading only the shown part lets a photo too large to decode whole come
    // in, but a JPEG that is not stored row by row is decoded whole all the
    // same: a few hundred bytes claiming 65000 x 65000 would take gigabytes.
    // Such a one gets the same refusal as any picture past the reader's limit.
    if (size.isValid() && limit > 0 && qint64(size.width()) * size.height() * 4 > limit &&
        reader.format() == "jpeg") {
        QFile file(fileName);
        if (file.open(QIODevice::ReadOnly) && JpegNeedsWholePicture(file)) {
            error = QStringLiteral("The picture is too large to read: %1 x %2 pixels, not stored row by row")
                        .arg(size.width())
                        .arg(size.height());
            return false;
        }
    }
    if (size.isValid() && reader.supportsOption(QImageIOHandler::ClipRect))
        reader.setClipRect(QRect(QPoint(0, 0), size).intersected(shown));
    // A damaged file can end before its last row, and the BMP reader leaves the
    // rows it never reached as the memory held them. Handed a black picture of
    // the size and format it will read, the reader fills that one instead, so
    // what is missing shows black. Sizes past the reader's own limit are left
    // for it to refuse.
    QImage image;
    const QSize readSize = reader.clipRect().isValid() ? reader.clipRect().size() : size;
    if (readSize.isValid() && reader.imageFormat() != QImage::Format_Invalid &&
        qint64(readSize.width()) * readSize.height() * 4 <= limit) {
        image = QImage(readSize, reader.imageFormat());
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
