// The whole glow floor(255 / e^1.17) looked up instead of worked out, for the
// stroke repaint. A bucket of e answers only where every e in it gives the same
// whole glow with a wide margin, so a lookup is the same value as the
// arithmetic; anywhere else the caller works it out.
#pragma once

#include <cstdint>
#include <vector>

namespace vortane {

class GlowTable {
public:
    // The table for the whole program, built on first use.
    static const GlowTable& Shared();

    // floor(255 / pow(e, 1.17)) for e > 0, or -1 where the caller must work it out.
    int Lookup(double e) const;

private:
    GlowTable();
    std::vector<std::int32_t> glows_;
};

}  // namespace vortane
