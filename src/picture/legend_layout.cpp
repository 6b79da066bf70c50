/*
 * Builds the list of legend entries from a prepared picture's counts and captions, then gives each
 * entry a pixel position for a given width. Layout is by trial: the whole legend is placed at one
 * shortening step after another, and the first result one row high is taken. The last step is
 * taken however many rows it needs. Each trial starts afresh and measures its captions again with
 * the caller's width function, so nothing carries over between steps.
 */
#include "picture/legend_layout.h"

#include "flight/dz_rate.h"
#include "flight/figure_text.h"
#include "picture/picture_style.h"

#include <algorithm>

namespace flugweg {
namespace {

constexpr double margin = 8;
// A line sample is 18 pixels wide, which leaves 6 before the caption.
constexpr double markRoom = 24;    // a mark and the space before its caption
constexpr double entryGap = 16;    // between two entries
constexpr double baselineDrop = 4; // from a row's middle to its captions' baseline

// The highest step that still changes a caption. Entries without a short text don't count, as
// their `shortFrom` has no effect; 0 means that nothing can shorten.
int lastStep(std::span<const LegendEntry> entries) {
    int last = 0;
    for (const LegendEntry& entry : entries) {
        if (!entry.shortText.empty()) {
            last = std::max(last, entry.shortFrom);
        }
    }
    return last;
}

// An entry's caption at a step of shortening, cut to fit a whole line where it is wider.
std::string captionAt(const LegendEntry& entry, int step, double room,
                      const LabelWidth& labelWidth) {
    return fittedLabel(!entry.shortText.empty() && step >= entry.shortFrom ? entry.shortText
                                                                           : entry.text,
                       room, labelWidth);
}

LegendLayout placed(std::span<const LegendEntry> entries, int step, double width,
                    const LabelWidth& labelWidth) {
    LegendLayout legend;
    const double right = width - margin;
    double x = margin;
    int row = 0;
    bool rowUsed = false;
    const auto place = [&](const LegendEntry& entry, bool atEnd) {
        const double mark = entry.mark == LegendMark::None ? 0 : markRoom;
        // The room is that of a whole row, not what is left of the current one, so a caption moves
        // to the next row before it is cut.
        const std::string text = captionAt(entry, step, right - margin - mark, labelWidth);
        const double entryWidth = mark + labelWidth(text);
        // A row's first entry never wraps, which would leave an empty row above it.
        if (rowUsed && x + entryWidth > right) {
            ++row;
            x = margin;
        }
        // The larger value keeps an entry at the end from starting left of `x`, even where it is
        // wider than the row.
        const double left = atEnd ? std::max(x, right - entryWidth) : x;
        const double middle = row * LegendLayout::rowHeight + LegendLayout::rowHeight / 2;
        // A circle is given by its centre: 9 is half a line sample, so both kinds of mark share a
        // middle.
        const PlanePoint markAt{entry.mark == LegendMark::TaskPoint ? left + 9 : left, middle};
        legend.entries.push_back(
            {entry.mark, markAt, {{left + mark, middle + baselineDrop}, text, TextAnchor::Start}});
        // At width 400, a first entry with a mark and a 60 pixel caption spans 8 to 92, and the
        // next starts at 108.
        x = left + entryWidth + entryGap;
        rowUsed = true;
    };
    // Entries at the end come second wherever they stand in the list, since they take the row up
    // to its right edge.
    for (const LegendEntry& entry : entries) {
        if (!entry.atEnd) {
            place(entry, false);
        }
    }
    for (const LegendEntry& entry : entries) {
        if (entry.atEnd) {
            place(entry, true);
        }
    }
    legend.height = (row + 1) * LegendLayout::rowHeight;
    return legend;
}

std::string countText(std::size_t count, bool groupThousands) {
    return groupThousands ? germanFigureText(static_cast<double>(count), 0) : std::to_string(count);
}

std::string counted(const std::string& caption, std::size_t count, bool groupThousands) {
    return caption + " (" + countText(count, groupThousands) + ")";
}

} // namespace

LegendLayout layOutLegend(std::span<const LegendEntry> entries, double width,
                          const LabelWidth& labelWidth) {
    const int last = lastStep(entries);
    // With the entries of `pictureLegend`, step 0 shows full texts, step 1 the short summary and
    // step 2 also drops the counts.
    for (int step = 0; step < last; ++step) {
        LegendLayout legend = placed(entries, step, width, labelWidth);
        if (legend.height <= LegendLayout::rowHeight) {
            return legend;
        }
    }
    return placed(entries, last, width, labelWidth);
}

std::vector<LegendEntry> pictureLegend(const PreparedPicture& prepared,
                                       const LegendCaptions& captions) {
    // The fix count goes first where room is short, then the counts of records. The task point
    // is named only where the log has one.
    std::vector<LegendEntry> entries = {
        {.mark = LegendMark::Climb,
         .text = counted(captions.climb, prepared.climbCount, captions.groupThousands),
         .shortText = captions.climb,
         .shortFrom = 2},
        {.mark = LegendMark::Glide,
         .text = counted(captions.glide, prepared.glideCount, captions.groupThousands),
         .shortText = captions.glide,
         .shortFrom = 2},
    };
    if (!prepared.taskMarks.empty()) {
        entries.push_back(
            {.mark = LegendMark::TaskPoint, .text = captions.taskPoint, .shortText = {}});
    }
    entries.push_back({.mark = LegendMark::None,
                       .text = captions.summary,
                       .shortText = captions.shortSummary,
                       .shortFrom = 1,
                       .atEnd = true});
    return entries;
}

std::vector<LegendEntry> windowLegend(const PreparedPicture& prepared) {
    // The rate alone is the short summary, so shortening drops just the number of fixes.
    const std::string rate = dzRateLine(prepared.dZ, prepared.fixInterval);
    return pictureLegend(prepared, {.climb = "Steigen",
                                    .glide = "Gleiten",
                                    .taskPoint = "Wendepunkt",
                                    .summary = rate + ", " + countText(prepared.fixCount, true) +
                                               (prepared.fixCount == 1 ? " Fix" : " Fixes"),
                                    .shortSummary = rate,
                                    .groupThousands = true});
}

} // namespace flugweg
