/*
 * Checks the conversions between numbers and text against exact strings, so a changed digit, sign
 * or trailing zero shows up. The fixed-form cases run as rows through one parameterised test,
 * while integers, parsers and substring copying have tests of their own. The Parse functions
 * report a refused text by returning false; the StrTo functions throw EConvertError instead.
 */
#include "NumberText.h"

#include <gtest/gtest.h>

struct FixedCase {
    double value;
    // P counts significant digits and D decimals. The coarser of the two places sets the rounding,
    // but D alone sets how many decimals are written: 102.2 with P=3 rounds to 102, and D=1 still
    // writes 102.0.
    int P, D;
    const char* text;
};

class FixedTextTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedTextTest, RoundsAtTheCoarserOfDigitsAndDecimals)
{
    const auto& c = GetParam();
    EXPECT_EQ(FixedText(c.value, c.P, c.D), c.text) << c.value << " P=" << c.P << " D=" << c.D;
}

INSTANTIATE_TEST_SUITE_P(Boundaries, FixedTextTest, ::testing::Values(
    FixedCase{0.0, 4, 0, "0"},
    FixedCase{12.5, 4, 0, "13"},          // halves go away from zero
    FixedCase{12.4, 4, 0, "12"},
    FixedCase{102.2, 4, 0, "102"},
    FixedCase{359.9, 4, 0, "360"},
    FixedCase{0.5, 4, 0, "1"},
    FixedCase{-0.4, 4, 0, "0"},           // no "-0"
    FixedCase{-0.6, 4, 0, "-1"},
    FixedCase{12345.6, 4, 0, "12350"},    // four significant digits win over zero decimals
    FixedCase{9999.5, 4, 0, "10000"},     // carry into a new digit
    FixedCase{0.1, 3, 1, "0.1"},
    FixedCase{0.15, 3, 1, "0.2"},         // the decimal form rounds, not its binary neighbour
    FixedCase{25.4, 3, 1, "25.4"},
    FixedCase{102.2, 3, 1, "102.0"},      // three significant digits, still one decimal written
    FixedCase{53.50205666666, 9, 6, "53.502057"},
    FixedCase{-123.3953833, 9, 6, "-123.395383"},
    FixedCase{179.9999995, 9, 6, "180.000000"},
    FixedCase{-180.0, 9, 6, "-180.000000"},
    FixedCase{0.0000004, 9, 6, "0.000000"},
    FixedCase{0.0000005, 9, 6, "0.000001"},
    FixedCase{-1.0 / 600000.0, 9, 6, "-0.000002"},
    FixedCase{1.0e-300, 9, 6, "0.000000"},
    FixedCase{123456789.0, 9, 6, "123456789.000000"}));

TEST(NumberText, IntegersAndParsers)
{
    EXPECT_EQ(IntText(0), "0");
    EXPECT_EQ(IntText(-42), "-42");
    EXPECT_EQ(IntText(999999999), "999999999");

    int64_t i = 0;
    EXPECT_TRUE(ParseInt("+17", i));
    EXPECT_EQ(i, 17);
    EXPECT_FALSE(ParseInt("", i));
    EXPECT_FALSE(ParseInt("12a", i));
    EXPECT_FALSE(ParseInt(" 12", i));
    double d = 0;
    EXPECT_TRUE(ParseFloat("-53.5", d));
    EXPECT_DOUBLE_EQ(d, -53.5);
    EXPECT_FALSE(ParseFloat("53,5", d));
    EXPECT_FALSE(ParseFloat("1e5", d));
    EXPECT_FALSE(ParseFloat("n.a.", d));

    EXPECT_THROW(StrToInt(""), EConvertError);
    EXPECT_THROW(StrToFloat("x"), EConvertError);
}

TEST(NumberText, CopyCharsNeverReadsPastTheText)
{
    // Positions count from 1, so start 5 and length 2 in 120609 give 09. A length past the end is
    // cut to what is there, and start 0 gives an empty text.
    EXPECT_EQ(CopyChars("120609", 5, 2), "09");
    EXPECT_EQ(CopyChars("1206", 3, 4), "06");
    EXPECT_EQ(CopyChars("12", 5, 2), "");
    EXPECT_EQ(CopyChars("12", 0, 2), "");
}
