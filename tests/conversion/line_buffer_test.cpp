#include "conversion/line_buffer.h"
#include "conversion/line_cutter.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace flugweg {
namespace {

std::vector<std::string> linesOf(std::string bytes) {
    const LineBuffer buffer(std::move(bytes));
    return {buffer.begin(), buffer.end()};
}

struct SplitCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

class LineSplitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LineSplitting, CutsLinesAsTheLogReaderDoes) {
    EXPECT_EQ(linesOf(GetParam().bytes), GetParam().lines);
}

// The text in three pieces, cut at every pair of places: a piece may end between CR and LF,
// inside a line, or at a NUL, and the lines must not change.
TEST_P(LineSplitting, CutsTheSameLinesFromPieces) {
    const std::string_view bytes = GetParam().bytes;
    LineCutter cutter; // one cutter for every cut, as a batch reuses it
    for (std::size_t first = 0; first <= bytes.size(); ++first) {
        for (std::size_t second = first; second <= bytes.size(); ++second) {
            std::vector<std::string> lines;
            const auto take = [&lines](std::string_view line) { lines.emplace_back(line); };
            if (cutter.feed(bytes.substr(0, first), take) &&
                cutter.feed(bytes.substr(first, second - first), take)) {
                cutter.feed(bytes.substr(second), take);
            }
            cutter.finish(take);
            EXPECT_EQ(lines, GetParam().lines) << "cut at " << first << " and " << second;
        }
    }
}

using Lines = std::vector<std::string>;
INSTANTIATE_TEST_SUITE_P(
    Texts, LineSplitting,
    ::testing::Values(SplitCase{"Empty", "", Lines{}},
                      SplitCase{"NoFinalLineEnd", "a\r\nb", Lines{"a", "b"}},
                      SplitCase{"CrLf", "a\r\nb\r\n", Lines{"a", "b"}},
                      SplitCase{"LfOnly", "a\nb\n", Lines{"a", "b"}},
                      SplitCase{"CrOnly", "a\rb\r", Lines{"a", "b"}},
                      SplitCase{"Mixed", "a\rb\nc\r\nd", Lines{"a", "b", "c", "d"}},
                      SplitCase{"LfCrIsTwoEnds", "a\n\rb", Lines{"a", "", "b"}},
                      SplitCase{"EmptyLinesKept", "\r\n\r\nx\r\n", Lines{"", "", "x"}},
                      SplitCase{"LoneLineEnd", "\n", Lines{""}},
                      SplitCase{"NulEndsText", std::string("a\r\nb\0c\r\nd", 9), Lines{"a", "b"}},
                      SplitCase{"NulAfterLineEnd", std::string("a\r\n\0b", 5), Lines{"a"}},
                      SplitCase{"NulFirst", std::string("\0abc", 4), Lines{}},
                      SplitCase{"HighBytesKept", "\xc3\xa4\xff\r\n", Lines{"\xc3\xa4\xff"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineBuffer, IndexesLinesInPlace) {
    const LineBuffer buffer(std::string("B1\r\nC2\r\nH3"));
    ASSERT_EQ(buffer.size(), 3u);
    EXPECT_EQ(buffer[2], "H3");
    EXPECT_EQ(buffer[1].data(), buffer.text().data() + 4); // a view into the one block
}

} // namespace
} // namespace flugweg
