#include "picture/track_picture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace flugweg {
namespace {

using Steps = std::vector<std::uint32_t>;

std::string fix(const char* time, int altitude, int east = 6198) {
    char line[64];
    std::snprintf(line, sizeof line, "B%s5206343N%08dEA%05d00558", time, east, altitude);
    return line;
}

LineBuffer log(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return LineBuffer(std::move(text));
}

// The six fixes at 100, 110, 105, 103, 120 and 130 m whose records the segmentation is known for.
std::vector<std::string> sixFixes() {
    return {fix("110000", 100, 6100), fix("110001", 110, 6101), fix("110002", 105, 6102),
            fix("110003", 103, 6103), fix("110004", 120, 6104), fix("110005", 130, 6105)};
}

TEST(TrackPicture, RecordsLeadToTheirStepsWithTheirBytes) {
    std::vector<std::string> lines = {"AXXX", "HFDTE150701"};
    for (const std::string& line : sixFixes()) {
        lines.push_back(line);
    }
    OverlayTemplate tmpl;
    tmpl.setKindByte(7);
    const TrackPicture picture = makeTrackPicture(log(lines), 0.0f, tmpl);
    ASSERT_EQ(picture.segments.size(), 3u);
    EXPECT_EQ(picture.segments[0].steps, (Steps{0, 1, 2}));
    EXPECT_EQ(picture.segments[1].steps, (Steps{4, 5}));
    EXPECT_EQ(picture.segments[2].steps, (Steps{2, 3, 4}));
    const std::vector<std::tuple<PassMode, int, int>> bytes = {
        {PassMode::Climb, 7, 2}, {PassMode::Climb, 1, 3}, {PassMode::Glide, 5, 3}};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        EXPECT_EQ(picture.segments[i].pass, std::get<0>(bytes[i]));
        EXPECT_EQ(picture.segments[i].kindByte, std::get<1>(bytes[i]));
        EXPECT_EQ(picture.segments[i].sequenceByte, std::get<2>(bytes[i]));
    }
    EXPECT_EQ(picture.steps[3].altitude, 103.0f);
    EXPECT_EQ(picture.steps[3].seconds, 11 * 3600 + 3);
    EXPECT_NEAR(picture.points(picture.segments[1])[0].longitude, 0.06104 / 0.6 + 0.0, 1e-9);
    EXPECT_EQ(picture.fixCount, 6u);
    EXPECT_EQ(picture.count(PassMode::Climb), 2u);
    EXPECT_EQ(picture.count(PassMode::Glide), 1u);
}

TEST(TrackPicture, TaskPointsAreStepsOfTheFirstRecordAndMarked) {
    std::vector<std::string> lines = {"C150701162402000000000002", "C5111359N00101899WSTART  ",
                                      "C5206343N00006198WWENDE 1"};
    for (const std::string& line : sixFixes()) {
        lines.push_back(line);
    }
    const TrackPicture picture = makeTrackPicture(log(lines), 0.0f);
    // The declaration's first line has no position: no step, though it still sets KindByte.
    ASSERT_EQ(picture.steps.size(), 8u);
    EXPECT_EQ(picture.steps[0].seconds, -1);
    EXPECT_EQ(picture.segments[0].steps, (Steps{0, 1, 2, 3, 4}));
    EXPECT_EQ(picture.segments[0].kindByte, 5);
    ASSERT_EQ(picture.taskMarks.size(), 2u);
    EXPECT_EQ(picture.taskMarks[0].name, "START");
    EXPECT_EQ(picture.taskMarks[1].name, "WENDE 1");
    EXPECT_EQ(picture.taskMarks[0].point, picture.steps[0].point);
    EXPECT_EQ(picture.fixCount, 6u);
}

TEST(TrackPicture, EmptyAndPositionlessLogsHaveNoRecords) {
    for (const auto& lines : {std::vector<std::string>{}, std::vector<std::string>{"AXXX", "B1100"},
                              std::vector<std::string>{"C150701162402000000000002"}}) {
        const TrackPicture picture = makeTrackPicture(log(lines), 0.0f);
        EXPECT_TRUE(picture.segments.empty());
        EXPECT_EQ(picture.fixCount, 0u);
    }
}

TEST(TrackPicture, TimeRunsOnOverMidnightAndNeverBack) {
    const TrackPicture picture =
        makeTrackPicture(log({fix("235958", 500), fix("235959", 500), fix("000001", 500),
                              fix("000000", 500), fix("0000xx", 500), fix("000005", 500)}),
                         0.0f);
    std::vector<std::int32_t> seconds;
    for (const PictureStep& step : picture.steps) {
        seconds.push_back(step.seconds);
    }
    // A second back is a recorder's hiccup, an unreadable time repeats the one before.
    EXPECT_EQ(seconds, (std::vector<std::int32_t>{86398, 86399, 86401, 86401, 86401, 86405}));
}

} // namespace
} // namespace flugweg
