#include "picture/decimation.h"
#include "picture/picture_layout.h"
#include "picture/prepared_picture.h"
#include "support/corpus.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace flugweg {
namespace {

using Line = std::vector<PlanePoint>;

// A random walk: a thermalling, gliding track with both big and tiny steps.
Line randomWalk(std::size_t count, double step, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> move(0, step);
    Line line;
    PlanePoint at{0, 0};
    for (std::size_t i = 0; i < count; ++i) {
        at.x += move(random);
        at.y += move(random);
        line.push_back(at);
    }
    return line;
}

// A barogram: time always forward, altitude wandering.
Line timeSeries(std::size_t count, double secondsPerFix, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> climb(0, 3);
    Line line;
    double altitude = 1000;
    for (std::size_t i = 0; i < count; ++i) {
        altitude += climb(random);
        line.push_back({static_cast<double>(i) * secondsPerFix, altitude});
    }
    return line;
}

std::int64_t cell(double value, double size) {
    return static_cast<std::int64_t>(std::floor(value / size));
}

struct ThinCase {
    std::size_t count;
    double step;
    double cell;
};

class CellThinning : public ::testing::TestWithParam<ThinCase> {};

TEST_P(CellThinning, KeepsEndsAndEveryDroppedPointInTheCellOfTheKeptOneBefore) {
    const ThinCase c = GetParam();
    const Line line = randomWalk(c.count, c.step, static_cast<unsigned>(c.count));
    const Line kept = decimateByCell(line, c.cell);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.front(), line.front());
    EXPECT_EQ(kept.back(), line.back());
    EXPECT_LE(kept.size(), line.size());
    // The kept points are a subsequence of the line, and every point dropped between two kept
    // ones lies in the cell of the one before it: the drawn line stays within a cell.
    std::vector<std::size_t> at;
    for (std::size_t i = 0, k = 0; i < line.size() && k < kept.size(); ++i) {
        if (line[i] == kept[k]) {
            at.push_back(i);
            ++k;
        }
    }
    ASSERT_EQ(at.size(), kept.size());
    for (std::size_t k = 0; k + 1 < at.size(); ++k) {
        for (std::size_t i = at[k] + 1; i < at[k + 1]; ++i) {
            ASSERT_EQ(cell(line[i].x, c.cell), cell(line[at[k]].x, c.cell)) << "point " << i;
            ASSERT_EQ(cell(line[i].y, c.cell), cell(line[at[k]].y, c.cell)) << "point " << i;
        }
    }
    // At most one point per visit of a cell, and the last point.
    std::size_t visits = 1;
    for (std::size_t i = 1; i < line.size(); ++i) {
        visits += cell(line[i].x, c.cell) != cell(line[i - 1].x, c.cell) ||
                  cell(line[i].y, c.cell) != cell(line[i - 1].y, c.cell);
    }
    EXPECT_LE(kept.size(), visits + 1);
}

INSTANTIATE_TEST_SUITE_P(Walks, CellThinning,
                         ::testing::Values(ThinCase{1, 1, 1}, ThinCase{2, 1, 1},
                                           ThinCase{3, 0.01, 1}, ThinCase{10000, 0.05, 1},
                                           ThinCase{10000, 5, 1}, ThinCase{50000, 0.2, 0.5}));

struct ColumnCase {
    std::size_t count;
    double secondsPerFix;
    double column;
};

class ColumnThinning : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnThinning, KeepsEndsAndEachColumnsExtentWithinFourPoints) {
    const ColumnCase c = GetParam();
    const Line line = timeSeries(c.count, c.secondsPerFix, static_cast<unsigned>(c.count));
    const Line kept = decimateByColumn(line, c.column);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.front(), line.front());
    EXPECT_EQ(kept.back(), line.back());
    std::map<std::int64_t, std::pair<double, double>> extent; // lowest, highest of the original
    for (const PlanePoint& p : line) {
        auto [it, fresh] = extent.try_emplace(cell(p.x, c.column), p.y, p.y);
        it->second = {std::min(it->second.first, p.y), std::max(it->second.second, p.y)};
    }
    std::map<std::int64_t, std::vector<double>> keptPerColumn;
    for (const PlanePoint& p : kept) {
        keptPerColumn[cell(p.x, c.column)].push_back(p.y);
    }
    EXPECT_EQ(keptPerColumn.size(), extent.size());
    for (const auto& [column, ys] : keptPerColumn) {
        EXPECT_LE(ys.size(), 4u) << "column " << column;
        EXPECT_EQ(*std::min_element(ys.begin(), ys.end()), extent[column].first);
        EXPECT_EQ(*std::max_element(ys.begin(), ys.end()), extent[column].second);
    }
    // Order kept.
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end(),
                               [](const PlanePoint& a, const PlanePoint& b) { return a.x < b.x; }));
}

