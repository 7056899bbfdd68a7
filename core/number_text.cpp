// Locale-independent number texts.
#include "number_text.h"

#include <charconv>

namespace quinzola {

namespace {

std::string Chars(double value, std::chars_format format, int precision)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, format, precision);
    // to_chars writes no terminator, so the end comes from result.ptr.
    return std::string(text, result.ptr);
}

}  // namespace

std::string OneDecimal(double value) { return Chars(value, std::chars_format::fixed, 1); }

// The general format drops trailing zeros: 2.0 gives "+2". Zero gets a plus sign as well.
std::string SignedTwoDigits(double value)
{
    const std::string digits = Chars(value, std::chars_format::general, 2);
    return digits.front() == '-' ? digits : "+" + digits;
}

// Testing for zero games first keeps the division from giving "inf" or "nan".
std::string AverageText(double points, double games) { return games == 0 ? "-" : OneDecimal(points / games); }

}  // namespace quinzola
