#include "toolkit/picture_io.h"

#include <QImageReader>
#include <QImageWriter>
#include <QRect>
#include <QSaveFile>

namespace vortane {

bool LoadPicture(const QString& fileName, const QSize& surfaceSize, QImage& picture, QString& error)
{
    if (fileName.isEmpty()) {
        picture = QImage();
        return true;
    }
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    const QRect shown = QRect(QPoint(0, 0), surfaceSize);
    if (size.isValid() && reader.supportsOption(QImageIOHandler::ClipRect))
        reader.setClipRect(QRect(QPoint(0, 0), size).intersected(shown));
    QImage image;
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
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, "bmp");
    if (!writer.write(picture)) {
        error = writer.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace vortane
