#include "engine/glow_table.h"

#include <bit>
#include <cmath>

namespace vortane {

namespace {

// Buckets: e from 2^kLowestExponent up to 2^(kHighestExponent + 1), each power
// of two cut into 2^kMantissaBits equal parts.
constexpr int kMantissaBits = 12;
constexpr int kLowestExponent = -4;
constexpr int kHighestExponent = 6;
constexpr int kBuckets = (kHighestExponent - kLowestExponent + 1) << kMantissaBits;
// pow is within a unit in the last place or two; this margin is thousands of times wider.
constexpr double kMargin = 1e-12;

int BucketOf(double e)
{
    const auto bits = std::bit_cast<std::uint64_t>(e);
    const int exponent = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
    if (exponent < kLowestExponent || exponent > kHighestExponent)
        return -1;
    return ((exponent - kLowestExponent) << kMantissaBits) | static_cast<int>((bits >> (52 - kMantissaBits)) & ((1u << kMantissaBits) - 1));
}

double BucketStart(int bucket)
{
    const std::uint64_t exponent = static_cast<std::uint64_t>((bucket >> kMantissaBits) + kLowestExponent + 1023);
    const std::uint64_t mantissa = static_cast<std::uint64_t>(bucket & ((1 << kMantissaBits) - 1));
    return std::bit_cast<double>((exponent << 52) | (mantissa << (52 - kMantissaBits)));
}

}  // namespace

const GlowTable& GlowTable::Shared()
{
    static const GlowTable table;
    return table;
}

GlowTable::GlowTable() : glows_(kBuckets, -1)
{
    for (int bucket = 0; bucket < kBuckets; ++bucket) {
        // The glow falls as e grows: its largest value in the bucket is at the
        // start, its smallest just before the next bucket's start.
        const double high = 255 / std::pow(BucketStart(bucket), 1.17);
        const double low = 255 / std::pow(BucketStart(bucket + 1), 1.17);
        const double whole = std::floor(high);
        if (high * (1 + kMargin) < whole + 1 && low * (1 - kMargin) > whole)
            glows_[static_cast<std::size_t>(bucket)] = static_cast<std::int32_t>(whole);
    }
}

int GlowTable::Lookup(double e) const
{
    const int bucket = BucketOf(e);
    return bucket < 0 ? -1 : glows_[static_cast<std::size_t>(bucket)];
}

}  // namespace vortane
