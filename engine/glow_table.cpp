#include "engine/glow_table.h"

#include <cmath>

namespace vortane {

namespace {

// pow is within a unit in the last place or two; this margin is thousands of times wider.
constexpr double kMargin = 1e-12;

}  // namespace

double GlowTable::BucketStart(int bucket)
{
    const std::uint64_t exponent = static_cast<std::uint64_t>((bucket >> kMantissaBits) + kLowestExponent + 1023);
    const std::uint64_t mantissa = static_cast<std::uint64_t>(bucket & ((1 << kMantissaBits) - 1));
    return std::bit_cast<double>((exponent << 52) | (mantissa << (52 - kMantissaBits)));
}

const GlowTable& GlowTable::Shared()
{
    static const GlowTable table;
    return table;
}

GlowTable::GlowTable() : near_(kFirstFarBucket, -1), far_(kBuckets - kFirstFarBucket, kFarUnknown)
{
    // The glow falls as e grows: its largest value in a bucket is at the
    // start, its smallest just before the next bucket's start. Each bucket's
    // end is the next one's start, so each bound is worked out once.
    double high = 255 / std::pow(BucketStart(0), 1.17);
    for (int bucket = 0; bucket < kBuckets; ++bucket) {
        const double low = 255 / std::pow(BucketStart(bucket + 1), 1.17);
        const double whole = std::floor(high);
        if (high * (1 + kMargin) < whole + 1 && low * (1 - kMargin) > whole) {
            if (bucket < kFirstFarBucket)
                near_[static_cast<std::size_t>(bucket)] = static_cast<std::int16_t>(whole);
            else if (whole < kFarUnknown)
                far_[static_cast<std::size_t>(bucket - kFirstFarBucket)] = static_cast<std::uint8_t>(whole);
        }
        high = low;
    }
}

}  // namespace vortane
