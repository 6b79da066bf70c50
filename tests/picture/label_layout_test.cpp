// Where a picture's texts go: the task points' names beside their marks and the legend, none over
// another nor out of the picture, on the real task logs and on made-up cases at their limits.

#include "flight/flight_detection.h"
#include "flight/log_track.h"
#include "picture/figure_layout.h"
#include "picture/legend_layout.h"
#include "picture/picture_layout.h"
#include "picture/picture_style.h"
#include "picture/task_labels.h"
#include "support/corpus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace flugweg {
namespace {

struct Size {
    double width;
    double height;
};

// The window's default size below its legend, a small window, and the smallest one.
constexpr Size sizes[] = {{720, 596}, {420, 320}, {240, 176}};

bool isTaskLog(const PreparedPicture& prepared) {
    return !prepared.taskMarks.empty() && !prepared.empty();
}

// Every label's box, checked to lie inside the picture; the task names also above the barogram.
void expectLabelsClear(const PictureLayout& layout) {
    const LabelBox picture{0, 0, layout.width, layout.height};
    for (const LayoutText& label : layout.labels) {
        EXPECT_TRUE(boxOf(label, estimatedLabelWidth(label.text)).inside(picture)) << label.text;
    }
    std::vector<LabelBox> names;
    for (const LayoutText& label : layout.taskLabels) {
        const LabelBox box = boxOf(label, estimatedLabelWidth(label.text));
        EXPECT_TRUE(box.inside(picture)) << label.text;
        if (layout.hasBarogram) {
            EXPECT_LE(box.bottom, layout.barogramArea.top - 12) << label.text;
        }
        for (const LabelBox& other : names) {
            EXPECT_FALSE(box.overlaps(other)) << label.text;
        }
        for (const DrawnTaskMark& mark : layout.taskMarks) {
            EXPECT_FALSE(box.overlaps(markBox(mark.at))) << label.text;
        }
        for (const LayoutText& other : layout.labels) {
            EXPECT_FALSE(box.overlaps(boxOf(other, estimatedLabelWidth(other.text))))
                << label.text << " over " << other.text;
        }
        names.push_back(box);
    }
}

TEST(TaskLabels, NoneOverlapsOrLeavesThePictureOnAnyTaskLog) {
    std::size_t taskLogs = 0;
    std::size_t placed = 0;
    std::size_t marks = 0;
    for (const auto& path : testing::corpusLogs()) {
        const PreparedPicture prepared =
            preparePicture(readLogTrack(LineBuffer(testing::readBytes(path)), 0));
        if (!isTaskLog(prepared)) {
            continue;
        }
        ++taskLogs;
        for (const Size size : sizes) {
            SCOPED_TRACE(path.filename().string() + " at " + std::to_string(size.width));
            const PictureLayout layout = layOutPicture(prepared, size.width, size.height);
            expectLabelsClear(layout);
            if (size.width == sizes[0].width) {
                placed += layout.taskLabels.size();
                marks += layout.taskMarks.size();
            }
        }
    }
    EXPECT_GE(taskLogs, 15U);
    // Most names find a place at the window's size (repeated ones are written once).
    EXPECT_GT(placed * 2, marks);
}

// A short flight of a few hundred metres northwards, climbing.
PreparedPicture shortHop() {
    std::string log = "AXXX\r\nHFDTE150701\r\n";
    for (int i = 0; i < 20; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "B1101%02d5206%03dN00006198WA%05d00558\r\n", 10 + i,
                      343 + 10 * i, 587 + 3 * i);
        log += line;
    }
    return preparePicture(readLogTrack(LineBuffer(log), 0));
}

