// The number-reading rule on arbitrary bytes: it never fails and never gives
// anything but a finite number, and the number-to-text form of what it reads
// reads back: exactly for a whole number, to 15 significant digits otherwise,
// and to the very same value on a second pass.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "toolkit/number_text.h"

namespace {

[[noreturn]] void Fail(const char* what, double value, const std::string& text)
{
    std::fprintf(stderr, "%s: %.17g, text \"%s\"\n", what, value, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using vortane::NumberToText;
    using vortane::ReadNumber;

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const double value = ReadNumber(input);
    if (!std::isfinite(value))
        Fail("not finite", value, std::string(input));
    if (value == 0 && std::signbit(value))
        Fail("minus zero", value, std::string(input));

    const std::string text = NumberToText(value);
    const double back = ReadNumber(text);
    if (!std::isfinite(back))
        Fail("text reads back not finite", back, text);
    if (value == std::trunc(value)) {
        if (back != value)
            Fail("whole number reads back changed", value, text);
    } else {
        // Fifteen significant digits: half a unit in the fifteenth place, plus
        // half a unit in the last place of the double nearest the text (the
        // smallest doubles' spacing where that is coarser).
        const double allowed = std::fabs(value) * 5.12e-15 + std::numeric_limits<double>::denorm_min();
        if (std::fabs(back - value) > allowed)
            Fail("reads back beyond 15 digits", value, text);
    }
    if (ReadNumber(NumberToText(back)) != back)
        Fail("second pass reads back changed", back, NumberToText(back));
    return 0;
}
