// Draws the program's icon with its own blade effect: a short blade across
// black, painted anew at each size that desktops ask for rather than scaled.
// Writes icon_16.png, icon_32.png ... icon_256.png into the folder named on the
// command line.
//
//   make_icon app/resources
#include <QDir>
#include <QImage>

#include <cstdio>

#include "engine/effect.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const int size : {16, 32, 48, 64, 256}) {
        vortane::MemorySurface surface(size, size);
        vortane::EffectState state;
        // The same blade at every size: distances measured in 64ths of the side.
        state.Magnification = size / 64.0;
        state.BladeWidth = 1.00001;
        state.GlowRed = 0;
        state.GlowGreen = 110;
        state.GlowBlue = 255;
        const float low = 0.22f * size;
        const float high = 0.78f * size;
        vortane::Picture1_MouseDown(state, 1, 0, low, high);
        vortane::Picture1_MouseUp(state, surface, 1, 0, high, low);

        const QImage icon =
            QImage(reinterpret_cast<const uchar*>(surface.bits()), size, size, size * 4, QImage::Format_RGB32)
                .convertToFormat(QImage::Format_RGB888);
        const QString name = folder.filePath(QStringLiteral("icon_%1.png").arg(size));
        if (!icon.save(name, "PNG")) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
