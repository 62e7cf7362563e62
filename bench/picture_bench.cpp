// Timings of the main window's picture work: opening large JPEG photos onto
// the surface (next to a full decode of the same files, with the peak memory
// of each), opening large pictures that the decoder can only read whole (BMPs
// and a progressive JPEG), and the time from a mouse release to a
// full-surface blade being painted on screen.
//
// The photos are made on the first run in the system's temporary folder and
// kept there for later runs. Peak memory is measured in a fresh process per
// case, since a process's peak only ever grows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/main_window.h"
#include "app/picture_box.h"
#include "toolkit/picture_io.h"

extern char** environ;

namespace {

using namespace vortane;

const QSize kSurface(997, 725);

enum class Kind { Jpeg, ProgressiveJpeg, Bmp };

struct Photo {
    const char* name;
    int width, height;
    Kind kind = Kind::Jpeg;
};
constexpr Photo kPhoto24{"photo-6000x4000.jpg", 6000, 4000};
constexpr Photo kPhoto100{"photo-12000x8400.jpg", 12000, 8400};
constexpr Photo kScanA4{"scan-4960x7016.bmp", 4960, 7016, Kind::Bmp};
constexpr Photo kBitmap100{"bitmap-12000x8400.bmp", 12000, 8400, Kind::Bmp};
constexpr Photo kProgressive48{"progressive-8000x6000.jpg", 8000, 6000, Kind::ProgressiveJpeg};

std::string self;  // this program, for the peak-memory runs

QString PhotoPath(const Photo& photo)
{
    return QDir::temp().filePath(QString("vortane-bench-") + photo.name);
}

// A photo-like picture: gradients and some circles, so the JPEG is not trivial.
void MakePhoto(const Photo& photo)
{
    const QString path = PhotoPath(photo);
    if (QFileInfo(path).size() > 0)
        return;
    QImage image(photo.width, photo.height, QImage::Format_RGB32);
    for (int y = 0; y < photo.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < photo.width; ++x)
            line[x] = qRgb(x * 255 / photo.width, y * 255 / photo.height, (x ^ y) & 0xff);
    }
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 9));
    for (int r = 100; r < photo.width / 2; r += 250)
        painter.drawEllipse(QPoint(photo.width / 2, photo.height / 2), r, r);
    painter.end();
    QImageWriter writer(path, photo.kind == Kind::Bmp ? "bmp" : "jpeg");
    if (photo.kind != Kind::Bmp) {
        writer.setQuality(90);
        writer.setProgressiveScanWrite(photo.kind == Kind::ProgressiveJpeg);
    }
    writer.write(image);
}

bool OpenOntoSurface(const QString& path)
{
    QImage picture;
    QString error;
    return LoadPicture(path, kSurface, picture, error) && !picture.isNull();
}

bool DecodeWhole(const QString& path)
{
    QImageReader reader(path);
    reader.setAllocationLimit(0);  // the default limit refuses the larger photo
    return !reader.read().isNull();
}

// The peak resident memory of this process so far, in KiB.
long OwnPeakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Peak resident memory, in MiB, of a fresh process that does one case once and
// reports its own peak on its standard output.
double PeakMemory(const char* mode, const Photo& photo)
{
    const std::string path = PhotoPath(photo).toStdString();
    const char* argv[] = {self.c_str(), "--peak", mode, path.c_str(), nullptr};
    int channel[2];
    if (pipe(channel) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    pid_t child;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    std::string output;
    char buffer[256];
    for (ssize_t n; spawned == 0 && (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    close(channel[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::stod(output) / 1024.0;
}

void RunLoad(benchmark::State& bench, const Photo& photo, bool whole)
{
    MakePhoto(photo);
    const QString path = PhotoPath(photo);
    for (auto _ : bench) {
        if (!(whole ? DecodeWhole(path) : OpenOntoSurface(path))) {
            bench.SkipWithError("the photo did not load");
            return;
        }
    }
    bench.counters["peak_MiB"] = PeakMemory(whole ? "decode" : "open", photo);
}

void Open_6000x4000(benchmark::State& bench) { RunLoad(bench, kPhoto24, false); }
void FullDecode_6000x4000(benchmark::State& bench) { RunLoad(bench, kPhoto24, true); }
void Open_100MP(benchmark::State& bench) { RunLoad(bench, kPhoto100, false); }
void FullDecode_100MP(benchmark::State& bench) { RunLoad(bench, kPhoto100, true); }
void Open_BmpA4(benchmark::State& bench) { RunLoad(bench, kScanA4, false); }
void Open_Bmp100MP(benchmark::State& bench) { RunLoad(bench, kBitmap100, false); }
void Open_Progressive48MP(benchmark::State& bench) { RunLoad(bench, kProgressive48, false); }

// From the release of a corner-to-corner drag on Picture1 until the blade is
// painted into the window's backing store.
void Stroke_ReleaseToScreen(benchmark::State& bench)
{
    EffectState state;
    MainForm window(state);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        bench.SkipWithError("the window was not shown");
        return;
    }
    QImage picture(kSurface, QImage::Format_RGB32);
    picture.fill(qRgb(40, 60, 90));
    PictureBox* surface = window.Picture1;
    const QPoint origin = surface->contentsRect().topLeft();
    for (auto _ : bench) {
        bench.PauseTiming();
        surface->TakePicture(picture);
        surface->repaint();
        QTest::mousePress(surface, Qt::LeftButton, {}, origin);
        bench.ResumeTiming();
        QTest::mouseRelease(surface, Qt::LeftButton, {}, origin + QPoint(kSurface.width() - 1, kSurface.height() - 1));
        surface->repaint();
    }
}

BENCHMARK(Open_6000x4000)->Name("Open/6000x4000")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FullDecode_6000x4000)->Name("FullDecode/6000x4000")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Open_100MP)->Name("Open/100MP")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FullDecode_100MP)->Name("FullDecode/100MP")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Open_BmpA4)->Name("Open/BMP-4960x7016")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Open_Bmp100MP)->Name("Open/BMP-12000x8400")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Open_Progressive48MP)->Name("Open/ProgressiveJPEG-8000x6000")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Stroke_ReleaseToScreen)->Name("Stroke/ReleaseToScreen")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    self = argv[0];
    if (argc == 4 && std::strcmp(argv[1], "--peak") == 0) {
        QCoreApplication app(argc, argv);
        const QString path = QString::fromLocal8Bit(argv[3]);
        const bool whole = std::strcmp(argv[2], "decode") == 0;
        if (!(whole ? DecodeWhole(path) : OpenOntoSurface(path)))
            return 1;
        std::printf("%ld\n", OwnPeakKiB());
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
