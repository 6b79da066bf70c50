#pragma once

// The thread `labelWidth` may be called on; the layout returned is the caller's.

#include "picture/label_box.h"
#include "picture/picture_layout.h"

#include <limits>
#include <span>
#include <string>
#include <vector>

namespace flugweg {

// Lines of figures fitted to a width, as a window shows them below its picture: a line wider
// than the width is broken after a comma, semicolon or colon and goes on in the next row,
// indented; a piece wider than a whole row is cut at its end with "…". No row leaves the width.
// Only whole lines are shown, as many from the first on as fit into `maximumHeight`.
struct FigureLayout {
    static constexpr double rowHeight = 15;

    std::vector<LayoutText> rows; // baselines measured from the block's top
    double height = 0;            // 0 without lines
};

FigureLayout layOutFigures(std::span<const std::string> lines, double width,
                           const LabelWidth& labelWidth,
                           double maximumHeight = std::numeric_limits<double>::infinity());

} // namespace flugweg
