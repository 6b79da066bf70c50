// The fix reader's positions are exact only with the x87 precision control at 64 bits; a thread
// that starts at 53 (every thread but the first on Windows) must still read the same bits.

#include "conversion/extended_precision.h"
#include "conversion/fix_reader.h"
#include "conversion/log_conversion.h"
#include "conversion/segmentation.h"
#include "support/fixes_read.h"
#include "support/x87_control.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace flugweg {
namespace {

#ifdef FLUGWEG_TEST_X87

using testing::x87Bits24;
using testing::x87Bits53;
using testing::x87Bits64;
using testing::x87ControlWord;
using testing::x87PrecisionMask;
using Precision = testing::X87Precision;

// A line whose written position differs in its last bit when the sums are rounded to 53 bits.
constexpr const char* sensitiveLine = "B1200000355511N15537012EA0100001000";
// The doubles that the position in sensitiveLine rounds to when its sums keep 64 bits. They must
// change together with that line.
constexpr std::uint64_t longitudeBits = 0x406373bd5f29ea6d;
constexpr std::uint64_t latitudeBits = 0x400f66c684fbc479;

// Takes a new template and sink on each call, so that two results for the same lines can differ
// only through the precision the thread runs at.
std::string convertedBytes(const LineBuffer& lines) {
    OverlayTemplate tmpl;
    MemorySink sink;
    convertLog(lines, 0.0f, tmpl, sink);
    return sink.take();
}

// The parameter is the precision setting of the x87 control word that the thread has when the
// guard or the reader starts.
class ExtendedPrecisionTest : public ::testing::TestWithParam<std::uint16_t> {};

TEST_P(ExtendedPrecisionTest, GuardHoldsSixtyFourBitsAndGivesTheThreadItsOwnBack) {
    const Precision start(GetParam());
    // Read after the precision is set, so it holds the tested setting and not the one the test was
    // entered with.
    const std::uint16_t before = x87ControlWord();
    {
        // The block ends the guard's life before the last check, which looks at the control word
        // the guard leaves behind.
        const ExtendedPrecision precision;
        EXPECT_EQ(x87ControlWord() & x87PrecisionMask, x87Bits64);
        EXPECT_EQ(x87ControlWord() & ~x87PrecisionMask,
                  before & ~x87PrecisionMask); // rounding, masks
    }
    EXPECT_EQ(x87ControlWord(), before);
}

TEST_P(ExtendedPrecisionTest, ReadingGivesTheSixtyFourBitPositionsAtAnyPrecision) {
    // The line stands twice because a single fix makes no record, and the byte comparison would
    // then cover no position.
    const LineBuffer lines(std::string("HFDTE150701\r\n") + sensitiveLine + "\r\n" + sensitiveLine +
                           "\r\n");
    // Must be taken before the precision is changed below; otherwise both conversions would run at
    // the tested setting and could be wrong alike.
    const std::string expectedBytes = convertedBytes(lines);

    const Precision start(GetParam());
    const std::uint16_t before = x87ControlWord();
    const auto direct = readFixLine(sensitiveLine); // unguarded: shows what is at stake
    ASSERT_TRUE(direct.has_value());
    // At 64 bits the unguarded reading is already exact, so a difference is expected at 24 and 53
    // bits only.
    if (GetParam() != x87Bits64) {
        EXPECT_NE(std::bit_cast<std::uint64_t>(static_cast<double>(direct->longitude)),
                  longitudeBits)
            << "this precision gives the same position; the test would not see it lost";
    }
    const std::vector<TrackFix> fixes = testing::fixesRead(lines);
    ASSERT_EQ(fixes.size(), 2u);
    // The value is narrowed to double first, since the expected pattern is that of a double and a
    // long double may hold more bits.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(fixes[0].longitude)), longitudeBits);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(fixes[0].latitude)), latitudeBits);
    EXPECT_EQ(convertedBytes(lines), expectedBytes);
    // Neither the reading nor the conversion may leave the thread at another precision than it
    // came with.
    EXPECT_EQ(x87ControlWord(), before);
}

INSTANTIATE_TEST_SUITE_P(Precisions, ExtendedPrecisionTest,
                         ::testing::Values(x87Bits24, x87Bits53, x87Bits64),
                         [](const ::testing::TestParamInfo<std::uint16_t>& info) {
                             return info.param == x87Bits24   ? std::string("bits24")
                                    : info.param == x87Bits53 ? std::string("bits53")
                                                              : std::string("bits64");
                         });

#endif

} // namespace
} // namespace flugweg
