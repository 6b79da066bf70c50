// The figures are those of the overlay's own segments: for every segment of every real log and
// of logs made for the edges (ties in extended precision, task lines between fixes, a segment
// longer than a record holds), the fixes its figures run between are the first fix of the
// segment and the last one the conversion took as its own, found by a plain second reading.

#include "conversion/line_buffer.h"
#include "flight/flight_statistics.h"
#include "flight/log_track.h"
#include "support/corpus.h"
#include "support/reference_segments.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace flugweg {
namespace {

using testing::ReferenceSegment;

std::vector<ReferenceSegment> figuresSegments(const LineBuffer& lines, float dZ) {
    std::vector<ReferenceSegment> segments;
    for (const SegmentFigures& s : overlaySegments(readLogTrack(lines, dZ))) {
        segments.push_back({s.pass, s.firstStep, s.lastStep});
    }
    return segments;
}

void expectOverlaysSegments(const std::string& log, float dZ) {
    const LineBuffer lines(log);
    const std::vector<ReferenceSegment> expected = testing::referenceSegments(lines, dZ);
    const std::vector<ReferenceSegment> figures = figuresSegments(lines, dZ);
    ASSERT_EQ(figures.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(figures[i], expected[i])
            << "segment " << i << ": figures " << figures[i].firstFix << ".."
            << figures[i].lastOwnFix << ", overlay " << expected[i].firstFix << ".."
            << expected[i].lastOwnFix;
    }
}

// A fix line at second `i` after 12:00:00 with `altitude` as the text of both altitude fields.
std::string fixAt(int i, const char* altitude) {
    char line[80];
    std::snprintf(line, sizeof line, "B%02d%02d%02d%07dN%08dEA%s%s\r\n", 12 + i / 3600 % 12,
                  i / 60 % 60, i % 60, 4700000 + i % 90000, 1100000 + i % 90000, altitude,
                  altitude);
    return line;
}

TEST(SegmentFigures, EveryRealLogAtSeveralSteps) {
    const auto logs = testing::corpusLogs();
    ASSERT_GE(logs.size(), testing::minimumCorpusLogs);
    for (const auto& path : logs) {
        const std::string log = testing::readBytes(path);
        for (const float dZ : testing::corpusDzValues({2.0f}, {0.0f, 0.1f, 5.0f})) {
            SCOPED_TRACE(path.string() + " at dZ " + std::to_string(dZ));
            expectOverlaysSegments(log, dZ);
        }
    }
}

// 10, 20, 30 m, then three fixes at 30.1 m: in extended precision 30.1 - 30 is less than the
// float 0.1, so the climb ends at 30 m, 20 s and 20 m, not at 30.1 m.
TEST(SegmentFigures, TieInExtendedPrecisionEndsTheClimbWhereTheConversionEndsIt) {
    std::string log;
    int i = 0;
    for (const char* altitude : {"00010", "00020", "00030", "030.1", "030.1", "030.1"}) {
        log += fixAt(10 * i++, altitude);
    }
    expectOverlaysSegments(log, 0.1f);
    const std::vector<SegmentFigures> segments =
        overlaySegments(readLogTrack(LineBuffer(log), 0.1f));
    ASSERT_FALSE(segments.empty());
    EXPECT_EQ(segments[0].pass, PassMode::Climb);
    EXPECT_EQ(segments[0].durationSeconds, 20);
    EXPECT_NEAR(segments[0].heightChangeMetres, 20, 1e-9);
}

TEST(SegmentFigures, TaskLinesBetweenFixesAndRecordsSplitAtTheMostPoints) {
    // Task lines among climbing and sinking fixes: each is a position at 0 m to the passes.
    std::string tasks;
    for (int i = 0; i < 60; ++i) {
        if (i % 7 == 3) {
            tasks += "C4710000N01110000ETURN\r\n";
        }
        char altitude[8];
        std::snprintf(altitude, sizeof altitude, "%05d", 1000 + (i / 4 % 2 == 0 ? i * 3 : -i));
        tasks += fixAt(i, altitude);
    }
    for (const float dZ : {0.0f, 2.0f}) {
        SCOPED_TRACE(dZ);
        expectOverlaysSegments(tasks, dZ);
    }

    // 70,000 fixes: long climbs and glides that cross the 65,535 points of a record.
    std::string split;
    split.reserve(70000 * 40);
    int altitude = 1000;
    for (int i = 0; i < 70000; ++i) {
        altitude += i < 66000 ? 1 : (i % 3 == 0 ? 2 : -1);
        char text[8];
        std::snprintf(text, sizeof text, "%05d", altitude % 100000);
        split += fixAt(i, text);
    }
    expectOverlaysSegments(split, 1.0f);
    expectOverlaysSegments(split, 0.0f);
}

} // namespace
} // namespace flugweg
