// Conversion between code page 1250 bytes and UTF-8 text.
#include "code_page_1250.h"

#include <array>

namespace quinzola {

namespace {

// Unicode for the bytes 0x80..0xFF; the five unassigned bytes map to the C1 control of the same value.
constexpr std::array<char16_t, 128> HighHalf{
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // 0xF8
};

// Handles one to three bytes, enough because the callers' values come from ASCII or the char16_t
// table. U+0151 has 5 above its low six bits and 0x11 in them, giving C5 91; U+20AC gives E2 82
// AC.
void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i], advancing i; malformed input yields U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i)
{
    // Needs i < text.size(). The lead byte is consumed whatever it is, so each call advances and a
    // caller's loop ends even on malformed text.
    const auto lead = static_cast<unsigned char>(text[i++]);
    int extra = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks a sequence is not consumed, so it starts the next character: C5 41
        // yields U+FFFD and then 'A'. Text ending inside a sequence also yields U+FFFD.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return 0xFFFD;
        }
        // Each continuation byte adds six low bits: C5 91 starts as 5 and becomes 5 * 64 + 0x11 =
        // 0x151.
        code = code << 6 | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return code;
}

}  // namespace

std::string Cp1250ToUtf8(std::string_view bytes)
{
    std::string out;
    // Only a first guess: characters such as U+20AC take three bytes, and the string grows if
    // needed.
    out.reserve(bytes.size() * 2);
    for (const char ch : bytes) {
        // char may be signed, so without the cast a high byte could be negative, pass the ASCII
        // test and never reach the table.
        const auto byte = static_cast<unsigned char>(ch);
        AppendUtf8(out, byte < 0x80 ? byte : HighHalf[byte - 0x80]);
    }
    return out;
}

char Cp1250FromCodePoint(char32_t code)
{
    if (code < 0x80) {
        return static_cast<char>(code);
    }
    // Searches the table backwards from value to index: U+0151 stands at index 0x75, so the byte
    // is 0xF5. U+FFFD is not in the table, so malformed input ends up as '?'.
    for (std::size_t i = 0; i < HighHalf.size(); ++i) {
        if (HighHalf[i] == code) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

std::string Utf8ToCp1250(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // The loop has no increment because NextCodePoint moves i. Each character takes at least one
    // input byte and gives one output byte, so the reserved size suffices.
    for (std::size_t i = 0; i < text.size();) {
        out += Cp1250FromCodePoint(NextCodePoint(text, i));
    }
    return out;
}

}  // namespace quinzola
