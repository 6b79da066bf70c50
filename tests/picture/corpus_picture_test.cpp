// The picture of a log holds exactly the records its conversion writes.

#include "conversion/log_conversion.h"
#include "flight/log_track.h"
#include "support/corpus.h"
#include "support/igc_text.h"
#include "support/overlay_records.h"

#include <gtest/gtest.h>

namespace flugweg {
namespace {

OverlayTemplate templateWithKindByte(std::uint8_t kind) {
    OverlayTemplate tmpl;
    for (std::size_t i = 0; i < OverlayTemplate::size; ++i) {
        tmpl.bytes[i] = static_cast<std::uint8_t>(i * 29 + 3);
    }
    tmpl.setKindByte(kind);
    return tmpl;
}

// Compares a picture with the file its conversion writes from the same template state.
void expectPictureMatchesOverlay(const LineBuffer& lines, float dZ, const OverlayTemplate& tmpl) {
    const LogTrack picture = readLogTrack(lines, dZ, tmpl);
    OverlayTemplate converting = tmpl;
    MemorySink sink;
    convertLog(lines, dZ, converting, sink);
    const auto records = testing::parseOverlayRecords(sink.data());
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(picture.segments.size(), records->size());
    bool glideSeen = false;
    for (std::size_t i = 0; i < records->size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        const TrackRecord& segment = picture.segments[i];
        const testing::OverlayRecord& record = (*records)[i];
        EXPECT_EQ(segment.kindByte, record.kindByte);
        EXPECT_EQ(segment.sequenceByte, record.sequenceByte);
        // Climb records come first, then the glide records.
        glideSeen = glideSeen || segment.pass == PassMode::Glide;
        EXPECT_EQ(segment.pass, glideSeen ? PassMode::Glide : PassMode::Climb);
        const std::vector<TrackPoint> points = picture.points(segment);
        ASSERT_EQ(points.size(), record.points.size());
        for (std::size_t p = 0; p < points.size(); ++p) {
            // Bit for bit: the picture draws the very numbers the file holds.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(points[p].longitude),
                      std::bit_cast<std::uint64_t>(record.points[p].longitude))
                << "point " << p;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(points[p].latitude),
                      std::bit_cast<std::uint64_t>(record.points[p].latitude))
                << "point " << p;
        }
    }
}

class CorpusPicture : public ::testing::TestWithParam<float> {};

TEST_P(CorpusPicture, SegmentsAreTheOverlaysRecordsForEveryLog) {
    const auto logs = testing::corpusLogs();
    ASSERT_GE(logs.size(), testing::minimumCorpusLogs)
        << "corpus not found under " << FLUGWEG_CORPUS_DIR;
    std::size_t withRecords = 0;
    for (const auto& path : logs) {
        SCOPED_TRACE(path.string());
        const LineBuffer lines(testing::readBytes(path));
        expectPictureMatchesOverlay(lines, GetParam(), templateWithKindByte(7));
        withRecords += !readLogTrack(lines, GetParam()).segments.empty();
    }
    EXPECT_GT(withRecords, logs.size() / 2);
}

INSTANTIATE_TEST_SUITE_P(DzValues, CorpusPicture,
                         ::testing::ValuesIn(testing::corpusDzValues({2.5f}, {0.0f, 5.0f, 50.0f,
                                                                              10000.0f})));

// A climb longer than a record can count is cut, its last point starting the next record; a
// standing glider repeats one position many times. Both must still come out point for point.
TEST(SyntheticPicture, LongClimbAndRepeatedPositionsMatchTheOverlay) {
    std::string text = "HFDTE150701\r\nC4600000N00700000ESTART\r\n";
    for (int i = 0; i < 70000; ++i) {
        text += testing::fixLine(i, i / 5) + "\r\n"; // level or rising: one climb at dZ 0
    }
    for (int i = 0; i < 50; ++i) {
        text += "B1200004600000N00700000EA0100001000\r\n"; // standing, sinking and level
    }
    const LineBuffer lines(std::move(text));
    for (const float dZ : {0.0f, 1.0f}) {
        SCOPED_TRACE(dZ);
        expectPictureMatchesOverlay(lines, dZ, templateWithKindByte(1));
    }
    const LogTrack picture = readLogTrack(lines, 0.0f);
    ASSERT_GE(picture.segments.size(), 2u);
    EXPECT_EQ(picture.segments[0].steps.size(), 65535u);
    EXPECT_EQ(picture.segments[1].steps.front(), picture.segments[0].steps.back());
}

} // namespace
} // namespace flugweg
