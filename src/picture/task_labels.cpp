/*
 * Places names beside task marks greedily: marks are handled in the order given, each name takes
 * the first free place, and that place is then closed to the names after it. Earlier marks
 * therefore have the better choice, and reordering them can change the result. A placed label is
 * never moved again to make room for another.
 */
#include "picture/task_labels.h"

#include "conversion/log_text.h"
#include "picture/picture_style.h"

#include <algorithm>
#include <cmath>

namespace flugweg {
namespace {

constexpr double sideGap = taskMarkRadius + 2; // from the mark's centre to a name beside it
constexpr std::size_t shortestStump = 2;       // characters before the "…"

// Converts before trimming, so the blanks are looked for in UTF-8. The end is cut first, which
// keeps `first` valid for the second cut. A name of blanks alone comes back empty.
std::string trimmedName(std::string_view bytes) {
    std::string name = logTextAsUtf8(bytes);
    const std::size_t first = name.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    name.erase(name.find_last_not_of(" \t") + 1);
    name.erase(0, first);
    return name;
}

// The places tried around a mark, in order, for a text of `width`.
std::vector<LayoutText> candidates(PlanePoint at, const std::string& text) {
    const double above = at.y - taskMarkRadius;      // baseline: the name's bottom at the mark's
    const double below = at.y + taskMarkRadius + 10; // top just under the mark
    // The order is the preference, since the caller takes the first free entry. Text with anchor
    // Start runs right from its point and text with End runs left, so the same gap serves both
    // sides.
    return {
        {{at.x + sideGap, above}, text, TextAnchor::Start},
        {{at.x + sideGap, below}, text, TextAnchor::Start},
        {{at.x - sideGap, above}, text, TextAnchor::End},
        {{at.x - sideGap, below}, text, TextAnchor::End},
        {{at.x, at.y - taskMarkRadius - 4}, text, TextAnchor::Middle},
        {{at.x, at.y + taskMarkRadius + 11}, text, TextAnchor::Middle},
    };
}

bool samePlace(PlanePoint a, PlanePoint b) {
    return std::abs(a.x - b.x) < 0.5 && std::abs(a.y - b.y) < 0.5;
}

} // namespace

LabelBox markBox(PlanePoint at) {
    return {at.x - taskMarkRadius, at.y - taskMarkRadius, at.x + taskMarkRadius,
            at.y + taskMarkRadius};
}

std::vector<LayoutText> placeTaskLabels(std::span<const DrawnTaskMark> marks, const LabelBox& area,
                                        std::vector<LabelBox> taken, const LabelWidth& labelWidth) {
    // Every mark is blocked before the first name is placed, so that no name covers a mark whose
    // turn comes later.
    for (const DrawnTaskMark& mark : marks) {
        taken.push_back(markBox(mark.at));
    }
    std::vector<LayoutText> labels;
    std::vector<std::pair<PlanePoint, std::string>> named; // each place and name labelled
    for (const DrawnTaskMark& mark : marks) {
        const std::string name = trimmedName(mark.name);
        if (name.empty() || std::any_of(named.begin(), named.end(), [&](const auto& done) {
                return done.second == name && samePlace(done.first, mark.at);
            })) {
            continue;
        }
        // Noted before a place is found, so a repeat is skipped even when this name ends up
        // without a label.
        named.emplace_back(mark.at, name);
        // The whole name first, then ever shorter ones.
        const std::size_t characters = characterCount(name);
        // A name of five characters is tried with 5, 4, 3 and 2 kept; a name of one is tried
        // whole, as the minimum lowers the limit to 1. The test for kept > 0 keeps the unsigned
        // counter from wrapping if the limit is 0.
        const std::size_t shortest = std::min(shortestStump, characters);
        for (std::size_t kept = characters; kept >= shortest && kept > 0; --kept) {
            const std::string text = kept == characters ? name : shortenedAtEnd(name, kept);
            // Measured anew for each shortened text, because the box tested for room depends on
            // it.
            const double width = labelWidth(text);
            const auto free = [&](const LayoutText& place) {
                const LabelBox box = boxOf(place, width);
                return box.inside(area) &&
                       std::none_of(taken.begin(), taken.end(),
                                    [&](const LabelBox& other) { return box.overlaps(other); });
            };
            const std::vector<LayoutText> places = candidates(mark.at, text);
            const auto place = std::find_if(places.begin(), places.end(), free);
            if (place != places.end()) {
                taken.push_back(boxOf(*place, width));
                labels.push_back(*place);
                break;
            }
        }
    }
    return labels;
}

} // namespace flugweg
