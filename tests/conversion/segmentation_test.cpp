#include "conversion/fix_reader.h"
#include "conversion/log_conversion.h"
#include "conversion/overlay_writer.h"
#include "support/overlay_records.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace flugweg {
namespace {

// A fix line whose position tells its number: latitude 46°00.nnn', longitude 7°nn.nnn'.
std::string fixLine(int number, int altitude) {
    char line[64];
    std::snprintf(line, sizeof line, "B120000%07dN%08dEA%05d00000", 4600000 + number,
                  700000 + number, altitude);
    return line;
}

std::string taskLine(int number) {
    char line[64];
    std::snprintf(line, sizeof line, "C%07dN%08dETP%d", 4700000 + number, 800000 + number, number);
    return line;
}

struct Log {
    std::string text;
    std::map<std::pair<double, double>, std::string> names; // position -> "F1", "T2", ...

    void fix(int number, int altitude) {
        add(fixLine(number, altitude), "F" + std::to_string(number));
    }
    void task(int number) { add(taskLine(number), "T" + std::to_string(number)); }
    void add(const std::string& line, const std::string& name) {
        text += line + "\r\n";
        const auto fix = readFixLine(line);
        ASSERT_TRUE(fix.has_value()) << line;
        names[{static_cast<double>(fix->longitude), static_cast<double>(fix->latitude)}] = name;
    }
};

// A record in the words of the examples: "climb k7 s2 F1 F2 F3".
std::string describe(const Log& log, const TrackSegment& s) {
    std::string text = std::string(s.pass == PassMode::Climb ? "climb" : "glide") + " k" +
                       std::to_string(s.kindByte) + " s" + std::to_string(s.sequenceByte);
    for (const TrackPoint& p : s.points) {
        const auto it = log.names.find({p.longitude, p.latitude});
        text += " " + (it == log.names.end() ? std::string("?") : it->second);
    }
    return text;
}

std::vector<std::string> run(const Log& log, float dZ, OverlayTemplate& tmpl) {
    const LineBuffer lines(log.text);
    const auto steps = readTrackSteps(lines, dZ);
    // The written file must hold exactly the records handed out, in the same order.
    OverlayTemplate writingTemplate = tmpl;
    MemorySink sink;
    convertSteps(steps, writingTemplate, sink);
    const auto segments = segmentSteps(steps, tmpl);
    const auto records = testing::parseOverlayRecords(sink.data());
    EXPECT_TRUE(records.has_value());
    EXPECT_EQ(records->size(), segments.size());
    for (std::size_t i = 0; i < std::min(records->size(), segments.size()); ++i) {
        EXPECT_EQ((*records)[i].kindByte, segments[i].kindByte);
        EXPECT_EQ((*records)[i].sequenceByte, segments[i].sequenceByte);
        EXPECT_EQ((*records)[i].points, segments[i].points);
    }
    EXPECT_EQ(writingTemplate.bytes, tmpl.bytes);

    std::vector<std::string> described;
    for (const auto& s : segments) {
        described.push_back(describe(log, s));
    }
    return described;
}

OverlayTemplate templateWithKind(std::uint8_t kind) {
    OverlayTemplate tmpl;
    tmpl.setKindByte(kind);
    tmpl.setSequenceByte(0x42);
    return tmpl;
}

Log sixFixes() {
    Log log;
    log.text = "AXXX\r\nHFDTE150701\r\n";
    int n = 1;
    for (int altitude : {100, 110, 105, 103, 120, 130}) {
        log.fix(n++, altitude);
    }
    return log;
}

using Records = std::vector<std::string>;

TEST(Segmentation, SplitsClimbsAndGlidesAllowingSingleOutliers) {
    OverlayTemplate tmpl = templateWithKind(7);
    EXPECT_EQ(run(sixFixes(), 0, tmpl),
              (Records{"climb k7 s2 F1 F2 F3", "climb k1 s3 F5 F6", "glide k5 s3 F3 F4 F5"}));
    EXPECT_EQ(tmpl.kindByte(), 5);
    EXPECT_EQ(tmpl.sequenceByte(), 3);
}

TEST(Segmentation, TaskLinesSetKindByteAndCountAsPositionsAtAltitudeZero) {
    Log log;
    log.task(1);
    log.task(2);
    int n = 1;
    for (int altitude : {100, 110, 105, 103, 120, 130}) {
        log.fix(n++, altitude);
    }
    OverlayTemplate tmpl = templateWithKind(7);
    EXPECT_EQ(run(log, 0, tmpl),
              (Records{"climb k5 s2 T1 T2 F1 F2 F3", "climb k1 s3 F5 F6", "glide k5 s3 F3 F4 F5"}));
}

TEST(Segmentation, TaskLineWithoutPositionStillSetsKindByte) {
    Log log;
    log.text = "C150701162402000000000002\r\n"; // the declaration line: no position
    log.fix(1, 100);
    log.fix(2, 110);
    OverlayTemplate tmpl = templateWithKind(7);
    EXPECT_EQ(run(log, 0, tmpl), (Records{"climb k5 s2 F1 F2"}));
}

TEST(Segmentation, LogWithoutPositionsWritesNothingButMovesTheBytes) {
    Log log;
    log.text = "AXXX\r\nHFDTE150701\r\nB1101355206343N00000000WA0058700558\r\n";
    OverlayTemplate tmpl = templateWithKind(7);
    EXPECT_TRUE(run(log, 0, tmpl).empty());
    EXPECT_EQ(tmpl.kindByte(), 5);
    EXPECT_EQ(tmpl.sequenceByte(), 3);
}

TEST(Segmentation, StepAboveEveryAltitudeMakesOneGlide) {
    OverlayTemplate tmpl = templateWithKind(7);
    EXPECT_EQ(run(sixFixes(), 10000, tmpl), (Records{"glide k1 s2 F1 F2 F3 F4 F5 F6"}));

    Log withTask = sixFixes();
    withTask.task(9);
    tmpl = templateWithKind(7);
    EXPECT_EQ(run(withTask, 10000, tmpl), (Records{"glide k5 s2 F1 F2 F3 F4 F5 F6 T9"}));
}

TEST(Segmentation, DifferenceEqualToStepIsAClimb) {
    Log log;
    for (int n = 1; n <= 3; ++n) {
        log.fix(n, 100);
    }
    OverlayTemplate tmpl = templateWithKind(7);
    EXPECT_EQ(run(log, 0, tmpl), (Records{"climb k7 s2 F1 F2 F3"}));

    // The comparison is made on the extended altitudes against the float step: 5 up by 5 climbs.
    Log steps;
    for (int n = 1; n <= 3; ++n) {
        steps.fix(n, 5 * n);
    }
    tmpl = templateWithKind(7);
    EXPECT_EQ(run(steps, 5, tmpl), (Records{"climb k7 s2 F1 F2 F3"}));
}

TEST(Segmentation, TwoFixesGoToBothPasses) {
    Log log;
    log.fix(1, 100);
    log.fix(2, 90);
    OverlayTemplate tmpl = templateWithKind(7);
    EXPECT_EQ(run(log, 0, tmpl), (Records{"climb k7 s2 F1 F2", "glide k1 s2 F1 F2"}));
}

TEST(Segmentation, KindByteCarriesOverToTheNextLog) {
    OverlayTemplate tmpl = templateWithKind(7);
    run(sixFixes(), 0, tmpl);
    EXPECT_EQ(run(sixFixes(), 0, tmpl),
              (Records{"climb k5 s2 F1 F2 F3", "climb k1 s3 F5 F6", "glide k5 s3 F3 F4 F5"}));
}

TEST(Segmentation, SinglePointSegmentIsNeverWritten) {
    Log log;
    log.fix(1, 100);
    OverlayTemplate tmpl = templateWithKind(7);
    EXPECT_TRUE(run(log, 0, tmpl).empty());
}

// A climb longer than one record can count continues in the next record from its last point.
class LongSegment : public ::testing::TestWithParam<int> {};

TEST_P(LongSegment, ContinuesInANewRecordWithoutAGap) {
    const int fixes = GetParam();
    std::string text;
    for (int n = 1; n <= fixes; ++n) {
        text += fixLine(n, n % 90000) + "\r\n"; // climbing by 1 m (the wrap never lands in range)
    }
    OverlayTemplate tmpl = templateWithKind(7);
    const LineBuffer lines(text);
    const auto segments = segmentSteps(readTrackSteps(lines, 0), tmpl);

    std::size_t expectedRecords = 0;
    std::size_t written = 0;
    for (const auto& s : segments) {
        ASSERT_LE(s.points.size(), maxRecordPoints);
        EXPECT_EQ(s.pass, PassMode::Climb);
        if (expectedRecords > 0) {
            EXPECT_EQ(s.points.front(), segments[expectedRecords - 1].points.back());
            EXPECT_EQ(s.kindByte, 1);
            EXPECT_EQ(s.sequenceByte, 3);
        } else {
            EXPECT_EQ(s.kindByte, 7);
            EXPECT_EQ(s.sequenceByte, 2);
        }
        written += s.points.size();
        ++expectedRecords;
    }
    const std::size_t records = fixes <= 65535 ? 1 : 2;
    EXPECT_EQ(segments.size(), records);
    EXPECT_EQ(written, static_cast<std::size_t>(fixes) + (records - 1));
}

INSTANTIATE_TEST_SUITE_P(Counts, LongSegment, ::testing::Values(65534, 65535, 65536, 70000));

} // namespace
} // namespace flugweg
