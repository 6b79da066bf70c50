#include "flight/dz_rate.h"
#include "flight/log_track.h"
#include "picture/picture_layout.h"
#include "picture/prepared_picture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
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

TEST(LogTrack, RecordsLeadToTheirStepsWithTheirBytes) {
    std::vector<std::string> lines = {"AXXX", "HFDTE150701"};
    for (const std::string& line : sixFixes()) {
        lines.push_back(line);
    }
    OverlayTemplate tmpl;
    tmpl.setKindByte(7);
    const LogTrack picture = readLogTrack(log(lines), 0.0f, tmpl);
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

TEST(LogTrack, TaskPointsAreStepsOfTheFirstRecordAndMarked) {
    std::vector<std::string> lines = {"C150701162402000000000002", "C5111359N00101899WSTART  ",
                                      "C5206343N00006198WWENDE 1"};
    for (const std::string& line : sixFixes()) {
        lines.push_back(line);
    }
    const LogTrack picture = readLogTrack(log(lines), 0.0f);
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

// A fix line with pressure altitude `pressure` and GNSS altitude `gnss`.
std::string fixWithGnss(const char* time, int pressure, int gnss, int east) {
    char line[64];
    std::snprintf(line, sizeof line, "B%s5206343N%08dEA%05d%05d", time, east, pressure, gnss);
    return line;
}

// The six fixes' altitudes in the GNSS field only, after a task line, and read so under auto: the
// steps, task marks and records of the GNSS reading alone, though both readings ran side by side.
TEST(LogTrack, LogWithoutPressureAltitudeIsDrawnWithItsGnssAltitude) {
    const int altitudes[] = {100, 110, 105, 103, 120, 130};
    std::vector<std::string> lines = {"C5206343N00006198WSTART"};
    for (int i = 0; i < 6; ++i) {
        const std::string time = "11000" + std::to_string(i);
        lines.push_back(fixWithGnss(time.c_str(), 0, altitudes[i], 6100 + i));
    }
    const LogTrack gnss = readLogTrack(log(lines), 0.0f);
    EXPECT_EQ(gnss.altitude, AltitudeSource::Gnss);
    ASSERT_EQ(gnss.steps.size(), 7u);
    ASSERT_EQ(gnss.taskMarks.size(), 1u);
    EXPECT_EQ(gnss.fixCount, 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(gnss.steps[static_cast<std::size_t>(i) + 1].altitude,
                  static_cast<float>(altitudes[i]));
    }
    ASSERT_EQ(gnss.segments.size(), 3u);
    EXPECT_EQ(gnss.segments[0].steps, (Steps{0, 1, 2, 3}));
    EXPECT_EQ(gnss.segments[1].steps, (Steps{5, 6}));
    EXPECT_EQ(gnss.segments[2].steps, (Steps{3, 4, 5}));
    EXPECT_EQ(preparePicture(gnss).altitude, AltitudeSource::Gnss);

    const LogTrack pressure = readLogTrack(log(lines), 0.0f, {}, AltitudeChoice::Pressure);
    EXPECT_EQ(pressure.altitude, AltitudeSource::Pressure);
    EXPECT_EQ(pressure.steps.size(), 7u);
    ASSERT_EQ(pressure.segments.size(), 1u); // every fix "rises" by 0 at dZ 0
    EXPECT_EQ(pressure.steps[3].altitude, 0.0f);
}

// Zeros at first and then a pressure altitude: the GNSS fixes read meanwhile are dropped.
TEST(LogTrack, PressureAltitudeAfterZerosKeepsThePressureReading) {
    const LogTrack picture = readLogTrack(
        log({fixWithGnss("110000", 0, 500, 6100), fixWithGnss("110001", 0, 510, 6101),
             fixWithGnss("110002", 480, 520, 6102), fixWithGnss("110003", 490, 530, 6103)}),
        0.0f);
    EXPECT_EQ(picture.altitude, AltitudeSource::Pressure);
    ASSERT_EQ(picture.steps.size(), 4u);
    EXPECT_EQ(picture.fixCount, 4u);
    EXPECT_EQ(picture.steps[1].altitude, 0.0f);
    EXPECT_EQ(picture.steps[2].altitude, 480.0f);
}

TEST(LogTrack, EmptyAndPositionlessLogsHaveNoRecords) {
    for (const auto& lines : {std::vector<std::string>{}, std::vector<std::string>{"AXXX", "B1100"},
                              std::vector<std::string>{"C150701162402000000000002"}}) {
        const LogTrack picture = readLogTrack(log(lines), 0.0f);
        EXPECT_TRUE(picture.segments.empty());
        EXPECT_EQ(picture.fixCount, 0u);
    }
}

TEST(LogTrack, TimeRunsOnOverMidnightAndNeverBack) {
    const LogTrack picture =
        readLogTrack(log({fix("235958", 500), fix("235959", 500), fix("000001", 500),
                          fix("000000", 500), fix("0000xx", 500), fix("000005", 500)}),
                     0.0f);
    std::vector<std::int32_t> seconds;
    for (const TrackStep& step : picture.steps) {
        seconds.push_back(step.seconds);
    }
    // A second back is a recorder's hiccup, an unreadable time repeats the one before.
    EXPECT_EQ(seconds, (std::vector<std::int32_t>{86398, 86399, 86401, 86401, 86401, 86405}));
}

std::string clock(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", seconds / 3600 % 24, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

// Fixes every `step` seconds from `from` (seconds of a day; past 86400 the clock goes round).
std::vector<std::string> fixesEvery(int from, int to, int step) {
    std::vector<std::string> lines;
    for (int t = from, i = 0; t <= to; t += step, ++i) {
        lines.push_back(fix(clock(t).c_str(), 500 + i % 7 * 3, 6100 + i % 500));
    }
    return lines;
}

std::vector<std::string> timeLabels(const LogTrack& picture) {
    const PictureLayout layout = layOutPicture(preparePicture(picture), 720, 600);
    std::vector<std::string> labels;
    for (const LayoutText& text : layout.labels) {
        if (text.at.y > layout.barogramArea.top + layout.barogramArea.height) {
            labels.push_back(text.text);
        }
    }
    return labels;
}

TEST(LogTrack, SeveralDaysRunOnOvernight) {
    // The evening's last fix at 16:00, the next morning's first at 09:00: the next day, not a
    // step back in time.
    const LogTrack picture = readLogTrack(
        log({fix("155958", 500), fix("160000", 500), fix("090000", 600), fix("090004", 600)}),
        0.0f);
    std::vector<std::int32_t> seconds;
    for (const TrackStep& step : picture.steps) {
        seconds.push_back(step.seconds);
    }
    EXPECT_EQ(seconds, (std::vector<std::int32_t>{57598, 57600, 86400 + 32400, 86400 + 32404}));
}

TEST(LogTrack, BarogramTimeLabels) {
    // Across midnight: the clock goes on from 23:.. to 00:..; every label a different time.
    const auto night = timeLabels(readLogTrack(log(fixesEvery(22 * 3600, 26 * 3600, 10)), 0));
    ASSERT_GE(night.size(), 4U);
    EXPECT_EQ(night.back(), "UTC");
    EXPECT_NE(std::find(night.begin(), night.end(), "23:00"), night.end());
    EXPECT_NE(std::find(night.begin(), night.end(), "00:00"), night.end());
    EXPECT_NE(std::find(night.begin(), night.end(), "01:00"), night.end());
    EXPECT_EQ(std::set<std::string>(night.begin(), night.end()).size(), night.size());

    // Three days, each flown 09:00 to 16:00: midnights are named by the day they begin, so the
    // times between them read as that day's.
    std::vector<std::string> days;
    for (int day = 0; day < 3; ++day) {
        for (const std::string& line : fixesEvery(9 * 3600, 16 * 3600, 60)) {
            days.push_back(line);
        }
    }
    const auto labels = timeLabels(readLogTrack(log(days), 0));
    EXPECT_EQ(labels, (std::vector<std::string>{"12:00", "18:00", "Tag 2", "06:00", "12:00",
                                                "18:00", "Tag 3", "06:00", "12:00", "UTC"}));
}

TEST(DzRate, TypicalIntervalAndTheClimbRateDzStandsFor) {
    // Every 4 s, with a pause of a minute, a second back and a repeated time: 4 s all the same.
    std::vector<std::string> lines = fixesEvery(11 * 3600, 11 * 3600 + 200, 4);
    lines.push_back(fix(clock(11 * 3600 + 260).c_str(), 500));
    lines.push_back(fix(clock(11 * 3600 + 259).c_str(), 500));
    lines.push_back(fix(clock(11 * 3600 + 259).c_str(), 500));
    const LogTrack picture = readLogTrack(log(lines), 5.0f);
    EXPECT_EQ(picture.fixInterval, 4);
    EXPECT_EQ(preparePicture(picture).fixInterval, 4);
    EXPECT_EQ(readLogTrack(log(fixesEvery(0, 100, 1)), 0).fixInterval, 1);
    EXPECT_EQ(readLogTrack(log({fix("110000", 500)}), 0).fixInterval, 0);

    const std::pair<std::pair<float, int>, const char*> lines_[] = {
        {{5.0f, 4}, "dZ 5 m bei 4 s = 1,25 m/s"},
        {{2.5f, 1}, "dZ 2,5 m bei 1 s = 2,50 m/s"},
        {{0.0f, 2}, "dZ 0 m bei 2 s = 0,00 m/s"},
        {{10.0f, 3}, "dZ 10 m bei 3 s = 3,33 m/s"},
        {{5.0f, 0}, "dZ 5 m"},
    };
    for (const auto& [input, text] : lines_) {
        EXPECT_EQ(dzRateLine(input.first, input.second), text);
    }
}

} // namespace
} // namespace flugweg
