// long double on Windows (MinGW, 32-bit and 64-bit) is the x87 format with its 64-bit mantissa,
// as on Linux, but only while the x87 precision control says so: Windows starts a program's
// threads at 53 bits, and MinGW's start-up code (its _fpreset, before main) sets 64 again. With
// 53 bits the fix reader's positions change in their last bits and the outputs differ from the
// Linux build. The tests read and set the x87 control word itself: _controlfp leaves the
// precision alone on 64-bit Windows and reports it as 64 bits there whatever it is.

#include "conversion/fix_reader.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace flugweg {
namespace {

static_assert(std::numeric_limits<long double>::digits == 64, "long double must be x87 extended");

// Bits 8 and 9 of the x87 control word: 0b11 is 64 bits, 0b10 is 53.
constexpr unsigned short precisionBits = 0x300;
constexpr unsigned short precision53 = 0x200;

unsigned short x87ControlWord() {
    unsigned short word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void setX87ControlWord(unsigned short word) {
    asm volatile("fldcw %0" : : "m"(word));
}

std::uint64_t bitsOf(long double value) {
    return std::bit_cast<std::uint64_t>(static_cast<double>(value));
}

// A line whose written position differs in its last bit when the sums are rounded to 53 bits.
constexpr const char* sensitiveLine = "B1200000355511N15537012EA0100001000";
constexpr std::uint64_t longitudeBits = 0x406373bd5f29ea6d;
constexpr std::uint64_t latitudeBits = 0x400f66c684fbc479;

TEST(ExtendedPrecision, ProgramsRunWithSixtyFourBitPrecision) {
    EXPECT_EQ(x87ControlWord() & precisionBits, precisionBits);
}

TEST(ExtendedPrecision, FiftyThreeBitsWouldChangeTheWrittenPositions) {
    const unsigned short saved = x87ControlWord();
    setX87ControlWord(static_cast<unsigned short>((saved & ~precisionBits) | precision53));
    const auto reduced = readFixLine(sensitiveLine);
    setX87ControlWord(saved);
    const auto full = readFixLine(sensitiveLine);
    ASSERT_TRUE(reduced.has_value() && full.has_value());
    EXPECT_EQ(bitsOf(full->longitude), longitudeBits);
    EXPECT_EQ(bitsOf(full->latitude), latitudeBits);
    EXPECT_TRUE(bitsOf(reduced->longitude) != longitudeBits ||
                bitsOf(reduced->latitude) != latitudeBits)
        << "53-bit precision gave the same position; this test would not see it lost";
}

} // namespace
} // namespace flugweg