INSTANTIATE_TEST_SUITE_P(Series, ColumnThinning,
                         ::testing::Values(ColumnCase{1, 1, 1}, ColumnCase{5, 1, 10},
                                           ColumnCase{1000, 1, 1}, ColumnCase{100000, 1, 37.5},
                                           ColumnCase{100000, 4, 0.5}));

// Fitted to a view, a long real log keeps at most four points of a record per pixel column in
// its barogram, and its lines start and end where their records do.
TEST(PictureLayout, LongestCorpusLogFitsItsAreasWithBoundedPoints) {
    const auto logs = testing::corpusLogs();
    ASSERT_FALSE(logs.empty());
    const auto longest =
        *std::max_element(logs.begin(), logs.end(), [](const auto& a, const auto& b) {
            return std::filesystem::file_size(a) < std::filesystem::file_size(b);
        });
    const LogTrack picture = readLogTrack(LineBuffer(testing::readBytes(longest)), 0.0f);
    const PreparedPicture prepared = preparePicture(picture);
    ASSERT_FALSE(prepared.empty());
    const PictureLayout layout = layOutPicture(prepared, 640, 480);
    ASSERT_EQ(layout.mapLines.size(), picture.segments.size());
    ASSERT_TRUE(layout.hasBarogram);

    const PixelRect map = layout.mapArea;
    // The barogram's title stands between the map and the plot, over neither.
    const PlanePoint title = layout.barogramTitle.at;
    EXPECT_GE(title.y - PictureLayout::fontPixels, map.top + map.height);
    EXPECT_LE(title.y, layout.barogramArea.top);
    EXPECT_LE(title.x, layout.width);
    for (const DrawnLine& line : layout.mapLines) {
        for (const PlanePoint& p : line.points) {
            ASSERT_GE(p.x, map.left - 1e-6);
            ASSERT_LE(p.x, map.left + map.width + 1e-6);
            ASSERT_GE(p.y, map.top - 1e-6);
            ASSERT_LE(p.y, map.top + map.height + 1e-6);
        }
    }
    std::size_t barogramPoints = 0;
    for (const DrawnLine& line : layout.barogramLines) {
        std::map<std::int64_t, int> perColumn;
        for (const PlanePoint& p : line.points) {
            ASSERT_LE(++perColumn[cell(p.x, 1.0)], 4);
        }
        barogramPoints += line.points.size();
    }
    // Four per column over the width, and up to four more per record: a record that lies in one
    // column keeps its first, lowest, highest and last point there, and at dZ 0 a long 1 s log
    // has thousands of such short records.
    EXPECT_LE(barogramPoints, 4 * (static_cast<std::size_t>(layout.barogramArea.width + 1) +
                                   layout.barogramLines.size()));
    // First and last points of the records, projected, are where the drawn lines begin and end.
    const PlaneToPixels toPixels = PlaneToPixels::keepingShape(prepared.mapBox, map);
    for (std::size_t i = 0; i < picture.segments.size(); ++i) {
        const auto points = picture.points(picture.segments[i]);
        const PlanePoint first = toPixels(prepared.projection(points.front()));
        const PlanePoint last = toPixels(prepared.projection(points.back()));
        EXPECT_NEAR(layout.mapLines[i].points.front().x, first.x, 1e-6);
        EXPECT_NEAR(layout.mapLines[i].points.front().y, first.y, 1e-6);
        EXPECT_NEAR(layout.mapLines[i].points.back().x, last.x, 1e-6);
        EXPECT_NEAR(layout.mapLines[i].points.back().y, last.y, 1e-6);
    }
}

} // namespace
} // namespace flugweg
