/*
 * Checks how a log is cut into climb and glide records. Log builds the text of a log next to the
 * names and points of its fixes, and run puts that text through both segmentLog and convertLog and
 * compares the two results before describing the records in words. Climb records come first, then
 * glide records, and a fix may appear in both. The template is state shared between calls: its
 * kind and sequence bytes go into the records and are changed along the way, so the tests also
 * check what is left in it.
 */
#include "conversion/fix_reader.h"
#include "conversion/log_conversion.h"
#include "conversion/overlay_template.h"
#include "conversion/segmentation.h"
#include "support/overlay_records.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace flugweg {
namespace {

// A fix line whose position tells its number: latitude 46°00.nnn', longitude 7°nn.nnn'.
std::string fixLine(int number, int altitude) {
    // Number 1 at altitude 100 gives B1200004600001N00700001EA0010000000. The altitude fills the
    // first of the two five-digit altitude fields; the second stays zero.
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

// The names and points run in parallel and are indexed by RecordRun::firstFix. Lines assigned
// straight to the text get no entry in either, so an index counts positions and not lines.
struct Log {
    std::string text;
    std::vector<std::string> names; // of the fixes in file order: "F1", "T2", ...
    std::vector<TrackPoint> points; // of the same fixes

    void fix(int number, int altitude) {
        add(fixLine(number, altitude), "F" + std::to_string(number));
    }
    void task(int number) { add(taskLine(number), "T" + std::to_string(number)); }
    void add(const std::string& line, const std::string& name) {
        text += line + "\r\n";
        const auto fix = readFixLine(line);
        // A failed ASSERT leaves just this function, and it needs a void return type. The name and
        // the point are then both left out, which keeps the two lists the same length.
        ASSERT_TRUE(fix.has_value()) << line;
        names.push_back(name);
        // Narrowed to double, the width the records store, so that run can compare the points for
        // exact equality.
        points.push_back({static_cast<double>(fix->longitude), static_cast<double>(fix->latitude)});
    }
};

// A record in the words of the examples: "climb k7 s2 F1 F2 F3".
std::string describe(const Log& log, const RecordRun& r) {
    std::string text = std::string(r.pass == PassMode::Climb ? "climb" : "glide") + " k" +
                       std::to_string(r.kindByte) + " s" + std::to_string(r.sequenceByte);
    for (std::uint32_t i = r.firstFix; i < r.firstFix + r.count; ++i) {
        // An index beyond the known fixes becomes a question mark, so a wrong run shows up as a
        // readable mismatch.
        text += " " + (i < log.names.size() ? log.names[i] : std::string("?"));
    }
    return text;
}

std::vector<std::string> run(const Log& log, float dZ, OverlayTemplate& tmpl) {
    const LineBuffer lines(log.text);
    // The written file must hold exactly the records handed out, in the same order.
    OverlayTemplate writingTemplate = tmpl;
    MemorySink sink;
    // Works on the copy taken above, because segmentLog changes the caller's template and both
    // must start from the same bytes.
    convertLog(lines, dZ, writingTemplate, sink);
    const auto runs = segmentLog(lines, dZ, tmpl);
    const auto records = testing::parseOverlayRecords(sink.data());
    EXPECT_TRUE(records.has_value());
    EXPECT_EQ(records->size(), runs.size());
    for (std::size_t i = 0; i < std::min(records->size(), runs.size()); ++i) {
        EXPECT_EQ((*records)[i].kindByte, runs[i].kindByte);
        EXPECT_EQ((*records)[i].sequenceByte, runs[i].sequenceByte);
        // Checked before the iterators below are formed, since a range past the end of the points
        // would be undefined behaviour.
        if (runs[i].firstFix + runs[i].count > log.points.size()) {
            ADD_FAILURE() << "a record beyond the log's fixes";
            continue;
        }
        const std::vector<TrackPoint> points(log.points.begin() + runs[i].firstFix,
                                             log.points.begin() + runs[i].firstFix + runs[i].count);
        EXPECT_EQ((*records)[i].points, points);
    }
    EXPECT_EQ(writingTemplate.bytes, tmpl.bytes);

    std::vector<std::string> described;
    for (const auto& r : runs) {
        described.push_back(describe(log, r));
    }
    return described;
}

// The sequence byte 0x42 appears in no expected record, so a record that kept the incoming value
// would fail. The kind byte, in contrast, is expected to reach the first climb record.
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

// F3 lies 5 below F2 and still belongs to the first climb, while F4, the second drop in a row,
// does not. In the same way the glide keeps F5, although it is 17 above F4, and stops before F6.
// The glide is the only one written and yet has sequence byte 3, so that byte does not number the
// written records.
TEST(Segmentation, SplitsClimbsAndGlidesAllowingSingleOutliers) {
    OverlayTemplate tmpl = templateWithKind(7);
    EXPECT_EQ(run(sixFixes(), 0, tmpl),
              (Records{"climb k7 s2 F1 F2 F3", "climb k1 s3 F5 F6", "glide k5 s3 F3 F4 F5"}));
    EXPECT_EQ(tmpl.kindByte(), 5);
    EXPECT_EQ(tmpl.sequenceByte(), 3);
}

// The task lines turn the incoming kind 7 into 5 for the first record; the later records keep the
// bytes they have without tasks. At altitude zero, T1 and T2 lead into F1 at 100 as part of the
// climb.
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
    // Assigned before the fixes are added, because the assignment replaces the whole text.
    log.text = "C150701162402000000000002\r\n"; // the declaration line: no position
    log.fix(1, 100);
    log.fix(2, 110);
    OverlayTemplate tmpl = templateWithKind(7);
    EXPECT_EQ(run(log, 0, tmpl), (Records{"climb k5 s2 F1 F2"}));
}

// With no record written, the kind byte still goes from 7 to 5 and the sequence byte from 0x42 to
// 3, the same end state as after sixFixes.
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
    // T9 is the last line of the log, yet the record that begins with F1 carries kind 5. A task
    // line thus acts on the segment it falls in, even when the earlier points are already
    // collected.
    withTask.task(9);
    tmpl = templateWithKind(7);
    EXPECT_EQ(run(withTask, 10000, tmpl), (Records{"glide k5 s2 F1 F2 F3 F4 F5 F6 T9"}));
}

