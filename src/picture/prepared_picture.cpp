#include "picture/prepared_picture.h"

#include "picture/decimation.h"

#include <algorithm>

namespace flugweg {
namespace {

// The barogram never shows less than this height of air, so a flat line stays readable.
constexpr double smallestAltitudeSpan = 20;

// The mean latitude of every point drawn.
double meanLatitude(const TrackPicture& picture) {
    double sum = 0;
    std::size_t count = 0;
    for (const PictureSegment& segment : picture.segments) {
        for (const std::uint32_t index : segment.steps) {
            sum += picture.steps[index].point.latitude;
        }
        count += segment.steps.size();
    }
    for (const TaskMark& mark : picture.taskMarks) {
        sum += mark.point.latitude;
    }
    count += picture.taskMarks.size();
    return count == 0 ? 0.0 : sum / static_cast<double>(count);
}

} // namespace

PreparedPicture preparePicture(const TrackPicture& picture) {
    PreparedPicture prepared;
    prepared.dZ = picture.dZ;
    prepared.fixCount = picture.fixCount;
    prepared.climbCount = picture.count(PassMode::Climb);
    prepared.glideCount = picture.count(PassMode::Glide);
    prepared.projection = MapProjection(meanLatitude(picture));

    std::vector<std::vector<PlanePoint>> mapLines;
    std::vector<std::vector<PlanePoint>> barogramLines;
    mapLines.reserve(picture.segments.size());
    barogramLines.reserve(picture.segments.size());
    for (const PictureSegment& segment : picture.segments) {
        std::vector<PlanePoint>& map = mapLines.emplace_back();
        std::vector<PlanePoint>& barogram = barogramLines.emplace_back();
        map.reserve(segment.steps.size());
        for (const std::uint32_t index : segment.steps) {
            const PictureStep& step = picture.steps[index];
            const PlanePoint projected = prepared.projection(step.point);
            prepared.mapBox.add(projected);
            map.push_back(projected);
            if (step.seconds >= 0) { // a fix, not a task point
                const PlanePoint sample{static_cast<double>(step.seconds), step.altitude};
                prepared.barogramBox.add(sample);
                barogram.push_back(sample);
            }
        }
    }
    for (const TaskMark& mark : picture.taskMarks) {
        const PlanePoint projected = prepared.projection(mark.point);
        prepared.mapBox.add(projected);
        prepared.taskMarks.push_back({projected, mark.name});
    }
    if (!prepared.barogramBox.empty && prepared.barogramBox.height() < smallestAltitudeSpan) {
        const double middle = (prepared.barogramBox.top + prepared.barogramBox.bottom) / 2;
        prepared.barogramBox.bottom = middle - smallestAltitudeSpan / 2;
        prepared.barogramBox.top = middle + smallestAltitudeSpan / 2;
    }

    const double cell = std::max(prepared.mapBox.width(), prepared.mapBox.height()) /
                        PreparedPicture::resolution;
    const double column = prepared.barogramBox.width() / PreparedPicture::resolution;
    for (std::size_t i = 0; i < picture.segments.size(); ++i) {
        const PassMode pass = picture.segments[i].pass;
        prepared.mapLines.push_back({pass, decimateByCell(mapLines[i], cell)});
        mapLines[i] = {};
        if (barogramLines[i].size() >= 2) {
            prepared.barogramLines.push_back({pass, decimateByColumn(barogramLines[i], column)});
        }
        barogramLines[i] = {};
    }
    return prepared;
}

} // namespace flugweg
