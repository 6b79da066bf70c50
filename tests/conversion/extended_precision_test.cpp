// The fix reader's positions are exact only with the x87 precision control at 64 bits; a thread
// that starts at 53 (every thread but the first on Windows) must still read the same bits.

#include "conversion/extended_precision.h"
#include "conversion/fix_reader.h"
#include "conversion/log_conversion.h"
#include "conversion/segmentation.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace flugweg {
namespace {

#if (defined(__i386__) || defined(__x86_64__)) && defined(__GNUC__)

std::uint16_t controlWord() {
    std::uint16_t word = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(word) : : "memory");
    return word;
}

void setControlWord(std::uint16_t word) {
    __asm__ __volatile__("fldcw %0" : : "m"(word) : "memory");
}

constexpr std::uint16_t precisionMask = 0x0300;
constexpr std::uint16_t bits24 = 0x0000;
constexpr std::uint16_t bits53 = 0x0200;
constexpr std::uint16_t bits64 = 0x0300;

// Sets a precision for one test and gives the thread its own word back after.
class Precision {
public:
    explicit Precision(std::uint16_t bits) : saved_(controlWord()) {
        setControlWord(static_cast<std::uint16_t>((saved_ & ~precisionMask) | bits));
    }
    ~Precision() { setControlWord(saved_); }

private:
    std::uint16_t saved_;
};

// A line whose written position differs in its last bit when the sums are rounded to 53 bits.
constexpr const char* sensitiveLine = "B1200000355511N15537012EA0100001000";
constexpr std::uint64_t longitudeBits = 0x406373bd5f29ea6d;
constexpr std::uint64_t latitudeBits = 0x400f66c684fbc479;

std::string convertedBytes(const LineBuffer& lines) {
    OverlayTemplate tmpl;
    MemorySink sink;
    convertLog(lines, 0.0f, tmpl, sink);
    return sink.take();
}

class ExtendedPrecisionTest : public ::testing::TestWithParam<std::uint16_t> {};

TEST_P(ExtendedPrecisionTest, GuardHoldsSixtyFourBitsAndGivesTheThreadItsOwnBack) {
    const Precision start(GetParam());
    const std::uint16_t before = controlWord();
    {
        const ExtendedPrecision precision;
        EXPECT_EQ(controlWord() & precisionMask, bits64);
        EXPECT_EQ(controlWord() & ~precisionMask, before & ~precisionMask); // rounding, masks
    }
    EXPECT_EQ(controlWord(), before);
}

TEST_P(ExtendedPrecisionTest, ReadingGivesTheSixtyFourBitPositionsAtAnyPrecision) {
    const LineBuffer lines(std::string("HFDTE150701\r\n") + sensitiveLine + "\r\n" + sensitiveLine +
                           "\r\n");
    const std::string expectedBytes = convertedBytes(lines);

    const Precision start(GetParam());
    const std::uint16_t before = controlWord();
    const auto direct = readFixLine(sensitiveLine); // unguarded: shows what is at stake
    ASSERT_TRUE(direct.has_value());
    if (GetParam() != bits64) {
        EXPECT_NE(std::bit_cast<std::uint64_t>(static_cast<double>(direct->longitude)),
                  longitudeBits)
            << "this precision gives the same position; the test would not see it lost";
    }
    const TrackSteps steps = readTrackSteps(lines, 0.0f);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(steps[0].point.longitude), longitudeBits);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(steps[0].point.latitude), latitudeBits);
    EXPECT_EQ(convertedBytes(lines), expectedBytes);
    EXPECT_EQ(controlWord(), before);
}

INSTANTIATE_TEST_SUITE_P(Precisions, ExtendedPrecisionTest,
                         ::testing::Values(bits24, bits53, bits64),
                         [](const ::testing::TestParamInfo<std::uint16_t>& info) {
                             return info.param == bits24   ? std::string("bits24")
                                    : info.param == bits53 ? std::string("bits53")
                                                           : std::string("bits64");
                         });

#endif

} // namespace
} // namespace flugweg