// With step 0, level flight has a difference of 0 and counts as climbing. No glide record may
// appear beside the climb.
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

// The one drop of 10 is a glide step, and the climb pass tolerates it as a single outlier. The
// glide record starts again at sequence byte 2.
TEST(Segmentation, TwoFixesGoToBothPasses) {
    Log log;
    log.fix(1, 100);
    log.fix(2, 90);
    OverlayTemplate tmpl = templateWithKind(7);
    EXPECT_EQ(run(log, 0, tmpl), (Records{"climb k7 s2 F1 F2", "glide k1 s2 F1 F2"}));
}

// The first run leaves kind 5 in the template, so the second log's first record has k5 in place of
// k7. The sequence byte does not carry over: it starts again at 2.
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
        // The highest count used is 70000, so the remainder equals n and the altitude fits its
        // five digits.
        text += fixLine(n, n % 90000) + "\r\n"; // climbing by 1 m (the wrap never lands in range)
    }
    OverlayTemplate tmpl = templateWithKind(7);
    const LineBuffer lines(text);
    const auto runs = segmentLog(lines, 0, tmpl);

    std::size_t written = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const RecordRun& r = runs[i];
        ASSERT_LE(r.count, maxRecordPoints);
        EXPECT_EQ(r.pass, PassMode::Climb);
        if (i > 0) {
            // The last point of one record is repeated as the first of the next. With 65536 fixes
            // the first record covers indexes 0 to 65534 and the second covers 65534 and 65535.
            EXPECT_EQ(r.firstFix, runs[i - 1].firstFix + runs[i - 1].count - 1);
            EXPECT_EQ(r.kindByte, 1);
            EXPECT_EQ(r.sequenceByte, 3);
        } else {
            EXPECT_EQ(r.firstFix, 0u);
            EXPECT_EQ(r.kindByte, 7);
            EXPECT_EQ(r.sequenceByte, 2);
        }
        written += r.count;
    }
    const std::size_t records = fixes <= 65535 ? 1 : 2;
    EXPECT_EQ(runs.size(), records);
    // Each continuation counts its shared point twice: 70000 fixes give 65535 + 4466 = 70001
    // points in two records.
    EXPECT_EQ(written, static_cast<std::size_t>(fixes) + (records - 1));

    // The file holds the same records, the second beginning with the first one's last point.
    OverlayTemplate writing = templateWithKind(7);
    MemorySink sink;
    convertLog(lines, 0, writing, sink);
    const auto records_written = testing::parseOverlayRecords(sink.data());
    ASSERT_TRUE(records_written.has_value());
    ASSERT_EQ(records_written->size(), runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ((*records_written)[i].points.size(), runs[i].count);
        if (i > 0) {
            EXPECT_EQ((*records_written)[i].points.front(),
                      (*records_written)[i - 1].points.back());
        }
    }
}

// The counts lie around the limit of 65535 points. Exactly 65535 must stay one record, since a
// continuation would hold nothing but the shared point; 65536 is the smallest count that needs a
// second one.
INSTANTIATE_TEST_SUITE_P(Counts, LongSegment, ::testing::Values(65534, 65535, 65536, 70000));

} // namespace
} // namespace flugweg
