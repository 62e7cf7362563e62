// The picture corpus: every fixture file with what loading it must give.
#pragma once

#include <QPoint>
#include <QRgb>
#include <QSize>
#include <QString>

#include <vector>

namespace vortane {

struct CornerColour {
    QPoint at;
    QRgb colour;
};

struct Fixture {
    const char* name;
    bool opens;
    QSize size;                         // of the loaded picture, when it opens
    std::vector<CornerColour> pixels;  // known pixels of the loaded picture
    int tolerance;                      // per channel, for lossy formats
};

// The surface size of the main window's picture box.
inline const QSize kSurfaceSize(997, 725);

// All fixtures, good and damaged.
const std::vector<Fixture>& Fixtures();

// The full path of a fixture file.
QString FixturePath(const char* name);

}  // namespace vortane