TEST(PictureLayout, SmallPicturesKeepTheirTextsApart) {
    // From the smallest height on, through the one that first holds a barogram.
    const PreparedPicture prepared = shortHop();
    ASSERT_FALSE(prepared.empty());
    for (const double height : {40.0, 80.0, PictureLayout::minimumHeight - 1,
                                PictureLayout::minimumHeight, 180.0, 300.0}) {
        SCOPED_TRACE(height);
        const PictureLayout layout = layOutPicture(prepared, 360, height);
        EXPECT_EQ(layout.hasBarogram, height >= PictureLayout::minimumHeight);
        std::vector<LabelBox> boxes;
        for (const LayoutText& label : layout.labels) {
            const LabelBox box = boxOf(label, estimatedLabelWidth(label.text));
            EXPECT_TRUE(box.inside({0, 0, layout.width, layout.height})) << label.text;
            for (const LabelBox& other : boxes) {
                EXPECT_FALSE(box.overlaps(other)) << label.text;
            }
            boxes.push_back(box);
        }
        if (layout.hasBarogram) {
            EXPECT_LE(layout.mapArea.top + layout.mapArea.height, layout.barogramArea.top);
        }
    }
}

TEST(PictureLayout, ScaleBarWritesTheWindowsDecimalComma) {
    const PreparedPicture prepared = shortHop();
    const auto scaleText = [&](char decimalMark) {
        const PictureLayout layout =
            layOutPicture(prepared, 360, 300, estimatedLabelWidth, decimalMark);
        EXPECT_TRUE(layout.hasScaleBar);
        const auto km = std::find_if(layout.labels.begin(), layout.labels.end(),
                                     [](const LayoutText& t) { return t.text.ends_with(" km"); });
        return km == layout.labels.end() ? std::string() : km->text;
    };
    EXPECT_EQ(scaleText(','), "0,1 km");
    EXPECT_EQ(scaleText('.'), "0.1 km"); // as the SVG writes it
}

// Sweeps to and fro across a few kilometres, row above row: the track covers its whole box,
// its bottom left corner included.
PreparedPicture sweeps() {
    std::string log = "AXXX\r\nHFDTE150701\r\n";
    int second = 0;
    for (int row = 0; row < 8; ++row) {
        for (int step = 0; step <= 10; ++step) {
            const int east = row % 2 == 0 ? step : 10 - step;
            char line[64];
            std::snprintf(line, sizeof line, "B%02d%02d%02d4700%03dN01100%03dEA%05d00558\r\n",
                          11 + second / 3600, second / 60 % 60, second % 60, 100 * row / 2,
                          50 * east, 600 + row * 10);
            log += line;
            second += 10;
        }
    }
    return preparePicture(readLogTrack(LineBuffer(log), 0));
}

// The scale bar and its length stay clear of the track: the track gives up the strip at the
// map's bottom where it would run over them, and a map too low for that has no bar.
TEST(PictureLayout, TrackStaysOffTheScaleBar) {
    const PreparedPicture prepared = sweeps();
    ASSERT_FALSE(prepared.empty());
    // The track reaches the map's bottom left only where its shape is that of the map area:
    // many heights, so that some of them are such.
    std::vector<Size> sizes;
    for (const double width : {240.0, 320.0, 480.0, 720.0}) {
        for (double height = 60; height <= 700; height += 4) {
            sizes.push_back({width, height});
        }
    }
    int movedUp = 0;
    for (const Size size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        const PictureLayout layout = layOutPicture(prepared, size.width, size.height);
        if (size.height >= 120) {
            EXPECT_TRUE(layout.hasScaleBar);
        }
        if (!layout.hasScaleBar) {
            continue;
        }
        double lowest = 0;
        for (const DrawnLine& line : layout.mapLines) {
            for (const PlanePoint& p : line.points) {
                lowest = std::max(lowest, p.y);
            }
        }
        const double mapBottom = layout.mapArea.top + layout.mapArea.height;
        movedUp += std::abs(lowest - (mapBottom - 24)) < 0.5 ? 1 : 0;
        const auto km = std::find_if(layout.labels.begin(), layout.labels.end(),
                                     [](const LayoutText& t) { return t.text.ends_with(" km"); });
        ASSERT_NE(km, layout.labels.end());
        const LabelBox label = boxOf(*km, estimatedLabelWidth(km->text));
        const LabelBox bar{layout.scaleBar.from.x, layout.scaleBar.from.y - 2, layout.scaleBar.to.x,
                           layout.scaleBar.to.y + 2};
        for (const DrawnLine& line : layout.mapLines) {
            for (std::size_t i = 1; i < line.points.size(); ++i) {
                const PlanePoint& a = line.points[i - 1];
                const PlanePoint& b = line.points[i];
                for (double t = 0; t <= 1; t += 0.05) {
                    const PlanePoint p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                    for (const LabelBox& box : {label, bar}) {
                        ASSERT_FALSE(p.x >= box.left && p.x <= box.right && p.y >= box.top &&
                                     p.y <= box.bottom)
                            << p.x << "," << p.y;
                    }
                }
            }
        }
    }
    EXPECT_GT(movedUp, 0); // the track did give up the strip somewhere
}

