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

    // The boxes first, so that each record's lines can be thinned as soon as they are made.
    for (const PictureSegment& segment : picture.segments) {
        for (const std::uint32_t index : segment.steps) {
            const PictureStep& step = picture.steps[index];
            prepared.mapBox.add(prepared.projection(step.point));
            if (step.seconds >= 0) { // a fix, not a task point
                prepared.barogramBox.add({static_cast<double>(step.seconds), step.altitude});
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

    const double cell =
        std::max(prepared.mapBox.width(), prepared.mapBox.height()) / PreparedPicture::resolution;
    const double column = prepared.barogramBox.width() / PreparedPicture::resolution;
    std::vector<PlanePoint> map;
    std::vector<PlanePoint> barogram;
    prepared.mapLines.reserve(picture.segments.size());
    prepared.barogramLines.reserve(picture.segments.size());
    for (const PictureSegment& segment : picture.segments) {
        map.clear();
        barogram.clear();
        for (const std::uint32_t index : segment.steps) {
            const PictureStep& step = picture.steps[index];
            map.push_back(prepared.projection(step.point));
            if (step.seconds >= 0) {
                barogram.push_back({static_cast<double>(step.seconds), step.altitude});
            }
        }
        prepared.mapLines.push_back({segment.pass, decimateByCell(map, cell)});
        if (barogram.size() >= 2) {
            prepared.barogramLines.push_back({segment.pass, decimateByColumn(barogram, column)});
        }
    }
    return prepared;
}

} // namespace flugweg
