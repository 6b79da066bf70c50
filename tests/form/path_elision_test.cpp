#include "form/path_elision.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace flugweg {
namespace {

// Every character 6 pixels wide, "…" too; a row of 30 characters is 180 pixels.
double sixPixelsEach(std::string_view text) {
    double width = 0;
    for (const char c : text) {
        width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 6 : 0;
    }
    return width;
}

bool backslash(char c) {
    return c == '\\';
}

std::string elided(std::string_view path, int characters) {
    return elidedPath(path, characters * 6, sixPixelsEach, backslash);
}

struct ElisionCase {
    const char* path;
    int characters; // the row's width
    const char* shown;
};

class PathElision : public ::testing::TestWithParam<ElisionCase> {};

TEST_P(PathElision, KeepsTheNameWholeAndTheNearestFolder) {
    const ElisionCase& c = GetParam();
    const std::string shown = elided(c.path, c.characters);
    EXPECT_EQ(shown, c.shown);
    EXPECT_LE(sixPixelsEach(shown), c.characters * 6);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, PathElision,
    ::testing::Values(
        // Fits: whole, however narrow the room left.
        ElisionCase{"C:\\Flights\\0701.igc", 40, "C:\\Flights\\0701.igc"},
        ElisionCase{"C:\\Flights\\0701.igc", 19, "C:\\Flights\\0701.igc"},
        // The folders cut in their middle; the start and the nearest folder stay.
        ElisionCase{"C:\\Users\\pilot\\Flights\\2019\\0701.igc", 30,
                    "C:\\Users…Flights\\2019\\0701.igc"},
        ElisionCase{"Z:\\home\\pilot\\data\\m07\\f001.igc", 20, "Z:\\…ata\\m07\\f001.igc"},
        ElisionCase{"Z:\\home\\pilot\\data\\m07\\f001.igc", 14, "…\\m07\\f001.igc"},
        // No room for the nearest folder whole: it is cut too, then only the name is left.
        ElisionCase{"Z:\\home\\pilot\\data\\m07\\f001.igc", 12, "Z…7\\f001.igc"},
        ElisionCase{"Z:\\home\\pilot\\data\\m07\\f001.igc", 10, "…\\f001.igc"},
        ElisionCase{"Z:\\home\\pilot\\data\\m07\\f001.igc", 9, "f001.igc"},
        ElisionCase{"Z:\\home\\pilot\\data\\m07\\f001.igc", 8, "f001.igc"},
        // A long name: whole while it fits, its extension kept when it does not. Without room for
        // the nearest folder whole, that folder is cut as well.
        ElisionCase{"D:\\aerofiles\\skydrop-2019-04-15.igc", 26, "D…s\\skydrop-2019-04-15.igc"},
        ElisionCase{"D:\\aerofiles\\skydrop-2019-04-15.igc", 22, "skydrop-2019-04-15.igc"},
        ElisionCase{"D:\\aerofiles\\skydrop-2019-04-15.igc", 12, "skyd…-15.igc"},
        ElisionCase{"D:\\a\\2024-06-18 Renato Späni 420032.igc", 20, "2024-06-… 420032.igc"},
        // Characters, not bytes: a name in UTF-8 is never cut inside a letter.
        ElisionCase{"C:\\Flüge\\Ödön\\Ärger-über-Föhn.igc", 30, "C:…ge\\Ödön\\Ärger-über-Föhn.igc"},
        ElisionCase{"C:\\Flüge\\Ödön\\Ärger-über-Föhn.igc", 24, "C:…n\\Ärger-über-Föhn.igc"},
        ElisionCase{"C:\\Flüge\\Ärger-über-Föhn-am-Säntis.igc", 16, "Ärger-…äntis.igc"}));

TEST(PathElision, LogsOfOneNameInTenFoldersStayApart) {
    std::set<std::string> shown;
    for (int folder = 1; folder <= 10; ++folder) {
        const std::string nearest = folder < 10 ? "m0" + std::to_string(folder) : "m10";
        const std::string path = "Z:\\home\\pilot\\flugweg\\data\\" + nearest + "\\f001.igc";
        const std::string text = elided(path, 22);
        EXPECT_TRUE(text.ends_with("\\" + nearest + "\\f001.igc")) << text;
        EXPECT_TRUE(text.starts_with("Z:\\")) << text;
        shown.insert(text);
    }
    EXPECT_EQ(shown.size(), 10U);
}

TEST(PathElision, SlashSeparatesWhereThePlatformSaysSo) {
    const auto slash = [](char c) { return c == '/'; };
    EXPECT_EQ(elidedPath("/home/pilot/flights/m07/f001.igc", 20 * 6, sixPixelsEach, slash),
              "/ho…hts/m07/f001.igc");
    // Without a separator the whole text is a file name.
    EXPECT_EQ(elidedPath("no-folder-at-all.igc", 12 * 6, sixPixelsEach, slash), "no-f…all.igc");
}

} // namespace
} // namespace flugweg
