#pragma once

#include "picture/map_projection.h"
#include "picture/picture_layout.h"
#include "picture/picture_style.h"
#include "picture/plane_point.h"

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace flugweg {

// A drawing as a list of shapes in painting order, each with everything a painter needs to draw
// it: the SVG writer and both windows paint such a list and nothing else. Standard C++ only; a
// drawing owns all it holds and may be handed to another thread.

// How a line is stroked.
struct Pen {
    Rgb colour = {};
    double width = 1;
    bool dashed = false;
    bool round = false; // round ends and joins
    bool smooth = true; // antialiased where the painter can choose; whole pixels where not

    friend bool operator==(const Pen&, const Pen&) = default;
};

struct TextFont {
    double pixels = PictureLayout::fontPixels;
    bool bold = false;

    friend bool operator==(const TextFont&, const TextFont&) = default;
};

struct LineShape {
    PlanePoint from = {};
    PlanePoint to = {};
    Pen pen = {};
};

// Open lines stroked alike: the records of one pass, the track on the ground. A line may have
// no points; it draws nothing then.
struct PolylineShape {
    std::string kind = {}; // what the lines are, named in a document: "climb", "glide", "ground"
    Pen pen = {};
    std::vector<PlanePoint> points = {};  // every line's points, one line after the other
    std::vector<std::size_t> counts = {}; // the number of points of each line
    // Lines of a few pixels by the ten thousand: a painter may merge those that stay within one
    // pixel column into a stroke along it.
    bool dense = false;

    void add(const std::vector<PlanePoint>& line);
};

struct RectShape {
    PixelRect rect = {};
    Rgb fill = {};
};

struct CircleShape {
    PlanePoint centre = {};
    double radius = 0;
    Rgb fill = {};
    Pen pen = {};
};

// A text (UTF-8, or the bytes of a log's text as logTextAsUtf8 reads them) on its baseline,
// anchored at `at`.
struct TextShape {
    PlanePoint at = {};
    std::string text = {};
    TextAnchor anchor = TextAnchor::Start;
    Rgb colour = {};
    TextFont font = {};
};

// A line of text centred in a box: what stands in for a picture that has nothing to draw.
struct BoxTextShape {
    PixelRect box = {};
    std::string text = {};
    Rgb colour = {};
};

// What the shapes of a group have in common. A painter takes each shape's own style; a document
// writes these once on the group, and on a shape only what differs from them.
struct SharedStyle {
    std::optional<Rgb> fill = {};
    bool unfilled = false;
    std::optional<Rgb> stroke = {};
    std::optional<double> strokeWidth = {};
    bool dashed = false;
    bool round = false;
};

// The shapes up to the matching GroupEnd form a group, shifted by `offset`.
struct GroupStart {
    std::string id = {}; // a document's name of the part; may be empty
    PlanePoint offset = {};
    SharedStyle shared = {};
};

struct GroupEnd {};

using Shape = std::variant<GroupStart, GroupEnd, LineShape, PolylineShape, RectShape, CircleShape,
                           TextShape, BoxTextShape>;

struct Drawing {
    double width = 0;
    double height = 0;
    std::string title; // a document's title
    Rgb background{0xFF, 0xFF, 0xFF};
    TextFont font;             // of every text that names no other
    std::vector<Shape> shapes; // in painting order, each group closed

    // Opens a group; returns nothing to keep, as close() closes the last one opened.
    void open(std::string id, SharedStyle shared = {}, PlanePoint offset = {});
    void close();
    template <class S> S& add(S shape) {
        return std::get<S>(shapes.emplace_back(std::move(shape)));
    }
};

} // namespace flugweg
