// The whole glow floor(255 / e^1.17) looked up instead of worked out, for the
// stroke repaint. A bucket of e answers only where every e in it gives the same
// whole glow with a wide margin, so a lookup is the same value as the
// arithmetic; anywhere else the caller works it out.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace vortane {

class GlowTable {
public:
    // The table for the whole program, built on first use.
    static const GlowTable& Shared();

    // floor(255 / pow(e, 1.17)) for e > 0, or -1 where the caller must work it out.
    int Lookup(double e) const
    {
        const int bucket = BucketOf(e);
        if (bucket < kFirstFarBucket)
            return bucket < 0 ? -1 : near_[static_cast<std::size_t>(bucket)];
        const int glow = far_[static_cast<std::size_t>(bucket - kFirstFarBucket)];
        return glow == kFarUnknown ? -1 : glow;
    }

private:
    // Buckets: e from 2^kLowestExponent up to 2^(kHighestExponent + 1), each
    // power of two cut into 2^kMantissaBits equal parts.
    static constexpr int kMantissaBits = 12;
    static constexpr int kLowestExponent = -4;
    static constexpr int kHighestExponent = 6;
    static constexpr int kBuckets = (kHighestExponent - kLowestExponent + 1) << kMantissaBits;
    // From e = 1 on the glow is below 255 and fits a byte, which keeps the
    // part that nearly every pixel looks up small enough to stay in the
    // nearest cache; below 1 it takes 16 bits.
    static constexpr int kFirstFarBucket = (0 - kLowestExponent) << kMantissaBits;
    static constexpr std::uint8_t kFarUnknown = 255;

    GlowTable();
    static int BucketOf(double e)
    {
        const auto bits = std::bit_cast<std::uint64_t>(e);
        const int exponent = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
        if (exponent < kLowestExponent || exponent > kHighestExponent)
            return -1;
        return ((exponent - kLowestExponent) << kMantissaBits) |
            static_cast<int>((bits >> (52 - kMantissaBits)) & ((1u << kMantissaBits) - 1));
    }
    static double BucketStart(int bucket);

    std::vector<std::int16_t> near_;  // e below 1; -1 where unknown
    std::vector<std::uint8_t> far_;   // e from 1 on; kFarUnknown where unknown
};

}  // namespace vortane
