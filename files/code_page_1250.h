// Conversion between the Central European Windows code page (1250), in which names are stored, and UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace quinzola {

std::string Cp1250ToUtf8(std::string_view bytes);
// A character that code page 1250 cannot hold becomes '?'.
std::string Utf8ToCp1250(std::string_view text);
char Cp1250FromCodePoint(char32_t code);

}  // namespace quinzola
