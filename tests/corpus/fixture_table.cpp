#include "tests/corpus/fixture_table.h"

namespace vortane {

namespace {

constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kGreen = 0xff00ff00;
constexpr QRgb kBlue = 0xff0000ff;
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kBlack = 0xff000000;

const QSize kSmall(40, 30);

// The four corners of the 40 x 30 picture: red, green, blue and white quarters.
std::vector<CornerColour> Quarters(QRgb topLeft = kRed, QRgb topRight = kGreen, QRgb bottomLeft = kBlue,
                                   QRgb bottomRight = kWhite)
{
    return {{{0, 0}, topLeft}, {{39, 0}, topRight}, {{0, 29}, bottomLeft}, {{39, 29}, bottomRight}};
}

}  // namespace

const std::vector<Fixture>& Fixtures()
{
    static const std::vector<Fixture> fixtures = {
        // Good pictures in every BMP layout: exact colours, right way up.
        {"bmp1.bmp", true, kSmall, Quarters(kWhite, kBlack, kBlack, kWhite), 0},
        {"bmp4.bmp", true, kSmall, Quarters(), 0},
        {"bmp8.bmp", true, kSmall, Quarters(), 0},
        // Five bits a channel: full intensity reads back within 7 of 255.
        {"bmp16.bmp", true, kSmall, Quarters(), 7},
        {"bmp16_565.bmp", true, kSmall, Quarters(), 7},
        {"bmp24.bmp", true, kSmall, Quarters(), 0},
        {"bmp24_topdown.bmp", true, kSmall, Quarters(), 0},
        {"bmp24_core_header.bmp", true, kSmall, Quarters(), 0},
        {"bmp32.bmp", true, kSmall, Quarters(), 0},
        {"bmp8_rle.bmp", true, kSmall, Quarters(), 0},
        {"bmp4_rle.bmp", true, kSmall, Quarters(), 0},
        // The name's extension is not what decides the format.
        {"bmp24_named.jpg", true, kSmall, Quarters(), 0},
        {"jpeg_named.bmp", true, kSmall, Quarters(), 8},

        // JPEG variants, lossy: close to the colours.
        {"jpeg_baseline.jpg", true, kSmall, Quarters(), 8},
        {"jpeg_progressive.jpg", true, kSmall, Quarters(), 8},
        {"jpeg_cmyk.jpg", true, kSmall, Quarters(), 8},
        {"jpeg_grey.jpg", true, kSmall, Quarters(qRgb(40, 40, 40), qRgb(100, 100, 100), qRgb(160, 160, 160),
                                                  qRgb(220, 220, 220)), 8},

        // Damaged, yet readable in part: what is there is shown, the rest is black
        // (BMP rows come bottom first) or the decoder's grey.
        {"bmp_truncated.bmp", true, kSmall, {{{0, 29}, kBlue}, {{39, 29}, kWhite}, {{0, 0}, kBlack}}, 0},
        {"bmp_offset_past_end.bmp", true, kSmall, {}, 0},
        {"bmp8_rle_overrun.bmp", true, kSmall, {}, 0},
        {"jpeg_progressive_truncated.jpg", true, kSmall, {}, 0},
        // A 65000 x 65000 claim: only the surface's part is decoded.
        {"jpeg_huge_claim.jpg", true, kSurfaceSize, {{{0, 0}, kRed}}, 8},

        // Not readable: each gives a reason.
        {"bmp_header_only.bmp", false, {}, {}, 0},
        {"bmp_huge_claim.bmp", false, {}, {}, 0},
        {"bmp8_palette_overclaim.bmp", false, {}, {}, 0},
        {"jpeg_truncated.jpg", false, {}, {}, 0},
        {"empty.bmp", false, {}, {}, 0},
        {"empty.jpg", false, {}, {}, 0},
        {"random_bytes.jpg", false, {}, {}, 0},
        // 65000 x 65000 claims that only a whole-picture decode could read.
        {"jpeg_progressive_huge_claim.jpg", false, {}, {}, 0},
        {"jpeg_multiscan_huge_claim.jpg", false, {}, {}, 0},
        // The same claims found by fuzzing: stray bytes before a marker, which
        // the decoder skips, and a few hundred bytes each that once ran the
        // decoder out of memory.
        {"jpeg_progressive_stray_bytes_huge_claim.jpg", false, {}, {}, 0},
        {"jpeg_fuzz_oom_24add0a0.jpg", false, {}, {}, 0},
        {"jpeg_fuzz_oom_282dad70.jpg", false, {}, {}, 0},
        {"jpeg_fuzz_oom_2c6c807a.jpg", false, {}, {}, 0},
        {"jpeg_fuzz_oom_3b630301.jpg", false, {}, {}, 0},
        {"jpeg_fuzz_oom_3db208bd.jpg", false, {}, {}, 0},
        {"jpeg_fuzz_oom_4818e883.jpg", false, {}, {}, 0},
        {"jpeg_fuzz_oom_61192b3b.jpg", false, {}, {}, 0},
        {"jpeg_fuzz_oom_8d2c77c3.jpg", false, {}, {}, 0},
        {"jpeg_fuzz_oom_916d6ed5.jpg", false, {}, {}, 0},
        {"jpeg_fuzz_oom_91ae5687.jpg", false, {}, {}, 0},
        {"jpeg_fuzz_oom_930ab0a4.jpg", false, {}, {}, 0},
        {"jpeg_fuzz_oom_bb986ba8.jpg", false, {}, {}, 0},
        {"jpeg_fuzz_oom_f4719365.jpg", false, {}, {}, 0},
        {"jpeg_fuzz_oom_fbe768b9.jpg", false, {}, {}, 0},
        {"jpeg_fuzz_oom_fc774fdb.jpg", false, {}, {}, 0},
    };
    return fixtures;
}

QString FixturePath(const char* name)
{
    return QStringLiteral(VORTANE_CORPUS_DIR "/") + QString::fromUtf8(name);
}

}  // namespace vortane
