#include "toolkit/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace vortane {

namespace {

bool IsSkipped(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexDigit(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

double Largest(bool negative)
{
    const double largest = std::numeric_limits<double>::max();
    return negative ? -largest : largest;
}

// "&H..." after the prefix: the digits go to from_chars as they stand, which
// rounds them correctly at any length and reports what lies beyond the range.
double ReadHexadecimal(std::string_view digits)
{
    std::size_t length = 0;
    while (length < digits.size() && HexDigit(digits[length]) >= 0)
        ++length;
    if (length == 0)
        return 0;
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + length, value, std::chars_format::hex);
    if (error == std::errc::result_out_of_range)
        return Largest(false);
    return value;
}

// "&O..." after the prefix. Three bits a digit: the same bits are written out
// as hexadecimal digits, four a digit, so that from_chars rounds them once,
// correctly, as it does for "&H".
double ReadOctal(std::string_view digits)
{
    std::size_t length = 0;
    while (length < digits.size() && digits[length] >= '0' && digits[length] <= '7')
        ++length;
    if (length == 0)
        return 0;

    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string hexadecimal;
    hexadecimal.reserve(length * 3 / 4 + 1);
    // Leading zero bits that make the bit count a multiple of four.
    int pending = static_cast<int>((4 - length * 3 % 4) % 4);
    unsigned bits = 0;
    for (std::size_t i = 0; i < length; ++i) {
        bits = (bits << 3) | static_cast<unsigned>(digits[i] - '0');
        pending += 3;
        if (pending >= 4) {
            pending -= 4;
            hexadecimal += kHexDigits[(bits >> pending) & 0xF];
            bits &= (1u << pending) - 1;
        }
    }
    return ReadHexadecimal(hexadecimal);
}

// A decimal number at the start of `text`, whose blanks are already gone.
double ReadDecimal(std::string_view text)
{
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    const std::size_t wholeStart = at;
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    const std::string_view whole = text.substr(wholeStart, at - wholeStart);
    std::string_view fraction;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionStart = ++at;
        while (at < text.size() && IsDigit(text[at]))
            ++at;
        fraction = text.substr(fractionStart, at - fractionStart);
    }
    if (whole.empty() && fraction.empty())
        return 0;

    std::string_view exponent;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t digitsAt = at + 1;
        if (digitsAt < text.size() && (text[digitsAt] == '+' || text[digitsAt] == '-'))
            ++digitsAt;
        std::size_t end = digitsAt;
        while (end < text.size() && IsDigit(text[end]))
            ++end;
        if (end > digitsAt)
            exponent = text.substr(at + 1, end - at - 1);
    }

    // Zeros alone are 0 at any exponent; from here on the mantissa has a
    // nonzero digit.
    const std::size_t firstWhole = whole.find_first_not_of('0');
    const std::size_t firstFraction = fraction.find_first_not_of('0');
    if (firstWhole == std::string_view::npos && firstFraction == std::string_view::npos)
        return 0;

    // from_chars takes no '+' and ignores the locale, so the number is put
    // together again in the one form it reads.
    std::string number;
    number.reserve(whole.size() + fraction.size() + exponent.size() + 4);
    if (negative)
        number += '-';
    number += whole.empty() ? std::string_view("0") : whole;
    number += '.';
    number += fraction.empty() ? std::string_view("0") : fraction;
    if (!exponent.empty()) {
        number += 'e';
        number += exponent[0] == '+' ? exponent.substr(1) : exponent;
    }

    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc::result_out_of_range)
        return value;

    // Out of range: too large or too small, told apart by the power of ten of
    // the first nonzero digit plus the exponent, if any.
    long long power = 0;
    if (firstWhole != std::string_view::npos)
        power = static_cast<long long>(whole.size() - firstWhole) - 1;
    else
        power = -static_cast<long long>(firstFraction) - 1;
    long long shift = 0;
    const bool shiftNegative = !exponent.empty() && exponent[0] == '-';
    for (char c : exponent) {
        if (IsDigit(c) && shift < 100000)
            shift = shift * 10 + (c - '0');
    }
    power += shiftNegative ? -shift : shift;
    return power >= 0 ? Largest(negative) : 0.0;
}

}  // namespace

double ReadNumber(std::string_view text)
{
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        if (!IsSkipped(c))
            kept += c;
    }
    const std::string_view number(kept);

    double value = 0;
    if (number.size() >= 2 && number[0] == '&' && (number[1] == 'H' || number[1] == 'h'))
        value = ReadHexadecimal(number.substr(2));
    else if (number.size() >= 2 && number[0] == '&' && (number[1] == 'O' || number[1] == 'o'))
        value = ReadOctal(number.substr(2));
    else
        value = ReadDecimal(number);
    return value + 0.0;  // -0 becomes 0
}

std::string NumberToText(double value)
{
    // Wide enough for the largest double in plain digits.
    char buffer[400];

    if (!std::isfinite(value)) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }

    if (std::floor(value) == value) {
        // The shortest digits that read back as this double, padded with zeros
        // to the place of the point.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value + 0.0, std::chars_format::fixed);
        return std::string(buffer, result.ptr);
    }

    // 15 significant digits: d.dddddddddddddde[+-]x.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string_view scientific(buffer, result.ptr - buffer);
    const bool negative = scientific[0] == '-';
    const std::size_t mantissaStart = negative ? 1 : 0;
    const std::size_t exponentMark = scientific.find('e');

    std::string digits;
    for (std::size_t i = mantissaStart; i < exponentMark; ++i) {
        if (scientific[i] != '.')
            digits += scientific[i];
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    int power = 0;
    const char* exponentStart = scientific.data() + exponentMark + 1;
    if (*exponentStart == '+')
        ++exponentStart;
    std::from_chars(exponentStart, scientific.data() + scientific.size(), power);

    std::string text;
    if (negative)
        text += '-';
    if (power < -5 || power >= 15) {
        text += digits[0];
        if (digits.size() > 1) {
            text += '.';
            text.append(digits, 1);
        }
        text += power < 0 ? "E-" : "E+";
        text += std::to_string(power < 0 ? -power : power);
    } else if (power < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-power - 1), '0');
        text += digits;
    } else {
        const auto wholeDigits = static_cast<std::size_t>(power) + 1;
        if (digits.size() <= wholeDigits) {
            // Rounded to 15 digits the number came out whole.
            text += digits;
            text.append(wholeDigits - digits.size(), '0');
        } else {
            text.append(digits, 0, wholeDigits);
            text += '.';
            text.append(digits, wholeDigits);
        }
    }
    return text;
}

}  // namespace vortane
