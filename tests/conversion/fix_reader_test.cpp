/*
 * Checks what can be read from a single line of a log: its kind, its position and altitude, its
 * time of day and the name of a task point. The four functions are called directly on the text,
 * with no state between calls. Many cases change one field of the same good fix line, so a failing
 * case points at the field concerned. Refused lines come first, then accepted ones with their
 * exact bits.
 */
#include "conversion/fix_reader.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>

namespace flugweg {
namespace {

// Rounds to double before taking the bits, because the double is what gets written. Comparing bits
// also tells apart values that differ in the last place and would print alike.
std::uint64_t bitsOf(long double value) {
    return std::bit_cast<std::uint64_t>(static_cast<double>(value));
}

// ---- rejections first ----

struct Rejection {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* name;
    std::string line;
    // The kind is expected even though the line gives no position: a broken B line still counts as
    // a fix line and a broken C line as a task line.
    TrackLineKind kind;
};

// GoogleTest finds this overload through the argument's namespace and shows the line in its
// messages instead of the raw bytes of the struct.
void PrintTo(const Rejection& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class FixReaderRejects : public ::testing::TestWithParam<Rejection> {};

// The two functions are checked apart, since a caller may need the kind of a line whose position
// does not read.
TEST_P(FixReaderRejects, YieldsNoPositionButKeepsTheKind) {
    const Rejection& c = GetParam();
    EXPECT_FALSE(readFixLine(c.line).has_value());
    EXPECT_EQ(lineKindOf(c.line), c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FixReaderRejects,
    ::testing::Values(
        Rejection{"Empty", "", TrackLineKind::Other},
        Rejection{"LowerCaseB", "b1101355206343N00006198WA0058700558", TrackLineKind::Other},
        Rejection{"HeaderLine", "HFDTE150701", TrackLineKind::Other},
        Rejection{"AllZeroLongitude", "B1101355206343N00000000WA0058700558", TrackLineKind::Fix},
        Rejection{"AllZeroLatitude", "B1101350000000N00006198WA0058700558", TrackLineKind::Fix},
        Rejection{"LowerCaseHemisphere", "B1101355206343n00006198WA0058700558", TrackLineKind::Fix},
        Rejection{"NorthLetterBeforeItsPlace", "BN101355206343N00006198WA0058700558",
                  TrackLineKind::Fix},
        Rejection{"SouthLetterBeforeItsPlace", "B11S1355206343S00006198WA0058700558",
                  TrackLineKind::Fix},
        Rejection{"WestLetterBeforeItsPlace", "BW101355206343N00006198WA0058700558",
                  TrackLineKind::Fix},
        Rejection{"NoLongitudeLetter", "B1101355206343N00006198XA0058700558", TrackLineKind::Fix},
        Rejection{"HexCoordinate", "B110135$4F7343N00006198WA0058700558", TrackLineKind::Fix},
        Rejection{"SpaceAfterDigits", "B1101355206 43N00006198WA0058700558", TrackLineKind::Fix},
        Rejection{"OnlySpaces", "B110135       N00006198WA0058700558", TrackLineKind::Fix},
        Rejection{"SignWithoutDigit", "B110135      -N00006198WA0058700558", TrackLineKind::Fix},
        Rejection{"TooShortForAltitude", "B1101355206343N00006198W", TrackLineKind::Fix},
        Rejection{"AltitudeNotANumber", "B1101355206343N00006198WA00x8700558", TrackLineKind::Fix},
        Rejection{"AltitudeSignAlone", "B1101355206343N00006198WA    -00558", TrackLineKind::Fix},
        Rejection{"AltitudeBlanksAlone", "B1101355206343N00006198WA     00558", TrackLineKind::Fix},
        Rejection{"FiveThousandthsOfAMinute", "B1101355206343N00000005EA0058700558",
                  TrackLineKind::Fix},
        Rejection{"DeclarationTaskLine", "C150701162402000000000002", TrackLineKind::Task},
        Rejection{"TruncatedTaskLine", "C5111359N0010", TrackLineKind::Task}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- acceptance, field by field ----

struct Acceptance {
    const char* name;
    std::string line;
    std::uint64_t longitudeBits; // the IEEE double the point is written with
    std::uint64_t latitudeBits;
    // Compared with == and not by its bits, which works because the altitudes in the table are
    // whole numbers that a long double holds exactly.
    long double altitude;
    TrackLineKind kind;
};

void PrintTo(const Acceptance& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class FixReaderAccepts : public ::testing::TestWithParam<Acceptance> {};

TEST_P(FixReaderAccepts, GivesTheExactPosition) {
    const Acceptance& c = GetParam();
    const auto fix = readFixLine(c.line);
    // Stops the test here if the line was refused, as the checks below dereference the result.
    ASSERT_TRUE(fix.has_value());
    EXPECT_EQ(fix->kind, c.kind);
    EXPECT_EQ(bitsOf(fix->longitude), c.longitudeBits) << static_cast<double>(fix->longitude);
    EXPECT_EQ(bitsOf(fix->latitude), c.latitudeBits) << static_cast<double>(fix->latitude);
    EXPECT_EQ(fix->altitude, c.altitude);
}

// The golden bit patterns come from an exact model of 64-bit-mantissa arithmetic, rounded once
// to double at the end. Several lines were chosen because plain double arithmetic, or a
// division in place of the multiplication, gives a different last bit for them.
INSTANTIATE_TEST_SUITE_P(
    Lines, FixReaderAccepts,
    ::testing::Values(
        Acceptance{"WesternFix", "B1101355206343N00006198WA0058700558", 0xbfba71de69ad42c4,
                   0x404a0d881facfcdc, 587, TrackLineKind::Fix},
        Acceptance{"SouthernFix", "B1101355206343S00006198WA0058700558", 0xbfba71de69ad42c4,
                   0xc04a0d881facfcdc, 587, TrackLineKind::Fix},
        Acceptance{"EasternFix", "B1101355206343N00006198EA0058700558", 0x3fba71de69ad42c4,
                   0x404a0d881facfcdc, 587, TrackLineKind::Fix},
        Acceptance{"InvalidFixReadAlike", "B1101355206343N00006198WV0058700558", 0xbfba71de69ad42c4,
                   0x404a0d881facfcdc, 587, TrackLineKind::Fix},
        Acceptance{"ExtendedPrecisionMatters", "B1200000355511N15537012EA0100001000",
                   0x406373bd5f29ea6d, 0x400f66c684fbc479, 1000, TrackLineKind::Fix},
        Acceptance{"ExtendedPrecisionMattersToo", "B1200000126776S00830801WA-001500000",
                   0xc02106d5cfaacd9f, 0xbff723e8842a0d61, -15, TrackLineKind::Fix},
        Acceptance{"MinutesBeyondSixty", "B1200009999999N04011860EA0010000100", 0x4044194d242e6bdd,
                   0x40592aaa64c2f838, 100, TrackLineKind::Fix},
        Acceptance{"SignedLongitudeWest", "B1101355206343N-0006198WA0058700558", 0x3fba71de69ad42c4,
                   0x404a0d881facfcdc, 587, TrackLineKind::Fix},
        Acceptance{"LeadingSpacesInDigits", "B110135  06343N  006198WA0058700558",
                   0xbfba71de69ad42c4, 0x3fbb103f59f9b82f, 587, TrackLineKind::Fix},
        Acceptance{"ExactlyTheSmallestMagnitude", "B1101355206343N00000006EA0058700558",
                   0x3f1a36e2eb1c432d, 0x404a0d881facfcdc, 587, TrackLineKind::Fix},
        Acceptance{"ShortAltitudeField", "B1101355206343N00006198WA012", 0xbfba71de69ad42c4,
                   0x404a0d881facfcdc, 12, TrackLineKind::Fix},
        Acceptance{"AltitudeWithPointAndExponent", "B1101355206343N00006198WA1.5e200558",
                   0xbfba71de69ad42c4, 0x404a0d881facfcdc, 150, TrackLineKind::Fix},
        Acceptance{"AltitudeLonePoint", "B1101355206343N00006198WA    .00558", 0xbfba71de69ad42c4,
                   0x404a0d881facfcdc, 0, TrackLineKind::Fix},
        Acceptance{"TaskLineIgnoresItsName", "C5111359N00101899WSTART", 0xbff081a36e2eb1c4,
                   0x4049983b874df5e6, 0, TrackLineKind::Task}),
    [](const auto& info) { return std::string(info.param.name); });

struct TimeCase {
    const char* line;
    // Counted from midnight; -1 stands for a time that does not read, so 0 remains a valid result
    // for midnight.
    std::int32_t seconds;
};

class FixTime : public ::testing::TestWithParam<TimeCase> {};

// Only the six characters after the B matter, so B000000 is long enough although no position could
// be read from it.
TEST_P(FixTime, ReadsHoursMinutesSeconds) {
    EXPECT_EQ(fixTimeOfDay(GetParam().line), GetParam().seconds);
}

// 110135 gives 39600 + 60 + 35 = 39695 seconds, and 235959 gives 86399, the last second of a day.
// Blanks and signs are refused here, though the coordinate fields accept them in front of their
// digits.
INSTANTIATE_TEST_SUITE_P(Lines, FixTime,
                         ::testing::Values(TimeCase{"B1101355206343N00006198WA0058700558",
                                                    11 * 3600 + 1 * 60 + 35},
                                           TimeCase{"B000000", 0}, TimeCase{"B235959", 86399},
                                           TimeCase{"B240000", -1}, // no such hour
                                           TimeCase{"B116000", -1}, // no such minute
                                           TimeCase{"B1101", -1},   // too short
                                           TimeCase{"B11 135", -1}, TimeCase{"B+10135", -1}));

// The name starts at column 18, after the longitude letter, and loses the blanks and tabs at its
// end but not those inside. The task areas here have 26 digits in that place, which are dropped
// together with a following TURNAREA, STARTAREA or FINISHAREA. Shorter runs such as 006 or 4 stay
// in the name, and so does the word in "Area 51". A line too short to hold a name gives an empty
// one.
TEST(TaskPointName, IsTheTextAfterTheLongitudeLetterAndATaskAreasDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"C5111359N00101899WSTART", "START"},
        {"C5206343N00006198WWENDE 1 \t ", "WENDE 1"},
        {"C5111359N00101899W", ""},
        {"C51", ""},
        // A waypoint's number before its name is the recorder's name.
        {"C5108483N00659117E006Langenfeld-Wiescheid", "006Langenfeld-Wiescheid"},
        {"C5049383N00611183E4", "4"},
        // Task areas: their radii and angles, the kind of area, then the name.
        {"C4718271N00856595E00030009999999000000360000TURNAREA Alp Scheidegg", "Alp Scheidegg"},
        {"C3652920N00524424W00000000000400000000360000STARTAREA Waypoint", "Waypoint"},
        {"C3653619N00522147W00000000001000000000360000FINISHAREA C70039", "C70039"},
        {"C3820979S14418131E00000000000400000000360000TURNAREA Jan_Juc-_Bird_Rock",
         "Jan_Juc-_Bird_Rock"},
        {"C4718271N00856595E00030009999999000000360000Alp Scheidegg ", "Alp Scheidegg"},
        {"C4718271N00856595E00030009999999000000360000TURNAREA", ""},
        {"C4718271N00856595E00030009999999000000360000", ""},
        {"C4718271N00856595E00030009999999000000360000Area 51", "Area 51"},
    };
    // One wrong name does not end the loop; the line is added to the message to tell which case
    // failed.
    for (const auto& [line, name] : cases) {
        EXPECT_EQ(taskPointName(line), name) << line;
    }
}

} // namespace
} // namespace flugweg