std::vector<std::string> taskLabelTexts(const char* log, Size size) {
    const PreparedPicture prepared = preparePicture(readLogTrack(
        LineBuffer(testing::readBytes(std::string(FLUGWEG_CORPUS_DIR) + "/" + log)), 0));
    std::vector<std::string> texts;
    for (const LayoutText& label : layOutPicture(prepared, size.width, size.height).taskLabels) {
        texts.push_back(label.text);
    }
    return texts;
}

TEST(TaskLabels, RepeatedNamesOnceWithoutPaddingWholeWhereThereIsRoom) {
    // Two tasks: Lasham's clubhouse and start line are the first and the last points both, a few
    // pixels apart; the Alpine one repeats "BLPAMARE    " four times at one place.
    const std::vector<std::string> names{
        "BLPAMARE",         "VORDERNBERG",       "GAUGEN",
        "B.PIZMITGELO",     "Lasham Clubhouse",  "Lasham Start S, Start",
        "Sarnesfield, TP1", "Norman Cross, TP2", "Lasham Start S, Finish"};
    for (const Size size : sizes) {
        SCOPED_TRACE(size.width);
        const std::vector<std::string> texts = taskLabelTexts("aerofiles/example.igc", size);
        EXPECT_LE(texts.size(), names.size());
        std::size_t whole = 0;
        for (const std::string& name : names) {
            const auto times = std::count(texts.begin(), texts.end(), name);
            EXPECT_LE(times, 1) << name;
            whole += static_cast<std::size_t>(times);
        }
        for (const std::string& text : texts) { // a name whole, or shortened at its end
            EXPECT_TRUE(std::find(names.begin(), names.end(), text) != names.end() ||
                        text.ends_with("\xE2\x80\xA6"))
                << text;
        }
        if (size.width == sizes[0].width) { // each one there, nearly all whole
            EXPECT_EQ(texts.size(), names.size());
            EXPECT_GE(whole, names.size() - 1);
        }
    }
}

TEST(TaskLabels, NameAtTheEdgeGoesLeftOrIsShortenedAndCrowdedOnesMove) {
    const LabelBox area{0, 0, 200, 100};
    // A mark near the right edge: the name goes to its left.
    std::vector<DrawnTaskMark> marks{{{190, 50}, "GAUGEN      "}};
    auto labels = placeTaskLabels(marks, area, {}, estimatedLabelWidth);
    ASSERT_EQ(labels.size(), 1U);
    EXPECT_EQ(labels[0].text, "GAUGEN");
    EXPECT_EQ(labels[0].anchor, TextAnchor::End);

    // Two names at one place: the second below the first.
    marks = {{{50, 50}, "Lasham Start S, Start"}, {{50, 50}, "Lasham Start S, Finish"}};
    labels = placeTaskLabels(marks, area, {}, estimatedLabelWidth);
    ASSERT_EQ(labels.size(), 2U);
    EXPECT_LT(labels[0].at.y, labels[1].at.y);
    EXPECT_FALSE(boxOf(labels[0], estimatedLabelWidth(labels[0].text))
                     .overlaps(boxOf(labels[1], estimatedLabelWidth(labels[1].text))));

    // No side wide enough: shortened with "…" to the room there is.
    marks = {{{60, 50}, "Sarnesfield Turn Point Number One"}};
    labels = placeTaskLabels(marks, {0, 0, 120, 100}, {}, estimatedLabelWidth);
    ASSERT_EQ(labels.size(), 1U);
    EXPECT_TRUE(labels[0].text.starts_with("Sarn")) << labels[0].text;
    EXPECT_TRUE(labels[0].text.ends_with("\xE2\x80\xA6")) << labels[0].text;
    EXPECT_TRUE(boxOf(labels[0], estimatedLabelWidth(labels[0].text)).inside({0, 0, 120, 100}));

    // A name without room anywhere, and one without letters, are left out.
    marks = {{{10, 8}, "X"}, {{30, 50}, "   "}};
    EXPECT_TRUE(placeTaskLabels(marks, {0, 0, 20, 16}, {}, estimatedLabelWidth).empty());
}

