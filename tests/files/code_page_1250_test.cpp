// Names between code page 1250 bytes and UTF-8.
#include <gtest/gtest.h>

#include "code_page_1250.h"

namespace quinzola {
namespace {

TEST(CodePage1250, HungarianLettersRoundTripAndOthersBecomeQuestionMarks)
{
    const std::string hungarian = "Árvíztűrő tükörfúrógép ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP";
    const std::string bytes = Utf8ToCp1250(hungarian);
    // 9 + 12 + 9 + 12 letters and 3 spaces make 45, so an accented letter takes one byte here, not
    // its two UTF-8 bytes.
    EXPECT_EQ(bytes.size(), 45u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xC1);  // Á
    EXPECT_EQ(static_cast<unsigned char>(bytes[6]), 0xFB);  // ű
    EXPECT_EQ(static_cast<unsigned char>(bytes[8]), 0xF5);  // ő
    EXPECT_EQ(Cp1250ToUtf8(bytes), hungarian);

    // One question mark stands for one character, not one byte: the four-byte emoji gives a single
    // one.
    EXPECT_EQ(Utf8ToCp1250("Ł€ ñ 日本 🙂"), "\xA3\x80 ? ?? ?");
    // The lead byte lacks its second byte; the space after it must survive.
    EXPECT_EQ(Utf8ToCp1250("bad \xC3 tail"), "bad ? tail");
    std::string all;
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(all)), all);
}

}  // namespace
}  // namespace quinzola
