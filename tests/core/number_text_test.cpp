// Numbers on screen read the same under every locale: a Hungarian one would otherwise turn the decimal
// point into a comma, since Qt sets the C library's locale from the environment.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "line_sweep.h"
#include "number_text.h"

namespace quinzola {
namespace {

std::string Printf(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

class HungarianLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::setlocale(LC_ALL, "hu_HU.UTF-8") == nullptr) {
            if (std::getenv("CI") != nullptr) {
                FAIL() << "hu_HU.UTF-8 is missing: scripts/install-deps generates it";
            }
            GTEST_SKIP() << "hu_HU.UTF-8 is not generated here";
        }
        ASSERT_EQ(Printf("%.1f", 2.5), "2,5") << "the locale really uses a decimal comma";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(HungarianLocale, NumbersKeepTheirDecimalPoint)
{
    struct Case {
        double value;
        const char* oneDecimal;
        const char* signedTwoDigits;
    };
    for (const Case& c : {Case{10.0 / 3, "3.3", "+3.3"}, Case{0, "0.0", "+0"}, Case{13.0 / 5, "2.6", "+2.6"},
                          Case{-0.25, "-0.2", "-0.25"}, Case{118, "118.0", "+1.2e+02"}, Case{10, "10.0", "+10"}}) {
        EXPECT_EQ(OneDecimal(c.value), c.oneDecimal) << c.value;
        EXPECT_EQ(SignedTwoDigits(c.value), c.signedTwoDigits) << c.value;
    }
    EXPECT_EQ(AverageText(10, 3), "3.3");
    EXPECT_EQ(AverageText(5, 0), "-");
    char label[GainLabelSize];
    FormatGainLabel(18, 6, label);
    EXPECT_STREQ(label, "+3");
    FormatGainLabel(18, 7, label);
    EXPECT_STREQ(label, "+2.6");
}

// The texts are exactly those of the C library's formats in the C locale, over a wide range of values.
TEST(NumberText, MatchesTheCFormatsInTheCLocale)
{
    for (int i = -3000; i <= 3000; ++i) {
        const double value = i * 0.0173 * std::abs(i);
        ASSERT_EQ(OneDecimal(value), Printf("%.1f", value)) << value;
        ASSERT_EQ(SignedTwoDigits(value), Printf("%+.2g", value)) << value;
    }
    for (int gain = 10; gain < 200; gain += 7) {
        for (int count = 5; count <= 17; ++count) {
            const double value = static_cast<double>(gain) / count;
            EXPECT_EQ(SignedTwoDigits(value), Printf("%+.2g", value));
            EXPECT_EQ(OneDecimal(value), Printf("%.1f", value));
        }
    }
}

}  // namespace
}  // namespace quinzola
