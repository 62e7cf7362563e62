// The toolkit's number-reading rule and number-to-text form: how a number
// typed into a text box is read, and how a number is shown in one.
//
// Pure C++, so that code without Qt can read and show numbers the same way.
#pragma once

#include <string>
#include <string_view>

namespace vortane {

// The number that `text` starts with; never fails, always finite.
//  - Blanks, tabs and line feeds are dropped wherever they stand ("1 2" is 12);
//    every other character, a carriage return included, ends the number.
//  - Decimal: optional sign, digits, the point as the only decimal point, and
//    an optional exponent E or e with its own optional sign ("1e3" is 1000).
//    An exponent without digits is not taken ("1e" is 1).
//  - "&H" and "&O" (either case) open an unsigned hexadecimal or octal number
//    of any length, rounded once to the nearest double: "&HFF" is 255,
//    "&HFFFF" is 65535, "&O17" is 15. No sign may stand before the prefix,
//    and a prefix without digits reads as 0.
//  - A text that does not start with a number, the empty text included, is 0.
//  - Beyond the double range a number reads as the largest double of its
//    sign, a nonzero number too small for a double as 0; the result is never -0.
double ReadNumber(std::string_view text);

// `value` in the number-to-text form, without a leading blank.
//  - A whole number: plain digits, '-' in front when negative, at every
//    magnitude, reading back as exactly the same double ("-0" shows as "0").
//  - Any other number: rounded to 15 significant digits, trailing zeros
//    dropped, the point as decimal point and a "0" before it ("0.5", "1.00001").
//    An exponent ("1E-20", "1.5E+15") only when the number rounds to below
//    0.00001 or to 1E+15 and above. It reads back by ReadNumber.
//  - Infinities and NaN, which ReadNumber never gives, show as "inf", "-inf" and "nan".
std::string NumberToText(double value);

}  // namespace vortane
