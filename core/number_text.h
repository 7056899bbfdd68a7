// Numbers as the game shows them, with a decimal point whatever the system's locale: the program looks
// the same everywhere, and the C library's formatting follows the locale Qt sets from the environment.
#pragma once

#include <string>

namespace quinzola {

// The form "%.1f" gives in the C locale: "3.3", "-0.5", "inf".
std::string OneDecimal(double value);
// The form "%+.2g" gives in the C locale: "+10", "+2.6", "+1.2e+02".
std::string SignedTwoDigits(double value);
// The average of the statistics lines and the data box: "-" for no games, else points / games with one
// decimal. Each caller converts its figures to double as its own text is defined.
std::string AverageText(double points, double games);

}  // namespace quinzola