// A long log at 1 s: large counts and a high rate, as a pilot met them.
PreparedPicture longLog() {
    PreparedPicture prepared;
    prepared.climbCount = 132036;
    prepared.glideCount = 138518;
    prepared.fixCount = 2000000;
    prepared.fixInterval = 1;
    prepared.dZ = 12;
    prepared.taskMarks.push_back({{10, 10}, "Alp Scheidegg"});
    return prepared;
}

std::vector<std::string> legendTexts(const LegendLayout& legend) {
    std::vector<std::string> texts;
    for (const PlacedLegendEntry& entry : legend.entries) {
        texts.push_back(entry.text.text);
    }
    return texts;
}

void expectLegendClear(const LegendLayout& legend, double width) {
    std::vector<LabelBox> boxes;
    for (const PlacedLegendEntry& entry : legend.entries) {
        LabelBox box = boxOf(entry.text, estimatedLabelWidth(entry.text.text));
        if (entry.mark != LegendMark::None) {
            box.left = std::min(box.left, entry.markAt.x - taskMarkRadius);
        }
        EXPECT_TRUE(box.inside({0, 0, width, legend.height})) << entry.text.text;
        for (const LabelBox& other : boxes) {
            EXPECT_FALSE(box.overlaps(other)) << entry.text.text;
        }
        boxes.push_back(box);
    }
}

