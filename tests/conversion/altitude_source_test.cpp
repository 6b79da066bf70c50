// Which altitude a log is read with: the pressure altitude, or the GNSS altitude for a log that
// has none, on small logs made for every edge of the rule.

#include "conversion/log_conversion.h"
#include "conversion/segmentation.h"
#include "support/fixes_read.h"
#include "support/reference_conversion.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace flugweg {
namespace {

// A fix line with the given texts in its pressure (26 to 30) and GNSS (31 to 35) fields; a
// shorter GNSS text ends the line inside its field.
std::string fix(int i, std::string_view pressure, std::string_view gnss) {
    char head[48];
    std::snprintf(head, sizeof head, "B1200%02d%07dN%08dEA", i, 4700000 + i * 3, 1100000 + i * 5);
    return std::string(head).append(pressure).append(gnss);
}

std::string task(int i) {
    char line[48];
    std::snprintf(line, sizeof line, "C%07dN%08dETURN%d", 4710000 + i, 1110000 + i, i);
    return line;
}

struct RuleCase {
    const char* name;
    std::vector<std::string> lines;
    AltitudeSource source;              // the reading auto chooses
    std::vector<long double> altitudes; // of the fixes that reading yields, in order
};

std::string logText(const std::vector<std::string>& lines) {
    std::string text = "AXXX001 Flugweg test\r\nHFDTE150701\r\n";
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// Many fixes at pressure 0 with GNSS values, then one at 1 m: the log has a pressure altitude.
RuleCase pressureLateInTheLog(int zeros) {
    RuleCase c{"PressureAltitudeLateInTheLog", {}, AltitudeSource::Pressure, {}};
    for (int i = 0; i < zeros; ++i) {
        c.lines.push_back(fix(i, "00000", i % 2 == 0 ? "00300" : "00310"));
        c.altitudes.push_back(0);
    }
    c.lines.push_back(fix(zeros, "00001", "00320"));
    c.altitudes.push_back(1);
    return c;
}

const std::vector<RuleCase> ruleCases = {
    {"PressureZeroWithGnssValues",
     {fix(0, "00000", "00120"), fix(1, "00000", "00135"), fix(2, "00000", "00131")},
     AltitudeSource::Gnss,
     {120, 135, 131}},
    {"OnePressureOfOneMetreAmongZeros",
     {fix(0, "00000", "00120"), fix(1, "00001", "00135"), fix(2, "00000", "00131")},
     AltitudeSource::Pressure,
     {0, 1, 0}},
    {"PressureAndGnssZeroEverywhere",
     {fix(0, "00000", "00000"), fix(1, "00000", "00000")},
     AltitudeSource::Pressure,
     {0, 0}},
    {"GnssZeroButOnce",
     {fix(0, "00000", "00000"), fix(1, "00000", "00050"), fix(2, "00000", "00000")},
     AltitudeSource::Gnss,
     {0, 50, 0}},
    {"GnssTextThatDoesNotReadYieldsNoPosition",
     {fix(0, "00000", "00120"), fix(1, "00000", "12a45"), fix(2, "00000", "00131")},
     AltitudeSource::Gnss,
     {120, 131}},
    {"LineEndingInsideTheGnssField",
     {fix(0, "00000", "00120"), fix(1, "00000", "13"), fix(2, "00000", "0014")},
     AltitudeSource::Gnss,
     {120, 13, 14}},
    {"LineEndingBeforeTheGnssField",
     {fix(0, "00000", "00120"), fix(1, "00000", ""), fix(2, "00000", "00131")},
     AltitudeSource::Gnss,
     {120, 131}},
    {"GnssReadByThePressureFieldsRules",
     {fix(0, "00000", "  1e2"), fix(1, "00000", "-12.5"), fix(2, "00000", "   +7")},
     AltitudeSource::Gnss,
     {100, -12.5L, 7}},
    {"ZeroPressureWrittenOtherwise",
     {fix(0, "  0.0", "00120"), fix(1, "-0000", "00130")},
     AltitudeSource::Gnss,
     {120, 130}},
    // A fix whose pressure text does not read takes no part in the rule, but its GNSS text is
    // read like any other once the log is read with the GNSS altitude.
    {"UnreadablePressureTextWithGnss",
     {fix(0, "0000x", "00120"), fix(1, "00000", "00130")},
     AltitudeSource::Gnss,
     {120, 130}},
    {"OnlyAnUnreadablePressureFixHasGnss",
     {fix(0, "0000x", "00120"), fix(1, "00000", "00000")},
     AltitudeSource::Pressure,
     {0}},
    // The pressure reading has a single fix, which makes no record of its own.
    {"OnePressureFixAmongUnreadablePressureTexts",
     {fix(0, "0000x", "00120"), fix(1, "00000", "00130"), fix(2, "0000x", "00125"),
      fix(3, "0000x", "00140")},
     AltitudeSource::Gnss,
     {120, 130, 125, 140}},
    {"TaskLinesKeepAltitudeZero",
     {task(0), task(1), fix(0, "00000", "00120"), task(2), fix(1, "00000", "00135")},
     AltitudeSource::Gnss,
     {0, 0, 120, 0, 135}},
    {"TaskLinesAlone", {task(0), task(1)}, AltitudeSource::Pressure, {0, 0}},
    {"NoPositionAtAll", {"B12000000000000N000000000EA0000000120"}, AltitudeSource::Pressure, {}},
    pressureLateInTheLog(50),
};

class AltitudeRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(AltitudeRuleTest, ChoosesTheReadingAndReadsItsFixes) {
    const RuleCase& c = GetParam();
    const LineBuffer lines(logText(c.lines));
    OverlayTemplate tmpl;
    MemorySink sink;
    EXPECT_EQ(convertLog(lines, 0, tmpl, sink).altitudeSource, c.source);

    std::vector<long double> altitudes;
    for (const TrackFix& read : testing::fixesRead(lines)) {
        altitudes.push_back(read.altitude);
    }
    EXPECT_EQ(altitudes, c.altitudes);
}

// The fast conversion writes what the plain one writes for every choice and dZ, and the records
// segmentLog finds for the picture are those written.
TEST_P(AltitudeRuleTest, WritesWhatThePlainConversionWrites) {
    const RuleCase& c = GetParam();
    const LineBuffer lines(logText(c.lines));
    for (const AltitudeChoice choice :
         {AltitudeChoice::Auto, AltitudeChoice::Pressure, AltitudeChoice::Gnss}) {
        for (const float dZ : {0.0f, 5.0f}) {
            SCOPED_TRACE(::testing::Message()
                         << "choice " << static_cast<int>(choice) << ", dZ " << dZ);
            OverlayTemplate tmpl;
            tmpl.setKindByte(7);
            OverlayTemplate referenceTemplate = tmpl;
            OverlayTemplate segmentTemplate = tmpl;
            MemorySink sink;
            convertLog(lines, dZ, tmpl, sink, std::pmr::get_default_resource(), choice);
            EXPECT_EQ(sink.data(),
                      testing::ReferenceConversion(referenceTemplate, dZ, choice).convert(lines));
            EXPECT_EQ(tmpl.bytes, referenceTemplate.bytes);

            const auto runs = segmentLog(lines, dZ, segmentTemplate, nullptr, choice);
            std::size_t points = 0;
            for (const RecordRun& run : runs) {
                points += run.count;
            }
            EXPECT_EQ(OverlayTemplate::headerSize + runs.size() * 16 + points * 16,
                      sink.data().size());
            EXPECT_EQ(segmentTemplate.bytes, tmpl.bytes);
        }
    }
}

// The conversion of a log fed in pieces, as flugweg-convert reads it, decides alike.
TEST_P(AltitudeRuleTest, DecidesAlikeWhenFedInPieces) {
    const RuleCase& c = GetParam();
    const std::string text = logText(c.lines);
    OverlayConversion conversion;
    OverlayTemplate tmpl;
    conversion.start(0, tmpl);
    for (std::size_t at = 0; at < text.size(); at += 7) {
        conversion.text(std::string_view(text).substr(at, 7));
    }
    conversion.finish(tmpl);
    EXPECT_EQ(conversion.altitudeSource(), c.source);
}

INSTANTIATE_TEST_SUITE_P(Edges, AltitudeRuleTest, ::testing::ValuesIn(ruleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A long flight without pressure altitude: climbs longer than a record counts, and lines that only
// one of the readings takes, among them.
TEST(AltitudeChoice, LongLogWithoutPressureAltitudeMatchesThePlainConversion) {
    std::string text = "AXXX001 Flugweg test\r\nHFDTE150701\r\nC4710000N01110000ETURN\r\n";
    char line[64];
    for (int i = 0; i < 150000; ++i) {
        const int gnss = i < 70000 ? 100 + i / 10 : 7100 - (i - 70000) / 20;
        const char* pressure = i % 9973 == 5 ? "0000x" : "00000";
        std::snprintf(line, sizeof line, "B%02d%02d%02d%07dN%08dEA%s%05d\r\n", i / 3600 % 24,
                      i / 60 % 60, i % 60, 4700000 + i, 1100000 + i, pressure, gnss);
        text += line;
        if (i % 7919 == 3) {
            text += "B1200004700000N01100000EA0000000x12\r\n"; // GNSS text that does not read
        }
    }
    const LineBuffer lines(std::move(text));
    for (const float dZ : {0.0f, 5.0f}) {
        SCOPED_TRACE(dZ);
        OverlayTemplate tmpl;
        OverlayTemplate referenceTemplate = tmpl;
        MemorySink sink;
        EXPECT_EQ(convertLog(lines, dZ, tmpl, sink).altitudeSource, AltitudeSource::Gnss);
        const std::string expected =
            testing::ReferenceConversion(referenceTemplate, dZ).convert(lines);
        ASSERT_EQ(sink.data().size(), expected.size());
        EXPECT_TRUE(sink.data() == expected);
        EXPECT_EQ(tmpl.bytes, referenceTemplate.bytes);
    }
}

// The explicit choices read every log with their field, whatever it holds.
TEST(AltitudeChoice, ExplicitChoicesAreNotOverruled) {
    const LineBuffer noPressure(logText({fix(0, "00000", "00120"), fix(1, "00000", "00135")}));
    const LineBuffer withPressure(logText({fix(0, "00100", "00120"), fix(1, "00090", "00135")}));
    OverlayTemplate tmpl;
    MemorySink sink;
    const auto source = [&](const LineBuffer& lines, AltitudeChoice choice) {
        return convertLog(lines, 0, tmpl, sink, std::pmr::get_default_resource(), choice)
            .altitudeSource;
    };
    EXPECT_EQ(source(noPressure, AltitudeChoice::Pressure), AltitudeSource::Pressure);
    EXPECT_EQ(source(withPressure, AltitudeChoice::Gnss), AltitudeSource::Gnss);
    EXPECT_EQ(source(withPressure, AltitudeChoice::Auto), AltitudeSource::Pressure);

    std::vector<long double> altitudes;
    for (const TrackFix& read : testing::fixesRead(withPressure, 0, AltitudeChoice::Gnss)) {
        altitudes.push_back(read.altitude);
    }
    EXPECT_EQ(altitudes, (std::vector<long double>{120, 135}));
}

} // namespace
} // namespace flugweg
