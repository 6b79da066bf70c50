#include "flight/dz_rate.h"
#include "flight/figure_text.h"

#include <gtest/gtest.h>

namespace flugweg {
namespace {

struct FigureCase {
    double value;
    int decimals;
    bool dropTrailingZeros;
    const char* text;
};

class FigureText : public ::testing::TestWithParam<FigureCase> {};

TEST_P(FigureText, RoundsHalfAwayFromZeroAsWritten) {
    const FigureCase& c = GetParam();
    EXPECT_EQ(figureText(c.value, c.decimals, ',', c.dropTrailingZeros), c.text) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Figures, FigureText,
    ::testing::Values(
        // Halves that binary floating point holds exactly: printf would round them to even.
        FigureCase{0.625, 2, false, "0,63"}, FigureCase{0.125, 2, false, "0,13"},
        FigureCase{0.375, 2, false, "0,38"}, FigureCase{2.5, 0, false, "3"},
        FigureCase{0.5, 0, false, "1"}, FigureCase{3.5, 0, false, "4"},
        FigureCase{-0.625, 2, false, "-0,63"}, FigureCase{-2.5, 0, false, "-3"},
        // Halves as written that binary floating point holds a little below.
        FigureCase{1.005, 2, false, "1,01"}, FigureCase{2.675, 2, false, "2,68"},
        // Below a half, carries and the places filled up.
        FigureCase{0.624, 2, false, "0,62"}, FigureCase{9.995, 2, false, "10,00"},
        FigureCase{99.5, 0, false, "100"}, FigureCase{12, 2, false, "12,00"},
        FigureCase{10.0 / 3, 2, false, "3,33"}, FigureCase{0, 2, false, "0,00"},
        // Nothing left of a small negative figure but zero, without a sign.
        FigureCase{-0.004, 2, false, "0,00"}, FigureCase{-0.4, 0, false, "0"},
        FigureCase{-0.0, 1, false, "0,0"},
        // Trailing zeros dropped, the mark with them when no place is left.
        FigureCase{2.5, 3, true, "2,5"}, FigureCase{5, 3, true, "5"},
        FigureCase{0.1000000014901161, 3, true, "0,1"}, FigureCase{0.9996, 3, true, "1"},
        FigureCase{-1.25, 3, true, "-1,25"},
        // Far from one: the digits as written, far below; all of a whole number's, far above.
        FigureCase{0.00015, 4, false, "0,0002"}, FigureCase{1e-7, 2, false, "0,00"},
        FigureCase{1e20, 0, false, "100000000000000000000"},
        FigureCase{1152921504606846976.0, 1, false, "1152921504606846976,0"}));

TEST(FigureText, DecimalMarkIsTheCallers) {
    EXPECT_EQ(figureText(0.25, 1, '.'), "0.3");
    EXPECT_EQ(figureText(1234.5, 0, '.'), "1235");
}

TEST(FigureText, GermanGroupsTheThousandsByPoints) {
    const FigureCase cases[] = {
        {2840, 0, false, "2.840"},        {999.5, 0, false, "1.000"},
        {999.4, 0, false, "999"},         {-1234567, 0, false, "-1.234.567"},
        {12345.64, 1, false, "12.345,6"}, {1.45, 1, false, "1,5"},
        {-0.04, 1, false, "0,0"},         {100000, 2, false, "100.000,00"},
    };
    for (const FigureCase& c : cases) {
        EXPECT_EQ(germanFigureText(c.value, c.decimals), c.text) << c.value;
    }
}

TEST(DzRate, ClimbRateRoundsHalfAwayFromZero) {
    EXPECT_EQ(dzRateLine(2.5f, 4), "dZ 2,5 m bei 4 s = 0,63 m/s");
    EXPECT_EQ(dzRateLine(0.5f, 4), "dZ 0,5 m bei 4 s = 0,13 m/s");
    EXPECT_EQ(dzRateLine(0.625f, 1), "dZ 0,625 m bei 1 s = 0,63 m/s");
}

} // namespace
} // namespace flugweg
