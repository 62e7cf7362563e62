// The real main window with its dialogs answered by scripts, a temporary
// folder for picture files, and helpers to paint strokes and read files back.
#pragma once

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "app/main_window.h"
#include "app/picture_box.h"
#include "scripted_dialogs.h"

namespace vortane {

inline const QSize kDrawingArea(997, 725);

inline const QStringList kOpenFilters = {
    "Images (*.JPG,*.JPEG,*.BMP) (*.JPG *.JPEG *.BMP)",
    "JPEGs (*.JPG,*.JPEG) (*.JPG *.JPEG)",
    "Bitmaps (*.BMP) (*.BMP)",
};
inline const QStringList kSaveFilters = {"Bitmaps (*.BMP) (*.BMP)"};

inline QImage Pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 3) & 0xff, (y * 7) & 0xff, 128));
    return image;
}

// `picture` on a black drawing area from the top-left corner, cut off at the edges.
inline QImage OnBlack(const QImage& picture)
{
    QImage surface(kDrawingArea, QImage::Format_RGB32);
    surface.fill(Qt::black);
    for (int y = 0; y < std::min(picture.height(), kDrawingArea.height()); ++y)
        for (int x = 0; x < std::min(picture.width(), kDrawingArea.width()); ++x)
            surface.setPixel(x, y, picture.pixel(x, y));
    return surface;
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Makes a named pipe (FIFO) at `path`.
inline bool MakeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

// Leaves a Unix domain socket's file at `path`.
inline bool MakeSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), name.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

// The kind of what is at `path`, links followed (S_IFREG, S_IFIFO...), or 0.
inline mode_t FileKind(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// A file read as a picture whatever its name, in the surface's pixel format.
inline QImage ReadPicture(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

class FileCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        form.setMessageBox(&messageBox);
        form.setFileDialog(&fileDialog);
        form.setEndProgram([this] { ++programEnds; });
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // Saves `picture` as a BMP file in the temporary folder and returns its path.
    QString BitmapFile(const QString& name, const QImage& picture)
    {
        const QString path = Path(name);
        EXPECT_TRUE(picture.save(path, "BMP"));
        return path;
    }

    // Opens `path` through the Open dialog.
    void OpenFile(const QString& path)
    {
        fileDialog.answers.push_back(path);
        form.OpenSubMenu->trigger();
    }

    // A mouse drag on the drawing area, from one point to another.
    void Stroke(QPoint from, QPoint to)
    {
        const QPoint corner = form.Picture1->contentsRect().topLeft();
        QTest::mousePress(form.Picture1, Qt::LeftButton, Qt::NoModifier, corner + from);
        QTest::mouseRelease(form.Picture1, Qt::LeftButton, Qt::NoModifier, corner + to);
    }

    // A release with no press before it: paints again while MousePressed is set.
    void ReleaseOnly(QPoint at)
    {
        const QPoint corner = form.Picture1->contentsRect().topLeft();
        QTest::mouseRelease(form.Picture1, Qt::LeftButton, Qt::NoModifier, corner + at);
    }

    // Writes the picture to `path`: through Save As, its dialog answered with
    // the path, or through Save with the path as the current name.
    void SaveTo(const QString& path, bool throughSaveAs)
    {
        if (throughSaveAs) {
            fileDialog.answers.push_back(path);
            form.SaveAsSubMenu->trigger();
        } else {
            form.CMDialog1->FileName = path;
            form.SaveSubMenu->trigger();
        }
    }

    QString FileName() const { return form.CMDialog1->FileName; }
    QImage Surface() const { return form.Picture1->Image(); }

    QTemporaryDir dir;
    EffectState state;
    ScriptedMessageBox messageBox;
    ScriptedFileDialog fileDialog;
    int programEnds = 0;
    MainForm form{state};
};

}  // namespace vortane
