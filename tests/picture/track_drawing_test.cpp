// The drawing of a log's picture, the one list of shapes the SVG writer and both windows paint:
// its parts in painting order, each drawn from the layout it stands for.
#include "conversion/line_buffer.h"
#include "flight/log_track.h"
#include "picture/svg_writer.h"
#include "picture/track_drawing.h"
#include "picture/window_picture.h"
#include "support/corpus.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace flugweg {
namespace {

bool sameColour(Rgb a, Rgb b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The shapes of each named group, its nested groups' shapes left out, and the groups' order.
struct Groups {
    // Ids in the order their groups open, so a nested group follows its parent, and an id opened
    // twice stands here twice.
    std::vector<std::string> order;
    // Keyed by group id. A group that holds no shape directly gets no entry, so at() throws for it
    // and the test fails.
    std::map<std::string, std::vector<const Shape*>> shapes;
};

// Walks the flat list with a stack of open ids and files each shape under the innermost one. With
// "legend" opened and an unnamed group inside it, a caption in the inner group goes under "" and
// not under "legend". The result points into the drawing's shapes, so the drawing must outlive it.
Groups groupsOf(const Drawing& drawing) {
    Groups groups;
    std::vector<std::string> open;
    for (const Shape& shape : drawing.shapes) {
        if (const auto* start = std::get_if<GroupStart>(&shape)) {
            open.push_back(start->id);
            groups.order.push_back(start->id);
        } else if (std::holds_alternative<GroupEnd>(shape)) {
            EXPECT_FALSE(open.empty()) << "a group closed that was not open";
            open.pop_back();
        } else {
            EXPECT_FALSE(open.empty()) << "a shape outside every group";
            groups.shapes[open.back()].push_back(&shape);
        }
    }
    EXPECT_TRUE(open.empty()) << "a group left open";
    return groups;
}

// The lines of a polyline shape, one vector of points each.
std::vector<std::vector<PlanePoint>> linesOf(const PolylineShape& shape) {
    std::vector<std::vector<PlanePoint>> lines;
    // The points of all lines lie end to end and counts cuts them apart: counts of 3 and 2 over
    // five points give points 0 to 2 and then 3 to 4.
    auto first = shape.points.begin();
    for (const std::size_t count : shape.counts) {
        lines.emplace_back(first, first + static_cast<std::ptrdiff_t>(count));
        first += static_cast<std::ptrdiff_t>(count);
    }
    // Points left over after the last count belong to no line, and the lines returned would not
    // show them.
    EXPECT_EQ(first, shape.points.end());
    return lines;
}

// The records of one pass among the layout's lines, in record order.
std::vector<std::vector<PlanePoint>> passLines(const std::vector<DrawnLine>& lines, PassMode pass) {
    std::vector<std::vector<PlanePoint>> result;
    for (const DrawnLine& line : lines) {
        if (line.pass == pass) {
            result.push_back(line.points);
        }
    }
    return result;
}

// Picks the shapes of one kind and keeps their painting order. Other kinds are passed over
// silently, so a size check on the result says nothing about what else the group holds.
template <class S> std::vector<const S*> only(const std::vector<const Shape*>& shapes) {
    std::vector<const S*> result;
    for (const Shape* shape : shapes) {
        if (const auto* s = std::get_if<S>(shape)) {
            result.push_back(s);
        }
    }
    return result;
}

// A real log with task points, a takeoff and a landing, as a track window shows it.
class WindowDrawing : public ::testing::Test {
protected:
    // Reading and laying out the log happens once for the whole suite. The tests share both
    // objects and only read them; a test that changed one would alter what the later ones see.
    static void SetUpTestSuite() {
        prepared_ = new PreparedPicture(windowPicture(
            LineBuffer(testing::readBytes(std::string(FLUGWEG_CORPUS_DIR) +
                                          "/opensoar/aat_outlanding_outside_sector.igc")),
            0.0f));
        fitted_ = new TrackWindowDrawing(
            trackWindowDrawing(*prepared_, width, height, estimatedLabelWidth));
    }
    static void TearDownTestSuite() {
        delete fitted_;
        delete prepared_;
    }
    static constexpr double width = 720;
    static constexpr double height = 780;
    static inline PreparedPicture* prepared_ = nullptr;
    static inline TrackWindowDrawing* fitted_ = nullptr;
};

TEST_F(WindowDrawing, PartsArePaintedInOneOrderWithTheRecordsOfEachPassInRecordOrder) {
    // The expected list below names the barogram, task and flight mark groups unconditionally, so
    // the log must have these parts. They also keep the front() calls further down off empty
    // lists.
    ASSERT_TRUE(fitted_->layout.hasBarogram);
    ASSERT_FALSE(fitted_->layout.taskMarks.empty());
    ASSERT_FALSE(fitted_->layout.flightMarks.empty());
    const Groups groups = groupsOf(fitted_->drawing);
    std::vector<std::string> expected = {"legend", "picture", "map"};
    // Ground groups are expected just when the layout has ground to draw, so the order holds with
    // or without terrain.
    if (!fitted_->layout.groundLines.empty()) {
        expected.push_back("ground");
    }
    expected.insert(expected.end(), {"tasks", "task-names", "scale"});
    if (!fitted_->layout.groundSpans.empty()) {
        expected.push_back("ground-time");
    }
    expected.insert(expected.end(), {"grid", "barogram", "flight-marks", "labels", "figures"});
    // Compares the opening order of nested groups too: "map" and the groups after it open later
    // than "picture".
    EXPECT_EQ(groups.order, expected);

    // Glides first, climbs over them, on the map and on the barogram alike.
    for (const auto& [id, lines] : {std::pair{"map", &fitted_->layout.mapLines},
                                    std::pair{"barogram", &fitted_->layout.barogramLines}}) {
        // Each of the two groups holds one polyline shape per pass, however many records the pass
        // has; the records are the lines inside it.
        const auto passes = only<PolylineShape>(groups.shapes.at(id));
        ASSERT_EQ(passes.size(), 2u) << id;
        EXPECT_EQ(passes[0]->kind, "glide");
        EXPECT_EQ(passes[1]->kind, "climb");
        EXPECT_EQ(linesOf(*passes[0]), passLines(*lines, PassMode::Glide)) << id;
        EXPECT_EQ(linesOf(*passes[1]), passLines(*lines, PassMode::Climb)) << id;
        EXPECT_TRUE(sameColour(passes[0]->pen.colour, glideColour));
        EXPECT_TRUE(sameColour(passes[1]->pen.colour, climbColour));
        EXPECT_EQ(passes[1]->pen.width, 1) << "a window draws whole pixels";
        EXPECT_TRUE(passes[1]->dense);
    }
    const auto circles = only<CircleShape>(groups.shapes.at("tasks"));
    // Equal counts, with the task marks known not to be empty, make front() valid on both sides.
    ASSERT_EQ(circles.size(), fitted_->layout.taskMarks.size());
    EXPECT_EQ(circles.front()->centre, fitted_->layout.taskMarks.front().at);
    EXPECT_EQ(only<TextShape>(groups.shapes.at("task-names")).size(),
              fitted_->layout.taskLabels.size());
}

TEST_F(WindowDrawing, BarogramHasItsGridMarksAndCaptions) {
    const Groups groups = groupsOf(fitted_->drawing);
    const auto grid = only<LineShape>(groups.shapes.at("grid"));
    ASSERT_EQ(grid.size(), fitted_->layout.grid.size());
    // The point equals the layout's own, unshifted: the picture's place in the window comes from
    // its group's offset and not from the coordinates of its shapes.
    EXPECT_EQ(grid.front()->from, fitted_->layout.grid.front().from);
    EXPECT_FALSE(grid.front()->pen.smooth);
    const auto marks = only<LineShape>(groups.shapes.at("flight-marks"));
    ASSERT_EQ(marks.size(), fitted_->layout.flightMarks.size());
    EXPECT_TRUE(marks.front()->pen.dashed);

    std::vector<std::string> texts;
    for (const TextShape* text : only<TextShape>(groups.shapes.at("labels"))) {
        texts.push_back(text->text);
    }
    // The group holds three runs in a fixed order: the layout's labels, one caption for the
    // barogram, then the flight labels. With 9 layout labels the caption is texts[9] and the
    // flight labels start at texts[10].
    ASSERT_EQ(texts.size(),
              fitted_->layout.labels.size() + 1 + fitted_->layout.flightLabels.size());
    EXPECT_EQ(texts[fitted_->layout.labels.size()], "Druckhöhe");
    // Flight labels come last in the group, so the last text is the landing's.
    EXPECT_EQ(texts.back(), prepared_->landingCaption);
}

TEST_F(WindowDrawing, LegendAndFiguresStandWhereTheirLayoutsPutThem) {
    const Groups groups = groupsOf(fitted_->drawing);
    const auto& legend = groups.shapes.at("legend");
    const auto samples = only<LineShape>(legend);
    // The legend's lines are colour samples for the passes alone; the task point's sample is a
    // circle and is counted separately.
    ASSERT_EQ(samples.size(), 2u); // climb and glide
    EXPECT_TRUE(sameColour(samples[0]->pen.colour, climbColour));
    EXPECT_EQ(samples[0]->pen.width, 3);
    EXPECT_EQ(samples[0]->to.x - samples[0]->from.x, LegendLayout::sampleWidth);
    EXPECT_EQ(only<CircleShape>(legend).size(), 1u); // the task point
    const auto captions = only<TextShape>(legend);
    ASSERT_EQ(captions.size(), fitted_->legend.entries.size());
    // Captions and entries are compared by index, which also pins their order. The size check
    // above must stop the test first, or the index could run past the entries.
    for (std::size_t i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(captions[i]->text, fitted_->legend.entries[i].text.text);
        EXPECT_EQ(captions[i]->at, fitted_->legend.entries[i].text.at);
    }

    const auto rows = only<TextShape>(groups.shapes.at("figures"));
    ASSERT_EQ(rows.size(), fitted_->figures.rows.size());
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front()->text, fitted_->figures.rows.front().text);
    // Rows are laid out from the top of their own block, and the drawing moves the block down so
    // that it ends at the window's lower edge. In a window 780 high, a block 60 high moves by 720,
    // and a row at y 15 lands at 735.
    EXPECT_DOUBLE_EQ(rows.back()->at.y,
                     fitted_->figures.rows.back().at.y + height - fitted_->figures.height);
    // The picture lies between the legend and the figures.
    for (const Shape& shape : fitted_->drawing.shapes) {
        // The offset is on the group's start, which groupsOf does not keep, so the shapes are
        // searched again.
        if (const auto* start = std::get_if<GroupStart>(&shape); start && start->id == "picture") {
            EXPECT_EQ(start->offset, (PlanePoint{0, fitted_->legend.height}));
        }
    }
}

// The SVG document draws the same parts in the same order as the window, with its title and
// lines of its own width.
TEST_F(WindowDrawing, DocumentDrawsTheSamePartsAsTheWindow) {
    // The figures are the ones the window shows, so title and line width are left as the
    // differences to look at.
    const SvgCaptions captions{.title = "log.igc", .figures = prepared_->figures};
    const Drawing document = documentDrawing(*prepared_, captions, 960, 800);
    const Groups groups = groupsOf(document);
    std::vector<std::string> windowOrder = groupsOf(fitted_->drawing).order;
    std::vector<std::string> documentOrder = groups.order;
    // The document's title sits in the legend, its entries in a group shifted below it; its
    // figures are lines of its own.
    std::erase(documentOrder, "");
    // Once the unnamed groups are taken out, the named ones must match one for one, the optional
    // ground groups included.
    EXPECT_EQ(documentOrder, windowOrder);
    // The title is the one text directly in "legend". The entries are in the nested unnamed group,
    // so groupsOf files them elsewhere and the count stays 1.
    const auto title = only<TextShape>(groups.shapes.at("legend"));
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0]->text, "log.igc");
    EXPECT_TRUE(title[0]->font.bold);
    EXPECT_EQ(only<PolylineShape>(groups.shapes.at("map")).front()->pen.width, lineWidth);
    // Ties the two ways to an SVG together: pictureSvg, called without a size, must give the same
    // text as writing the 960 by 800 drawing made here.
    EXPECT_EQ(svgDocument(document), pictureSvg(*prepared_, captions));
}