TEST(Legend, ShortensTheSummaryThenTheCountsThenWraps) {
    const std::vector<LegendEntry> entries = windowLegend(longLog());
    const std::string rate = "dZ 12 m bei 1 s = 12,00 m/s";
    struct Case {
        double width;
        std::vector<std::string> texts;
        int rows;
    };
    const Case cases[] = {
        {900,
         {"Steigen (132.036)", "Gleiten (138.518)", "Wendepunkt", rate + ", 2.000.000 Fixes"},
         1},
        {620, {"Steigen (132.036)", "Gleiten (138.518)", "Wendepunkt", rate}, 1},
        {460, {"Steigen", "Gleiten", "Wendepunkt", rate}, 1},
        {300, {"Steigen", "Gleiten", "Wendepunkt", rate}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const LegendLayout legend = layOutLegend(entries, c.width, estimatedLabelWidth);
        EXPECT_EQ(legendTexts(legend), c.texts);
        EXPECT_EQ(legend.height, c.rows * LegendLayout::rowHeight);
        expectLegendClear(legend, c.width);
    }
    // Narrower than the rate itself: its end is cut with "…", inside the width.
    const LegendLayout narrow = layOutLegend(entries, 150, estimatedLabelWidth);
    expectLegendClear(narrow, 150);
    EXPECT_TRUE(narrow.entries.back().text.text.ends_with("\xE2\x80\xA6"));
}

TEST(Legend, NamesTheTaskPointOnlyForALogWithOne) {
    PreparedPicture withoutTask = longLog();
    withoutTask.taskMarks.clear();
    const std::string rate = "dZ 12 m bei 1 s = 12,00 m/s";
    EXPECT_EQ(legendTexts(layOutLegend(windowLegend(withoutTask), 900, estimatedLabelWidth)),
              (std::vector<std::string>{"Steigen (132.036)", "Gleiten (138.518)",
                                        rate + ", 2.000.000 Fixes"}));
    for (const LegendEntry& entry : windowLegend(withoutTask)) {
        EXPECT_NE(entry.mark, LegendMark::TaskPoint);
    }
}

TEST(Legend, OneMoreEntryFindsItsPlace) {
    std::vector<LegendEntry> entries = windowLegend(longLog());
    entries.push_back({.mark = LegendMark::None,
                       .text = "GNSS-H\xC3\xB6he (keine Druckh\xC3\xB6he)",
                       .shortText = {}});
    for (const double width : {900.0, 600.0, 300.0}) {
        SCOPED_TRACE(width);
        const LegendLayout legend = layOutLegend(entries, width, estimatedLabelWidth);
        EXPECT_EQ(legend.entries.size(), entries.size());
        expectLegendClear(legend, width);
    }
}

// The figures below a window's picture: whole lines where they fit, else broken after a comma or
// colon with the rest indented, a piece wider than a row cut with "…"; no row leaves the width.
TEST(Figures, LinesBreakAfterTheirSeparatorsAndStayInsideTheWidth) {
    const LabelWidth sixPixels = [](std::string_view text) {
        return 6.0 * static_cast<double>(characterCount(text));
    };
    const std::vector<std::string> lines = {
        "Steigen bei dZ 2 m: 38 Segmente, 24 % der Flugzeit, 2.840 m gewonnen, \u00D8 1,4 m/s",
        "Strecke: Track 3,1 km"};
    struct Case {
        double width;
        std::vector<std::pair<double, std::string>> rows; // left edge, text
    };
    const Case cases[] = {
        {600, {{8, lines[0]}, {8, lines[1]}}},
        {300,
         {{8, "Steigen bei dZ 2 m: 38 Segmente,"},
          {24, "24 % der Flugzeit, 2.840 m gewonnen,"},
          {24, "\u00D8 1,4 m/s"},
          {8, lines[1]}}},
        {160,
         {{8, "Steigen bei dZ 2 m:"},
          {24, "38 Segmente,"},
          {24, "24 % der Flugzeit,"},
          {24, "2.840 m gewonnen,"},
          {24, "\u00D8 1,4 m/s"},
          {8, lines[1]}}},
        {90,
         {{8, "Steigen bei\u2026"},
          {24, "38 Segme\u2026"},
          {24, "24 % der\u2026"},
          {24, "2.840 m \u2026"},
          {24, "\u00D8 1,4 m/s"},
          {8, "Strecke:"},
          {24, "Track 3,\u2026"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const FigureLayout figures = layOutFigures(lines, c.width, sixPixels);
        ASSERT_EQ(figures.rows.size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const LayoutText& row = figures.rows[i];
            EXPECT_EQ(row.at.x, c.rows[i].first) << i;
            EXPECT_EQ(row.text, c.rows[i].second) << i;
            EXPECT_EQ(row.at.y, 4 + FigureLayout::rowHeight * static_cast<double>(i + 1) - 4);
            EXPECT_LE(row.at.x + sixPixels(row.text), c.width - 8) << row.text;
        }
        EXPECT_EQ(figures.height, 8 + FigureLayout::rowHeight * static_cast<double>(c.rows.size()));
    }
    EXPECT_EQ(layOutFigures({}, 600, sixPixels).height, 0);
}

TEST(Figures, OnlyWholeLinesThatFitTheHeight) {
    const LabelWidth sixPixels = [](std::string_view text) {
        return 6.0 * static_cast<double>(characterCount(text));
    };
    // The first line takes two rows at this width, the others one.
    const std::vector<std::string> lines = {"Flug am 16.06.2024: Start 11:27:50, Landung 15:00:45",
                                            "H\u00F6he: tiefste 831 m", "Strecke: 113,4 km"};
    const std::pair<double, std::vector<std::string>> cases[] = {
        {8 + 4 * FigureLayout::rowHeight,
         {"Flug am 16.06.2024: Start 11:27:50,", "Landung 15:00:45", "H\u00F6he: tiefste 831 m",
          "Strecke: 113,4 km"}},
        {8 + 3 * FigureLayout::rowHeight,
         {"Flug am 16.06.2024: Start 11:27:50,", "Landung 15:00:45", "H\u00F6he: tiefste 831 m"}},
        {8 + 2 * FigureLayout::rowHeight - 1, {}}, // not even the first line whole
        {-50, {}},
    };
    for (const auto& [height, texts] : cases) {
        SCOPED_TRACE(height);
        const FigureLayout figures = layOutFigures(lines, 240, sixPixels, height);
        std::vector<std::string> shown;
        for (const LayoutText& row : figures.rows) {
            shown.push_back(row.text);
        }
        EXPECT_EQ(shown, texts);
        EXPECT_LE(figures.height, std::max(0.0, height));
    }
}

// "Start" and "Landung" stay clear of the barogram's curve: from a hill the curve begins at the
// top, where the takeoff's caption would otherwise stand on it.
TEST(FlightCaptions, StayClearOfTheCurve) {
    std::string log;
    int altitude = 1500;
    for (int i = 0; i < 240; ++i) {
        if (i >= 30 && i < 200) {
            altitude -= 6;
        }
        const int seconds = 10 * 3600 + i * 10;
        char line[64];
        std::snprintf(line, sizeof line, "B%02d%02d%02d46%05dN00700000EA%05d%05d\r\n",
                      seconds / 3600, seconds / 60 % 60, seconds % 60,
                      std::clamp(i - 29, 0, 170) * 30, altitude, altitude);
        log += line;
    }
    const LogTrack track = readLogTrack(LineBuffer(log), 0);
    PreparedPicture prepared = preparePicture(track, detectFlight(track));
    ASSERT_TRUE(prepared.hasFlight);
    prepared.takeoffCaption = "Start";
    prepared.landingCaption = "Landung";
    const PictureLayout layout = layOutPicture(prepared, 720, 600);
    ASSERT_EQ(layout.flightLabels.size(), 2u);
    for (const LayoutText& label : layout.flightLabels) {
        const double width = estimatedLabelWidth(label.text);
        const double left = label.anchor == TextAnchor::Start ? label.at.x : label.at.x - width;
        for (const DrawnLine& line : layout.barogramLines) {
            for (const PlanePoint& p : line.points) {
                if (p.x >= left && p.x <= left + width) {
                    EXPECT_FALSE(p.y <= label.at.y && p.y >= label.at.y - PictureLayout::fontPixels)
                        << label.text << " over the curve at " << p.x << "," << p.y;
                }
            }
        }
    }
    // Takeoff from the top of the curve: its caption at the bottom of the barogram.
    EXPECT_GT(layout.flightLabels[0].at.y,
              layout.barogramArea.top + layout.barogramArea.height / 2);
}

// The ground between two flights is shaded on the barogram as the ground before and after.
TEST(FlightCaptions, GroundBetweenTwoFlightsIsShaded) {
    std::string log;
    int north = 0;
    for (int i = 0; i < 400; ++i) {
        const bool flying = (i >= 20 && i < 140) || (i >= 320 && i < 380);
        north += flying ? 30 : 0;
        const int seconds = 10 * 3600 + i * 10;
        char line[64];
        std::snprintf(line, sizeof line, "B%02d%02d%02d46%05dN00700000EA%05d%05d\r\n",
                      seconds / 3600, seconds / 60 % 60, seconds % 60, north, 800, 800);
        log += line;
    }
    const LogTrack track = readLogTrack(LineBuffer(log), 0);
    const FlightSpan flights = detectFlight(track);
    ASSERT_EQ(flights.flights.size(), 2u);
    const PreparedPicture prepared = preparePicture(track, flights);
    ASSERT_EQ(prepared.groundBetween.size(), 1u);
    EXPECT_NEAR(prepared.groundBetween[0].first, 10 * 3600 + 1390, 20);
    EXPECT_NEAR(prepared.groundBetween[0].second, 10 * 3600 + 3190, 20);
    const PictureLayout layout = layOutPicture(prepared, 720, 600);
    ASSERT_EQ(layout.groundSpans.size(), 3u);
    const PixelRect& between = layout.groundSpans[2];
    EXPECT_GT(between.left, layout.groundSpans[0].left + layout.groundSpans[0].width);
    EXPECT_LT(between.left + between.width, layout.groundSpans[1].left);
}

} // namespace
} // namespace flugweg
