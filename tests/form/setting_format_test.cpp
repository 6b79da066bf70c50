// How a setting's value is shown: right-aligned, a half rounded away from zero on the exact
// binary value, no sign on zero, the point in every locale.
#include "form/setting_format.h"

#include <clocale>
#include <gtest/gtest.h>
#include <limits>

namespace flugweg {
using flugweg::formatSetting;

namespace {

TEST(SettingFormat, Formats) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        // The window's own forms.
        {double(0.1F), 3, " 0.100"},
        {0.0, 0, "     0"},
        {25.0, 0, "    25"},
        {5.0, 2, "  5.00"},
        {double(-0.05F), 2, " -0.05"},
        // Halves go away from zero, where printf would go to the even neighbour.
        {2.5, 0, "     3"},
        {0.5, 0, "     1"},
        {-2.5, 0, "    -3"},
        {0.125, 2, "  0.13"},
        {0.0625, 3, " 0.063"},
        // Judged on the exact binary value: 0.15 is stored a little below the half.
        {double(1.005F), 2, "  1.00"},
        {0.15, 1, "   0.1"},
        {double(0.15F), 1, "   0.2"},
        // Carries run through the point and grow the number.
        {9.9996, 3, "10.000"},
        {999.5, 0, "  1000"},
        // No sign on what is shown as zero.
        {-0.0, 0, "     0"},
        {-0.4, 0, "     0"},
        {-0.0004, 3, " 0.000"},
        {-0.0005000001, 3, "-0.001"},
        // Wider than six characters: no padding, nothing cut.
        {1234567.0, 0, "1234567"},
        {123.25, 3, "123.250"},
        {double(std::numeric_limits<float>::max()), 0, "340282346638528859811704183484516925440"},
        {double(std::numeric_limits<float>::denorm_min()), 3, " 0.000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatSetting(c.value, c.decimals), c.expected) << c.value;
    }
}

TEST(SettingFormat, PointInEveryLocale) {
    // A locale with a decimal comma must not leak into the fields.
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (german == nullptr) {
        german = std::setlocale(LC_ALL, "de_DE");
    }
    if (german == nullptr) {
        GTEST_SKIP() << "no German locale installed to test a decimal comma against";
    }
    const std::string shown = formatSetting(0.5, 3);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(shown, " 0.500");
}

} // namespace
} // namespace flugweg