// The log has a recorder line and a date but no fix, so there is nothing to draw a track from.
TEST(TrackDrawing, LogWithoutPositionsSaysSoInTheMiddleAndDrawsNoLine) {
    const PreparedPicture prepared =
        preparePicture(readLogTrack(LineBuffer("AXXX\r\nHFDTE150701\r\n"), 0.0f));
    const TrackWindowDrawing fitted = trackWindowDrawing(prepared, 400, 300, estimatedLabelWidth);
    std::vector<const BoxTextShape*> messages;
    for (const Shape& shape : fitted.drawing.shapes) {
        if (const auto* lines = std::get_if<PolylineShape>(&shape)) {
            // A polyline shape may still be in the list, as long as it has no lines: empty counts
            // mean nothing is painted.
            EXPECT_TRUE(lines->counts.empty()) << lines->kind;
        } else if (const auto* message = std::get_if<BoxTextShape>(&shape)) {
            messages.push_back(message);
        }
    }
    // Exactly one message is wanted, and the checks below read messages[0].
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->text, windowNoPositionsText);
    EXPECT_EQ(messages[0]->box.width, 400);
    // The box is as wide as the window but is measured against the layout's height, not the
    // window's 300.
    EXPECT_EQ(messages[0]->box.height, fitted.layout.height);
}

} // namespace
} // namespace flugweg
