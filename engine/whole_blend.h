// The blend of one channel, old + ((255 - G) * core + G * glow) / 255 limited
// to 255 and rounded half to even, in integers, for a whole glow colour G from
// 0 to 255, a whole core from 0 to 255 and a whole glow from 0 to 65025.
//
// Why it is the same as the double form: there every product and the sum are
// whole numbers below 2^53, so n = (255 - G) * core + G * glow is exact and the
// result depends on n and the old value alone. old + n / 255 is never a half
// (255 is odd), and lies at least 1/510 from one, far beyond the two roundings
// of the double form, so rounding it gives old + round(n / 255), with
// round(n / 255) = (n + 127) / 255 in integers. A glow above 65025 gives 255 for
// any G from 1 on, as 65025 does, and nothing for G = 0: it is taken as 65025.
// The exhaustive test of every n and old value stands behind this.
#pragma once

#include <algorithm>
#include <cstdint>

namespace vortane {

inline constexpr int kWholeGlowLimit = 255 * 255;

// round(n / 255): what a channel's n adds to the old value.
inline constexpr int RoundedShare(int n)
{
    return (n + 127) / 255;
}

// The addition for one channel, with rest = 255 - G.
inline constexpr int ChannelAddition(int rest, int glowColor, int core, int glow)
{
    return RoundedShare(rest * core + glowColor * glow);
}

// The new channel value from the old one and its addition.
inline constexpr std::uint32_t AddToChannel(std::uint32_t old, int addition)
{
    return std::min<std::uint32_t>(255u, old + static_cast<std::uint32_t>(addition));
}

}  // namespace vortane
