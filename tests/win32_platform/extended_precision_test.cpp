// long double on Windows (MinGW, 32 and 64 bits) is the x87 format with its 64-bit mantissa, as on
// Linux, but only while the x87 precision control says so: Windows starts a program's threads at 53
// bits, and MinGW's start-up code (its _fpreset, before main) sets 64 again. With 53 bits the fix
// reader's positions change in their last bits and the outputs differ from the Linux build,
// unless the reading sets 64 bits itself, as it does on every thread.

#include "conversion/fix_reader.h"
#include "conversion/log_conversion.h"
#include "conversion/segmentation.h"
#include "support/fixes_read.h"
#include "support/x87_control.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace flugweg {
namespace {

static_assert(std::numeric_limits<long double>::digits == 64, "long double must be x87 extended");

std::uint64_t bitsOf(long double value) {
    return std::bit_cast<std::uint64_t>(static_cast<double>(value));
}

// A line whose written position differs in its last bit when the sums are rounded to 53 bits.
constexpr const char* sensitiveLine = "B1200000355511N15537012EA0100001000";
constexpr std::uint64_t longitudeBits = 0x406373bd5f29ea6d;
constexpr std::uint64_t latitudeBits = 0x400f66c684fbc479;

using testing::x87Bits53;
using testing::x87Bits64;
using testing::x87Precision;

// The control word itself: 64-bit programs' _controlfp neither sets nor tells the x87 precision.
TEST(ExtendedPrecision, ProgramsRunWithSixtyFourBitPrecision) {
    EXPECT_EQ(x87Precision(), x87Bits64);
}

TEST(ExtendedPrecision, FiftyThreeBitsWouldChangeTheWrittenPositions) {
    std::optional<TrackFix> reduced;
    {
        const testing::X87Precision precision(x87Bits53);
        reduced = readFixLine(sensitiveLine);
    }
    const auto full = readFixLine(sensitiveLine);
    ASSERT_TRUE(reduced.has_value() && full.has_value());
    EXPECT_EQ(bitsOf(full->longitude), longitudeBits);
    EXPECT_EQ(bitsOf(full->latitude), latitudeBits);
    EXPECT_TRUE(bitsOf(reduced->longitude) != longitudeBits ||
                bitsOf(reduced->latitude) != latitudeBits)
        << "53-bit precision gave the same position; this test would not see it lost";
}

// What a thread reads from a log of the sensitive line: the position as written and the
// overlay's bytes, and the precision the thread had before and after.
struct ThreadReading {
    std::uint64_t longitude = 0;
    std::uint64_t latitude = 0;
    std::string bytes;
    bool unguardedDiffers = false;
    std::uint16_t precisionAfter = 0;
};

ThreadReading readOnThisThread(const LineBuffer& lines) {
    ThreadReading reading;
    const auto unguarded = readFixLine(sensitiveLine);
    reading.unguardedDiffers = unguarded && bitsOf(unguarded->longitude) != longitudeBits;
    const std::vector<TrackFix> fixes = testing::fixesRead(lines);
    if (!fixes.empty()) {
        reading.longitude = std::bit_cast<std::uint64_t>(static_cast<double>(fixes[0].longitude));
        reading.latitude = std::bit_cast<std::uint64_t>(static_cast<double>(fixes[0].latitude));
    }
    OverlayTemplate tmpl;
    MemorySink sink;
    convertLog(lines, 0.0f, tmpl, sink);
    reading.bytes = sink.take();
    reading.precisionAfter = x87Precision();
    return reading;
}

TEST(ExtendedPrecision, ASecondThreadReadsTheSameBitsAsTheFirst) {
    const LineBuffer lines(std::string("HFDTE150701\r\n") + sensitiveLine + "\r\n");
    const ThreadReading first = readOnThisThread(lines);
    ThreadReading second;
    std::thread worker([&] {
        // As Windows starts a thread; set here too, in case the thread library set 64 bits.
        testing::setX87Precision(x87Bits53);
        second = readOnThisThread(lines);
    });
    worker.join();

    EXPECT_EQ(first.longitude, longitudeBits);
    EXPECT_EQ(first.latitude, latitudeBits);
    EXPECT_TRUE(second.unguardedDiffers) << "53 bits read the same; this test would see nothing";
    EXPECT_EQ(second.longitude, first.longitude);
    EXPECT_EQ(second.latitude, first.latitude);
    EXPECT_EQ(second.bytes, first.bytes);
    // The thread's own setting is given back after reading.
    EXPECT_EQ(second.precisionAfter, x87Bits53);
}

} // namespace
} // namespace flugweg
