#include "conversion/line_buffer.h"
#include "conversion/line_cutter.h"

#include <cstdint>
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
                      SplitCase{"HighBytesKept", "\xc3\xa4\xff\r\n", Lines{"\xc3\xa4\xff"}},
                      // Longer than the 64-byte blocks lines are found in, at every alignment
                      // the cuts give: a CR LF across two blocks, a line longer than a block,
                      // every kind of end and a NUL inside a block.
                      SplitCase{"CrLfAcrossBlocks",
                                std::string(63, 'x') + "\r\n" + std::string(70, 'y') + "\r\nz",
                                Lines{std::string(63, 'x'), std::string(70, 'y'), "z"}},
                      SplitCase{"AllEndsInBlocks",
                                std::string(40, 'a') + "\r" + std::string(30, 'b') + "\n\n" +
                                    std::string(25, 'c') + "\r\n" + std::string(10, 'd') +
                                    std::string("\0ef\r\n", 5),
                                Lines{std::string(40, 'a'), std::string(30, 'b'), "",
                                      std::string(25, 'c'), std::string(10, 'd')}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every byte value at every place of a block, in both ways of finding the stops.
TEST(LineStops, MaskMarksExactlyCrLfAndNul) {
    for (int value = 0; value < 256; ++value) {
        const bool stop = value == '\r' || value == '\n' || value == 0;
        for (int place = 0; place < 64; ++place) {
            std::string block(64, 'x');
            block[static_cast<std::size_t>(place)] = static_cast<char>(value);
            const std::uint64_t expected = stop ? std::uint64_t{1} << place : 0;
            ASSERT_EQ(detail::stopMask(block.data()), expected) << value << " at " << place;
            ASSERT_EQ(detail::stopMaskByWords(block.data()), expected) << value << " at " << place;
        }
    }
    const std::string mixed = std::string("\r\n\0\x8d\x8a\x80\x0e\x0b", 8) + std::string(56, '\n');
    EXPECT_EQ(detail::stopMask(mixed.data()), 0xFFFFFFFFFFFFFF07u);
    EXPECT_EQ(detail::stopMaskByWords(mixed.data()), 0xFFFFFFFFFFFFFF07u);
}

TEST(LineBuffer, IndexesLinesInPlace) {
    const LineBuffer buffer(std::string("B1\r\nC2\r\nH3"));
    ASSERT_EQ(buffer.size(), 3u);
    EXPECT_EQ(buffer[2], "H3");
    EXPECT_EQ(buffer[1].data(), buffer.text().data() + 4); // a view into the one block
}

} // namespace
} // namespace flugweg
