/*
 * Fixes which texts count as numbers and what they are worth. readDecimalText is tried on a table
 * of texts and must take the whole text or give nothing; readFloatSetting is tried at the edges of
 * the float range, where a value is refused, becomes zero or is rounded to a neighbour.
 */
#include "conversion/decimal_text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

namespace flugweg {
namespace {

struct DecimalCase {
    std::string text;
    // Empty means that the text must be refused, which is not the same as the value 0 that "." and
    // "1e-99999" give.
    std::optional<long double> value;
};

class DecimalText : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalText, ReadsWholeTextOrNothing) {
    const DecimalCase& c = GetParam();
    const auto value = readDecimalText(c.text);
    // Once both sides are known to agree on having a value, the dereference below cannot meet an
    // empty one.
    ASSERT_EQ(value.has_value(), c.value.has_value()) << '"' << c.text << '"';
    if (c.value) {
        EXPECT_EQ(*value, *c.value) << '"' << c.text << '"';
    }
}

// Leading spaces are skipped, but a tab or a trailing space refuses the text. A lone point reads
// as 0 while a lone sign does not read, and an exponent needs digits. Too small a value becomes 0;
// too large a one is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalText,
    ::testing::Values(DecimalCase{"587", 587.0L}, DecimalCase{"  00587", 587.0L},
                      DecimalCase{"+12", 12.0L}, DecimalCase{"-3", -3.0L}, DecimalCase{"5.", 5.0L},
                      DecimalCase{".5", 0.5L}, DecimalCase{".", 0.0L}, DecimalCase{"-.", 0.0L},
                      DecimalCase{"1.5e2", 150.0L}, DecimalCase{"2E-1", 0.2L},
                      DecimalCase{"1e+3", 1000.0L}, DecimalCase{"0.1", 0.1L},
                      DecimalCase{"1e-99999", 0.0L}, DecimalCase{"", std::nullopt},
                      DecimalCase{"   ", std::nullopt}, DecimalCase{"-", std::nullopt},
                      DecimalCase{" + ", std::nullopt}, DecimalCase{"12 ", std::nullopt},
                      DecimalCase{"1,5", std::nullopt}, DecimalCase{"1.2.3", std::nullopt},
                      DecimalCase{"1e", std::nullopt}, DecimalCase{"1e+", std::nullopt},
                      DecimalCase{"--1", std::nullopt}, DecimalCase{"0x10", std::nullopt},
                      DecimalCase{"inf", std::nullopt}, DecimalCase{"nan", std::nullopt},
                      DecimalCase{"\t1", std::nullopt}, DecimalCase{"1e99999", std::nullopt}));

// The largest finite float is about 3.4e38, so 3e38 fits and -4e38 does not.
TEST(FloatSetting, RejectsWhatAFloatCannotHold) {
    EXPECT_FALSE(readFloatSetting("1e39").has_value());
    EXPECT_FALSE(readFloatSetting("-4e38").has_value());
    ASSERT_TRUE(readFloatSetting("3e38").has_value());
    EXPECT_EQ(*readFloatSetting("3e38"), 3e38f);
}

TEST(FloatSetting, RoundsTinyValuesToTheNearestFloat) {
    const auto tiny = readFloatSetting("1e-50");
    ASSERT_TRUE(tiny.has_value());
    EXPECT_EQ(*tiny, 0.0f);
    // The smallest float above zero is about 1.4e-45. 1e-45 is more than half of it and rounds up
    // to it, while 1e-50 rounds down to zero.
    const auto subnormal = readFloatSetting("1e-45");
    ASSERT_TRUE(subnormal.has_value());
    EXPECT_EQ(*subnormal, std::numeric_limits<float>::denorm_min());
}

TEST(FloatSetting, RoundsOnceFromTheDecimalText) {
    // 0.1 as a float is the float nearest to one tenth, not a double rounded a second time.
    EXPECT_EQ(*readFloatSetting("0.1"), 0.1f);
    EXPECT_EQ(*readFloatSetting("2.5"), 2.5f);
    // This is 2^24 + 1, halfway between two floats; the tie goes to the even one, 16777216.
    EXPECT_EQ(*readFloatSetting("16777217"), 16777216.0f);
}

} // namespace
} // namespace flugweg
