#include "picture/picture_layout.h"

#include "flight/figure_text.h"
#include "picture/decimation.h"
#include "picture/picture_style.h"
#include "picture/task_labels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <span>

namespace flugweg {
namespace {

constexpr double margin = 8;
constexpr double gap = 16;                      // between the map and the barogram, its title in it
constexpr double altitudeLabelWidth = 48;       // left of the barogram
constexpr double timeLabelHeight = 14;          // below the barogram
constexpr double clockLabelWidth = 32;          // "00:00", roughly
constexpr double unitLabelWidth = 26;           // "UTC", roughly, with room
constexpr double kilometresPerDegree = 111.195; // of latitude, on a sphere of 6371 km
constexpr double secondsPerDay = 86400;

// A round step that divides `span` into at most `count` parts.
double roundStep(double span, double count, std::span<const double> steps) {
    for (const double step : steps) {
        if (span / step <= count) {
            return step;
        }
    }
    return std::ceil(span / count / steps.back()) * steps.back();
}

constexpr std::array<double, 12> altitudeSteps{5,   10,  20,  25,   50,   100,
                                               200, 250, 500, 1000, 2000, 5000};
constexpr std::array<double, 14> timeSteps{60,   120,   300,   600,   900,   1800,  3600,
                                           7200, 10800, 14400, 21600, 43200, 86400, 172800};
constexpr std::array<double, 13> distanceSteps{0.1, 0.2, 0.5, 1,   2,   5,   10,
                                               20,  50,  100, 200, 500, 1000};

// A time label: the clock time of day; on a barogram of more than one day, midnight is named by
// the day it begins ("Tag 2" for the second day of the log), since its times repeat.
std::string clockText(double seconds, bool severalDays) {
    const long day = static_cast<long>(std::floor(seconds / secondsPerDay));
    const long total = static_cast<long>(seconds - static_cast<double>(day) * secondsPerDay);
    char text[48];
    if (severalDays && total == 0) {
        std::snprintf(text, sizeof text, "Tag %ld", day + 1);
    } else {
        std::snprintf(text, sizeof text, "%02ld:%02ld", total / 3600, total / 60 % 60);
    }
    return text;
}

std::string metresText(double metres) {
    return figureText(metres, 0) + " m";
}

std::string kilometresText(double km, char decimalMark) {
    return figureText(km, km < 1 ? 1 : 0, decimalMark) + " km";
}

std::vector<DrawnLine> placed(const std::vector<DrawnLine>& lines, const PlaneToPixels& toPixels,
                              bool timeSeries) {
    std::vector<DrawnLine> result;
    result.reserve(lines.size());
    std::vector<PlanePoint> pixels;
    for (const DrawnLine& line : lines) {
        pixels.clear();
        for (const PlanePoint& point : line.points) {
            pixels.push_back(toPixels(point));
        }
        result.push_back(
            {line.pass, timeSeries ? decimateByColumn(pixels, 1.0) : decimateByCell(pixels, 1.0)});
    }
    return result;
}

// The height for a caption across [left, right] of the barogram: at its top where the curve keeps
// clear of it there, else at its bottom where it does, else where the curve leaves more room.
double captionY(const PictureLayout& layout, double left, double right) {
    const PixelRect& area = layout.barogramArea;
    const double text = PictureLayout::fontPixels + 2;
    double highest = area.top + area.height; // the curve's least y across the caption
    double lowest = area.top;
    for (const DrawnLine& line : layout.barogramLines) {
        for (const PlanePoint& p : line.points) {
            if (p.x >= left && p.x <= right) {
                highest = std::min(highest, p.y);
                lowest = std::max(lowest, p.y);
            }
        }
    }
    const double top = area.top + PictureLayout::fontPixels + 1;
    const double bottom = area.top + area.height - 3;
    const double roomAbove = highest - area.top;
    const double roomBelow = area.top + area.height - lowest;
    if (roomAbove >= text) {
        return top;
    }
    if (roomBelow >= text || roomBelow > roomAbove) {
        return bottom;
    }
    return top;
}

void layOutBarogram(const PreparedPicture& prepared, PictureLayout& layout,
                    const LabelWidth& labelWidth) {
    const PixelRect& area = layout.barogramArea;
    const PlaneBox& box = prepared.barogramBox;
    const PlaneToPixels toPixels = PlaneToPixels::stretched(box, area);
    layout.barogramLines = placed(prepared.barogramLines, toPixels, true);

    const double bottom = area.top + area.height;
    const double altitudeStep = roundStep(box.height(), 4, altitudeSteps);
    for (double metres = std::ceil(box.bottom / altitudeStep) * altitudeStep; metres <= box.top;
         metres += altitudeStep) {
        const double y = toPixels({0, metres}).y;
        layout.grid.push_back({{area.left, y}, {area.left + area.width, y}});
        layout.labels.push_back({{area.left - 4, y + PictureLayout::fontPixels / 2 - 1},
                                 metresText(metres),
                                 TextAnchor::End});
    }
    const double timeStep = roundStep(box.width(), std::max(1.0, area.width / 70), timeSteps);
    const double right = area.left + area.width;
    const double labelY = bottom + timeLabelHeight - 2;
    const bool severalDays = box.width() > secondsPerDay;
    for (double seconds = std::ceil(box.left / timeStep) * timeStep; seconds <= box.right;
         seconds += timeStep) {
        const double x = toPixels({seconds, 0}).x;
        layout.grid.push_back({{x, area.top}, {x, bottom}});
        if (x + clockLabelWidth / 2 < right - unitLabelWidth) { // clear of the unit
            layout.labels.push_back(
                {{x, labelY}, clockText(seconds, severalDays), TextAnchor::Middle});
        }
    }
    layout.labels.push_back({{right, labelY}, "UTC", TextAnchor::End});
    if (prepared.hasFlight) {
        const double takeoff =
            std::clamp(toPixels({prepared.takeoffSeconds, 0}).x, area.left, right);
        const double landing =
            std::clamp(toPixels({prepared.landingSeconds, 0}).x, area.left, right);
        for (const PixelRect& span :
             {PixelRect{area.left, area.top, takeoff - area.left, area.height},
              PixelRect{landing, area.top, right - landing, area.height}}) {
            if (span.width > 0) {
                layout.groundSpans.push_back(span);
            }
        }
        for (const auto& [landed, next] : prepared.groundBetween) {
            const double from = std::clamp(toPixels({landed, 0}).x, area.left, right);
            const double to = std::clamp(toPixels({next, 0}).x, area.left, right);
            if (to > from) {
                layout.groundSpans.push_back({from, area.top, to - from, area.height});
            }
        }
        layout.flightMarks.push_back({{takeoff, area.top}, {takeoff, bottom}});
        layout.flightMarks.push_back({{landing, area.top}, {landing, bottom}});
        // Each caption clear of the curve, so that it stays readable on a long log.
        const double takeoffWidth = labelWidth(prepared.takeoffCaption) + 6;
        const double landingWidth = labelWidth(prepared.landingCaption) + 6;
        layout.flightLabels.push_back(
            {{takeoff + 3, captionY(layout, takeoff, takeoff + takeoffWidth)},
             prepared.takeoffCaption,
             TextAnchor::Start});
        layout.flightLabels.push_back(
            {{landing - 3, captionY(layout, landing - landingWidth, landing)},
             prepared.landingCaption,
             TextAnchor::End});
    }
}

// The bar's length stands above it: a map lower than that has no bar.
constexpr double scaleBarHeight = 24;

// A bar of a round length up to a quarter of the map, at the map area's bottom left, with its
// length above it (returned); both go into `taken`. Map units are degrees of latitude.
std::optional<LayoutText> layOutScaleBar(const PreparedPicture& prepared,
                                         const PlaneToPixels& toPixels, PictureLayout& layout,
                                         const LabelWidth& labelWidth, char decimalMark,
                                         std::vector<LabelBox>& taken) {
    layout.hasScaleBar = false;
    if ((prepared.mapBox.width() <= 0 && prepared.mapBox.height() <= 0) ||
        layout.mapArea.height < scaleBarHeight) {
        return std::nullopt;
    }
    const double kilometresPerPixel = kilometresPerDegree / toPixels.scaleX;
    const double longest = layout.mapArea.width / 4 * kilometresPerPixel;
    double length = 0;
    for (const double step : distanceSteps) {
        if (step <= longest) {
            length = step;
        }
    }
    if (length <= 0) {
        return std::nullopt;
    }
    const double left = layout.mapArea.left + 4;
    const double y = layout.mapArea.top + layout.mapArea.height - 4;
    layout.scaleBar = {{left, y}, {left + length / kilometresPerPixel, y}};
    layout.hasScaleBar = true;
    const LayoutText scaleLabel{
        {left, y - 5}, kilometresText(length, decimalMark), TextAnchor::Start};
    taken.push_back(boxOf(scaleLabel, labelWidth(scaleLabel.text)));
    taken.push_back({left, y - 2, layout.scaleBar.to.x, y + 2});
    return scaleLabel;
}

// Whether a line of the map passes through one of the boxes, a pixel round them included.
bool crosses(const PictureLayout& layout, const std::vector<LabelBox>& boxes) {
    const auto within = [](const LabelBox& box, const PlanePoint& p) {
        return p.x >= box.left - 1 && p.x <= box.right + 1 && p.y >= box.top - 1 &&
               p.y <= box.bottom + 1;
    };
    for (const std::vector<DrawnLine>* lines : {&layout.mapLines, &layout.groundLines}) {
        for (const DrawnLine& line : *lines) {
            for (std::size_t i = 0; i < line.points.size(); ++i) {
                // Each step looked at every pixel or so of its length.
                const PlanePoint& to = line.points[i];
                const PlanePoint& from = i > 0 ? line.points[i - 1] : to;
                const double steps =
                    std::ceil(std::max(std::fabs(to.x - from.x), std::fabs(to.y - from.y)));
                for (double k = 0; k <= steps; ++k) {
                    const double t = steps > 0 ? k / steps : 1;
                    const PlanePoint p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
                    for (const LabelBox& box : boxes) {
                        if (within(box, p)) {
                            return true;
                        }
                    }
                }
            }
        }
    }
    return false;
}

} // namespace

PictureLayout layOutPicture(const PreparedPicture& prepared, double width, double height,
                            const LabelWidth& labelWidth, char decimalMark) {
    PictureLayout layout;
    layout.width = width;
    layout.height = height;
    layout.hasBarogram = !prepared.barogramLines.empty() && height >= PictureLayout::minimumHeight;
    double mapBottom = height - margin;
    if (layout.hasBarogram) {
        const double barogramHeight = std::clamp(std::round(height * 0.25), 40.0, 200.0);
        layout.barogramArea = {
            margin + altitudeLabelWidth, height - margin - timeLabelHeight - barogramHeight,
            std::max(1.0, width - 2 * margin - altitudeLabelWidth), barogramHeight};
        mapBottom = layout.barogramArea.top - gap;
        // Above the plot's right end, clear of the curve and of the scale bar at the map's left.
        layout.barogramTitle = {
            {layout.barogramArea.left + layout.barogramArea.width, layout.barogramArea.top - 4},
            {},
            TextAnchor::End};
    }
    layout.mapArea = {margin, margin, std::max(1.0, width - 2 * margin),
                      std::max(1.0, mapBottom - margin)};
    if (prepared.empty()) {
        return layout;
    }

    // The track over the whole map area, or, where it would run over the scale bar and its
    // length, above the strip the bar takes at the area's bottom; a map too low to give up that
    // strip has no bar.
    std::vector<LabelBox> taken;
    const auto layOutMap = [&](const PixelRect& trackArea) {
        const PlaneToPixels toPixels = PlaneToPixels::keepingShape(prepared.mapBox, trackArea);
        layout.mapLines = placed(prepared.mapLines, toPixels, false);
        layout.groundLines = placed(prepared.groundLines, toPixels, false);
        layout.taskMarks.clear();
        for (const DrawnTaskMark& mark : prepared.taskMarks) {
            layout.taskMarks.push_back({toPixels(mark.at), mark.name});
        }
        taken.clear();
        return layOutScaleBar(prepared, toPixels, layout, labelWidth, decimalMark, taken);
    };
    std::optional<LayoutText> scaleLabel = layOutMap(layout.mapArea);
    if (scaleLabel && crosses(layout, taken)) {
        if (layout.mapArea.height >= 2 * scaleBarHeight) {
            scaleLabel = layOutMap({layout.mapArea.left, layout.mapArea.top, layout.mapArea.width,
                                    layout.mapArea.height - scaleBarHeight});
        } else { // too low for both: the track keeps the map
            scaleLabel.reset();
            layout.hasScaleBar = false;
            taken.clear();
        }
    }
    if (layout.hasBarogram) {
        layOutBarogram(prepared, layout, labelWidth);
    }
    if (scaleLabel) {
        layout.labels.push_back(*scaleLabel);
    }
    // The names stay above the barogram's title, in the map and the margin round it.
    const LabelBox namesArea{0, 0, width,
                             layout.hasBarogram ? layout.barogramArea.top - gap + 2 : height};
    layout.taskLabels = placeTaskLabels(layout.taskMarks, namesArea, std::move(taken), labelWidth);
    return layout;
}

} // namespace flugweg
