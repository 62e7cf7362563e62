// Stroke repaint timings on a surface the size of the main window's picture:
// the step-by-step form against the engine's repaint, which must leave exactly
// the same pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/effect.h"
#include "engine/literal_repaint.h"

namespace {

using namespace vortane;

constexpr int kWidth = 997;
constexpr int kHeight = 725;

// A picture-like surface: smooth gradients, so the blend sees varied colours.
MemorySurface MakeSurface()
{
    MemorySurface surface(kWidth, kHeight);
    // Red climbs from 0 to 254 across a row (996 * 255 / 997 is 254 in whole numbers) and green
    // likewise down a column, while blue stays at 64.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            surface.bits()[y * kWidth + x] = 0xff000000u | ((x * 255 / kWidth) << 16) | ((y * 255 / kHeight) << 8) | 64u;
    return surface;
}

// The three glow channels are whole numbers from 0 to 255, so the repaint blends in integers. The
// other settings keep EffectState's defaults.
EffectState StartUpState()
{
    EffectState state;
    state.GlowRed = 255;
    state.GlowGreen = 96;
    state.GlowBlue = 0;
    return state;
}

struct StrokeCase {
    float x1, y1, x2, y2;
};
constexpr StrokeCase kFullSurface{0, 0, kWidth - 1, kHeight - 1};
// Both ends coincide, so the release moves the second by 0.0001 on each axis. The box reaches 60
// to either side, columns 440 to 560 and rows 300 to 420: 121 * 121 = 14641 pixels, below the
// 100000 at which BySize turns to the pool.
constexpr StrokeCase kClick{500, 360, 500, 360};
// The box spans X -5060 to -4840 and Y -4060 to -3840, so no coordinate names a pixel and the
// repaint returns before it reads the settings.
constexpr StrokeCase kOffSurface{-5000, -4000, -4900, -3900};

void Restore(MemorySurface& surface, const MemorySurface& original)
{
    std::copy(original.bits(), original.bits() + kWidth * kHeight, surface.bits());
}

// `sharing` has no effect when `literal` is true.
void RunStroke(benchmark::State& bench, const StrokeCase& stroke, bool literal, Sharing sharing = Sharing::BySize)
{
    const MemorySurface original = MakeSurface();
    MemorySurface surface = original;
    EffectState state = StartUpState();
    for (auto _ : bench) {
        bench.PauseTiming();
        // The blend adds to the colours already there, so without this each pass would start from
        // a brighter picture and drift towards 255. The copy stays outside the timed part.
        Restore(surface, original);
        bench.ResumeTiming();
        // The release returns at once unless a press has set MousePressed, and it takes the
        // stroke's first end from the state.
        Picture1_MouseDown(state, 1, 0, stroke.x1, stroke.y1);
        if (literal)
            LiteralMouseUp(state, surface, stroke.x2, stroke.y2);
        else
            Picture1_MouseUp(state, surface, 1, 0, stroke.x2, stroke.y2, sharing);
        benchmark::DoNotOptimize(surface.bits()[kWidth * kHeight / 2]);
    }
}

void Literal_FullSurface(benchmark::State& bench) { RunStroke(bench, kFullSurface, true); }
void Stroke_FullSurface(benchmark::State& bench) { RunStroke(bench, kFullSurface, false); }
void Stroke_FullSurface_OneThread(benchmark::State& bench)
{
    RunStroke(bench, kFullSurface, false, Sharing::CallingThread);
}
void Stroke_Click(benchmark::State& bench) { RunStroke(bench, kClick, false); }
void Stroke_OffSurface(benchmark::State& bench) { RunStroke(bench, kOffSurface, false); }

// Wall-clock time is reported because a shared repaint works on pool threads, which the calling
// thread's CPU time would leave out.
BENCHMARK(Literal_FullSurface)->Name("Literal/FullSurface")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Stroke_FullSurface)->Name("Stroke/FullSurface")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Stroke_FullSurface_OneThread)
    ->Name("Stroke/FullSurface/Threads:1")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Stroke_Click)->Name("Stroke/Click")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Stroke_OffSurface)->Name("Stroke/OffSurface")->Unit(benchmark::kMicrosecond)->UseRealTime();

// Both forms paint every case, the repaint on one thread and shared; any
// differing pixel makes the run fail.
bool SamePixels()
{
    for (const StrokeCase& stroke : {kFullSurface, kClick, kOffSurface}) {
        MemorySurface literal = MakeSurface();
        EffectState b = StartUpState();
        Picture1_MouseDown(b, 1, 0, stroke.x1, stroke.y1);
        LiteralMouseUp(b, literal, stroke.x2, stroke.y2);
        // One literal result serves both comparisons; each repaint starts from its own fresh
        // surface and state.
        for (const Sharing sharing : {Sharing::BySize, Sharing::CallingThread}) {
            MemorySurface fast = MakeSurface();
            EffectState a = StartUpState();
            Picture1_MouseDown(a, 1, 0, stroke.x1, stroke.y1);
            Picture1_MouseUp(a, fast, 1, 0, stroke.x2, stroke.y2, sharing);
            // Whole pixel words are compared, alpha included.
            if (!std::equal(fast.bits(), fast.bits() + kWidth * kHeight, literal.bits()))
                return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // Runs before the arguments are read, so a mismatch ends with exit code 1 and no timings.
    if (!SamePixels()) {
        std::fprintf(stderr, "The repaint and the step-by-step form left different pixels.\n");
        return 1;
    }
    std::printf("The repaint and the step-by-step form leave identical pixels.\n");
    // Removes the flags the library knows from argv; what remains is reported as unrecognised
    // below.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
