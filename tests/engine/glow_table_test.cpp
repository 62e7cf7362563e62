// The looked-up glow and the pool that shares out a repaint.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <vector>

#include "engine/glow_table.h"
#include "engine/worker_pool.h"

namespace vortane {
namespace {

// The reference formula, where e is the distance beyond width + 2: e = 2 gives 113.
double WorkedOut(double e) { return std::floor(255 / std::pow(e, 1.17)); }

TEST(GlowTable, LookupIsTheWorkedOutGlowWhereverItAnswers)
{
    const GlowTable& table = GlowTable::Shared();
    std::mt19937_64 random(5);
    // Drawing the logarithm evenly puts about 40 in 100 samples below e = 1, where the glow
    // changes fastest; an even draw of e would put fewer than 1 there.
    std::uniform_real_distribution<double> logE(std::log(1.0 / 32), std::log(200.0));
    int answered = 0;
    for (int i = 0; i < 1000000; ++i) {
        const double e = std::exp(logE(random));
        const int looked = table.Lookup(e);
        if (looked >= 0) {
            ++answered;
            ASSERT_EQ(looked, WorkedOut(e)) << "e = " << e;
        }
    }
    EXPECT_GT(answered, 500000);  // the table is worth having
}

TEST(GlowTable, LookupNearEveryStepOfTheGlow)
{
    // Around each e where the whole glow steps from k to k - 1.
    const GlowTable& table = GlowTable::Shared();
    // Solves 255 / e^1.17 = k, so k = 1 starts near e = 114. The loops then try 16 neighbouring
    // doubles around it, where a rounding slip would change the whole number. No answer is
    // acceptable there, a wrong one is not.
    for (int k = 1; k <= 6000; ++k) {
        double e = std::pow(255.0 / k, 1 / 1.17);
        for (int i = 0; i < 8; ++i)
            e = std::nextafter(e, 0.0);
        for (int i = 0; i < 16; ++i, e = std::nextafter(e, 1e9)) {
            const int looked = table.Lookup(e);
            if (looked >= 0) {
                ASSERT_EQ(looked, WorkedOut(e)) << "k = " << k << ", e = " << e;
            }
        }
    }
}

// -1 tells the caller to work the glow out itself.
TEST(GlowTable, LeavesTheRestToTheCaller)
{
    const GlowTable& table = GlowTable::Shared();
    for (const double e : {0.0, 1e-300, 0.01, 129.0, 1e10, double(INFINITY), double(NAN), -1.0})
        EXPECT_EQ(table.Lookup(e), -1) << e;
}

TEST(WorkerPool, RunsEveryPieceOnceAndWaitsForAll)
{
    WorkerPool pool(6);
    for (int round = 0; round < 300; ++round) {
        const std::size_t count = 1 + round % 37;
        std::vector<std::atomic<int>> runs(count);
        // The pieces write to this round's vector, so Run must not return before the last has
        // finished. Counts from 1 to 37 give the pool both fewer and more pieces than 6.
        pool.Run(count, [&runs](std::size_t i) { runs[i].fetch_add(1); });
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(runs[i].load(), 1) << "round " << round << " piece " << i;
    }
}

}  // namespace
}  // namespace vortane
