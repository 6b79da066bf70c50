// A conversion that keeps a range of fixes writes what the log would give if every other line
// with a position had none: task lines outside the range still set the KindByte. The fixes are
// numbered in the reading asked for, which may differ from the other one's numbering.

#include "conversion/log_conversion.h"
#include "support/igc_text.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace flugweg {
namespace {

struct RangeCase {
    const char* name;
    std::uint32_t first;
    std::uint32_t last;
};

void PrintTo(const RangeCase& range, std::ostream* out) {
    *out << range.name;
}

constexpr std::size_t pressureBegin = 25; // the altitude fields of a fix line, from 0
constexpr std::size_t gnssBegin = 30;
constexpr std::string_view unreadable = "xxxxx";

// A fix line whose altitude field at `begin` does not read.
std::string withUnreadableAltitude(std::string line, std::size_t begin) {
    return line.replace(begin, unreadable.size(), unreadable);
}

// Two task lines, then fixes that climb and sink in turns, a task line among them, and a fix
// line no position can be read from: the positions are numbered 0 (T), 1 (T), 2.. (fixes). Fix 5
// yields a position under the GNSS altitude only and fix 15 under the pressure altitude only,
// so from fix 5 on the two readings number their fixes apart.
std::vector<std::string> logLines() {
    std::vector<std::string> lines = {"AXXX001 Flugweg test", "HFDTE150701",
                                      "C4710000N01110000ETURN0", "C4710001N01110001ETURN1"};
    int altitude = 1000;
    for (int i = 0; i < 30; ++i) {
        altitude += (i / 4) % 2 == 0 ? 7 : -5;
        const std::string line = testing::fixLine(i, altitude);
        lines.push_back(i == 5    ? withUnreadableAltitude(line, pressureBegin)
                        : i == 15 ? withUnreadableAltitude(line, gnssBegin)
                                  : line);
        if (i == 12) {
            lines.push_back("C4710002N01110002ETURN2");
        }
        if (i == 20) {
            lines.push_back("B1200BROKEN");
        }
    }
    return lines;
}

// The same lines with every position of the reading outside the range made unreadable: a fix
// line becomes a line of another kind, a task line one without a position.
std::string withoutPositionsOutside(const std::vector<std::string>& lines, RangeCase range,
                                    AltitudeSource read) {
    const std::size_t altitudeBegin = read == AltitudeSource::Gnss ? gnssBegin : pressureBegin;
    std::string text;
    std::uint32_t number = 0;
    for (const std::string& line : lines) {
        const bool fix = line[0] == 'B' && line != "B1200BROKEN" &&
                         line.compare(altitudeBegin, unreadable.size(), unreadable) != 0;
        const bool position = fix || line[0] == 'C';
        if (position && (number < range.first || number > range.last)) {
            text += line[0] == 'C' ? "C-" : "L-";
        } else {
            text += line;
        }
        text += "\r\n";
        number += position ? 1 : 0;
    }
    return text;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

class FixRangeTest : public ::testing::TestWithParam<std::tuple<RangeCase, AltitudeSource>> {};

TEST_P(FixRangeTest, WritesWhatTheLogGivesWithoutThePositionsOutside) {
    const auto [range, read] = GetParam();
    const AltitudeChoice choice =
        read == AltitudeSource::Gnss ? AltitudeChoice::Gnss : AltitudeChoice::Pressure;
    const std::vector<std::string> lines = logLines();
    for (const float dZ : {0.0f, 3.0f}) {
        OverlayTemplate expectedTemplate;
        expectedTemplate.setKindByte(7);
        OverlayTemplate tmpl = expectedTemplate;
        MemorySink expected;
        convertLog(LineBuffer(withoutPositionsOutside(lines, range, read)), dZ, expectedTemplate,
                   expected, std::pmr::get_default_resource(), choice);

        // Read in small pieces, so that lines are cut across them.
        OverlayConversion conversion;
        conversion.start(dZ, tmpl, read, FixRange{range.first, range.last});
        const std::string text = joined(lines);
        for (std::size_t at = 0; at < text.size(); at += 7) {
            conversion.text(std::string_view(text).substr(at, 7));
        }
        conversion.finish(tmpl);
        MemorySink written;
        conversion.writeTo(written);
        EXPECT_EQ(written.data(), expected.data()) << "dZ " << dZ;
        EXPECT_EQ(tmpl.bytes, expectedTemplate.bytes) << "dZ " << dZ;
        EXPECT_EQ(conversion.altitudeSource(), read);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, FixRangeTest,
    ::testing::Combine(::testing::Values(RangeCase{"Everything", 0, 1000},
                                         RangeCase{"FixesOnly", 2, 32}, RangeCase{"Middle", 8, 25},
                                         RangeCase{"AcrossTheTaskLineAmongFixes", 12, 17},
                                         RangeCase{"OneFix", 10, 10},
                                         RangeCase{"BeyondTheLastFix", 40, 50}),
                       ::testing::Values(AltitudeSource::Pressure, AltitudeSource::Gnss)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == AltitudeSource::Gnss ? "Gnss" : "Pressure");
    });

// Without a range the conversion is the usual one, also after a ranged log in the same object.
TEST(FixRange, NextLogWithoutARangeKeepsEveryFix) {
    const std::string text = joined(logLines());
    OverlayTemplate tmpl;
    MemorySink expected;
    convertLog(LineBuffer(text), 2, tmpl, expected);

    OverlayConversion conversion;
    OverlayTemplate scratch;
    conversion.start(2, scratch, AltitudeSource::Pressure, FixRange{3, 5});
    conversion.text(text);
    conversion.finish(scratch);
    OverlayTemplate again;
    conversion.start(2, again);
    conversion.text(text);
    conversion.finish(again);
    MemorySink written;
    conversion.writeTo(written);
    EXPECT_EQ(written.data(), expected.data());
}

} // namespace
} // namespace flugweg
