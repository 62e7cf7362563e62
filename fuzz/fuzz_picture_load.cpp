// Arbitrary bytes as a picture file, through the program's load path for the
// main window's surface: a load either fails with a reason or gives a picture
// that fits the surface, and never touches memory it should not.
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "toolkit/picture_io.h"

namespace {

const QSize kSurfaceSize(997, 725);
// A budget far below the program's keeps every run quick (an input that
// claims a large picture is weighed and refused, not decoded into a gigabyte),
// while the same weighing decides. Whatever it lets through and the decoder
// then takes far more memory for trips the fuzzer's allocation limit.
constexpr qint64 kBudget = 64 * 1024 * 1024;
QTemporaryDir* folder = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Decoder warnings on every damaged input would drown the fuzzer's output,
    // and Qt's own warnings on bad palettes come uncategorised.
    qputenv("QT_LOGGING_RULES", "qt.gui.imageio*=false");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    new QGuiApplication(*argc, *argv);
    folder = new QTemporaryDir();
    return folder->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = folder->filePath(QStringLiteral("input"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    QImage picture;
    QString error;
    if (!vortane::LoadPicture(path, kSurfaceSize, picture, error, kBudget)) {
        if (error.isEmpty() || !picture.isNull()) {
            std::fprintf(stderr, "failed load with no reason or with a picture\n");
            std::abort();
        }
        return 0;
    }
    if (picture.isNull() || picture.width() > kSurfaceSize.width() || picture.height() > kSurfaceSize.height()) {
        std::fprintf(stderr, "loaded picture %dx%d does not fit the surface\n", picture.width(), picture.height());
        std::abort();
    }
    // Every pixel read once, as putting it on the surface does.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    volatile std::uint32_t sum = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            sum = sum + line[x];
    }
    return 0;
}
