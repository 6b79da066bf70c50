#pragma once

// The thread `labelWidth` may be called on; the caller owns the layout, which keeps no reference.

#include "picture/label_box.h"
#include "picture/prepared_picture.h"

#include <string>
#include <vector>

namespace flugweg {

enum class TextAnchor { Start, Middle, End };

// A text on its baseline, anchored at `at`.
struct LayoutText {
    PlanePoint at;
    std::string text;
    TextAnchor anchor = TextAnchor::Start;
};

struct LayoutRule {
    PlanePoint from;
    PlanePoint to;
};

// A picture fitted to a width x height area in pixels: the map on top, the barogram below it.
// Both the window and the SVG draw exactly this. Lines are kept in record order; they are drawn
// glides first, so that the climbs, which dZ is set for, stay visible where the two meet.
struct PictureLayout {
    static constexpr double fontPixels = 11; // the text size labels are placed for
    // The least height that holds a map with its scale bar above a barogram with its labels;
    // a lower picture has no barogram, and a map too low for its scale bar none.
    static constexpr double minimumHeight = 130;

    double width = 0;
    double height = 0;
    PixelRect mapArea;
    PixelRect barogramArea;
    bool hasBarogram = false;
    std::vector<DrawnLine> mapLines;      // pixels, in record order
    std::vector<DrawnLine> barogramLines; // pixels, in record order
    std::vector<DrawnTaskMark> taskMarks; // pixels
    std::vector<LayoutRule> grid;         // the barogram's altitude and time lines
    std::vector<LayoutText> labels;       // the grid's values and the scale bar's length
    std::vector<LayoutText> taskLabels;   // the task points' names (UTF-8) beside their marks
    LayoutText barogramTitle;             // where the barogram's title goes; text of the caller's
    LayoutRule scaleBar;                  // a round distance on the map
    bool hasScaleBar = false;
    // The flight (PreparedPicture::hasFlight): the track on the ground in pixels, drawn grey over
    // the records; the barogram's time before takeoff and after landing, shaded; a mark across
    // the barogram at takeoff and at landing, and where their captions go (the caller's texts).
    std::vector<DrawnLine> groundLines;
    std::vector<PixelRect> groundSpans;
    std::vector<LayoutRule> flightMarks;  // takeoff, then landing
    std::vector<LayoutText> flightLabels; // takeoff, then landing
};

// The passes in the order their lines are drawn.
inline constexpr PassMode drawingOrder[] = {PassMode::Glide, PassMode::Climb};

// `labelWidth` measures the labels with the font they are drawn in, so that the task points'
// names are placed clear of each other and inside the picture (see placeTaskLabels).
// `decimalMark` is that of the scale bar's length ("0,5 km").
PictureLayout layOutPicture(const PreparedPicture& prepared, double width, double height,
                            const LabelWidth& labelWidth = estimatedLabelWidth,
                            char decimalMark = ',');

} // namespace flugweg
