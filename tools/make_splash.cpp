// Draws the splash picture with the program's own blade effect: a few blades
// of different glow colours on black, and the title over them. Writes a
// 530 x 309, 24-bit BMP to the file named on the command line.
//
//   make_splash app/resources/splash.bmp
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

#include "engine/effect.h"

namespace {

struct Blade {
    float x1, y1, x2, y2;
    double red, green, blue;
    double width, magnification;
};

void PaintBlade(vortane::EffectState& state, vortane::PictureSurface& surface, const Blade& blade)
{
    state.GlowRed = blade.red;
    state.GlowGreen = blade.green;
    state.GlowBlue = blade.blue;
    state.BladeWidth = blade.width;
    state.Magnification = blade.magnification;
    vortane::Picture1_MouseDown(state, 1, 0, blade.x1, blade.y1);
    vortane::Picture1_MouseUp(state, surface, 1, 0, blade.x2, blade.y2);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_splash OUTPUT.bmp\n");
        return 2;
    }
    // Text needs fonts, and fonts need a GUI application, but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    constexpr int kWidth = 530;
    constexpr int kHeight = 309;
    vortane::MemorySurface surface(kWidth, kHeight);
    vortane::EffectState state;
    const Blade blades[] = {
        {70, 128, 460, 128, 0, 200, 120, 0.50001, 1},
        {50, 285, 480, 165, 0, 0, 255, 1.00001, 1},
        {50, 165, 480, 285, 255, 60, 0, 1.00001, 1.5},
    };
    for (const Blade& blade : blades)
        PaintBlade(state, surface, blade);

    QImage picture(reinterpret_cast<const uchar*>(surface.bits()), kWidth, kHeight, kWidth * 4, QImage::Format_RGB32);
    picture = picture.copy();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont title(QStringLiteral("DejaVu Sans"), 30, QFont::Bold);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 40, kWidth - 4, 50), Qt::AlignCenter, QStringLiteral("Vortane Effect Tool"));
    QFont version(QStringLiteral("DejaVu Sans"), 14);
    painter.setFont(version);
    painter.setPen(QColor(200, 210, 255));
    painter.drawText(QRect(0, 88, kWidth - 4, 28), Qt::AlignCenter, QStringLiteral("v1.1.0"));
    painter.end();

    if (!picture.save(QString::fromLocal8Bit(argv[1]), "BMP")) {
        std::fprintf(stderr, "make_splash: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
