#pragma once

// The thread `labelWidth` may be called on; the caller owns the entries and layout returned.

#include "picture/label_box.h"
#include "picture/picture_layout.h"

#include <span>
#include <string>
#include <vector>

namespace flugweg {

enum class LegendMark { None, Climb, Glide, TaskPoint };

// One entry of a picture's legend: a mark (a line in a pass's colour, a task point's circle)
// and its caption.
struct LegendEntry {
    LegendMark mark = LegendMark::None;
    std::string text;
    std::string shortText; // shown from shortening step `shortFrom` on; empty: never shortened
    int shortFrom = 1;     // 1 goes first, 2 after it
    bool atEnd = false;    // at the right end of the line
};

struct PlacedLegendEntry {
    LegendMark mark = LegendMark::None;
    PlanePoint markAt; // a line's left end, a circle's centre
    LayoutText text;
};

// A legend fitted to a width: one line where everything fits; else the entries shorten step by
// step (the summary first, then the counts); and where even that is too wide, the entries go on
// into further lines. A caption wider than a whole line is cut at its end with "…". No entry
// overlaps another or leaves the width.
struct LegendLayout {
    static constexpr double rowHeight = 24;
    static constexpr double sampleWidth = 18; // of a pass's line sample

    std::vector<PlacedLegendEntry> entries;
    double height = rowHeight;
};

LegendLayout layOutLegend(std::span<const LegendEntry> entries, double width,
                          const LabelWidth& labelWidth);

// The texts of a legend: the two passes and the task point, each with a count where it has one,
// and a summary line with a shorter form.
struct LegendCaptions {
    std::string climb;
    std::string glide;
    std::string taskPoint;
    std::string summary;
    std::string shortSummary;
    bool groupThousands = false; // the counts as "14.142", as the German figures write them
};

std::vector<LegendEntry> pictureLegend(const PreparedPicture& prepared,
                                       const LegendCaptions& captions);

// The windows' legend, in German: "Steigen (12)", "Gleiten (9)", "Wendepunkt", and what dZ
// means at the log's fix interval, with the number of fixes where there is room.
std::vector<LegendEntry> windowLegend(const PreparedPicture& prepared);

} // namespace flugweg
