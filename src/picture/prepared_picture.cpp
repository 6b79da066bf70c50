/*
 * Works out in advance what drawing a track needs, in two passes over its records. The first
 * gathers the extent of the positions and of the barogram, and from these follow the projection,
 * the map box and the grid steps. The second projects each record's steps, thins them and files
 * them as map and barogram lines. The ground lines come last, because they need the finished
 * projection and the same cell. Nothing is kept between calls; the results go into the returned
 * object.
 */
#include "picture/prepared_picture.h"

#include "picture/decimation.h"

#include <algorithm>

namespace flugweg {
namespace {

// The barogram never shows less than this height of air, so a flat line stays readable.
constexpr double smallestAltitudeSpan = 20;

// The track's fixes from step `first` to step `last` as one thinned line.
DrawnLine groundLine(const LogTrack& picture, const MapProjection& projection, std::uint32_t first,
                     std::uint32_t last, double cell) {
    // Both ends are included, and steps that are no fix are passed over; `last` must be the index
    // of an existing step.
    std::vector<PlanePoint> points;
    for (std::uint32_t i = first; i <= last; ++i) {
        if (picture.steps[i].isFix()) {
            points.push_back(projection(picture.steps[i].point));
        }
    }
    return {PassMode::Glide, decimateByCell(points, cell)};
}

// Fills in the flight's fields, or leaves them at their defaults when there is no takeoff or the
// landing step lies outside the picture. `prepared.projection` must be set before the call, as the
// ground lines are projected with it.
void prepareFlight(const LogTrack& picture, const FlightSpan& flight, double cell,
                   PreparedPicture& prepared) {
    if (!flight.takeoffFound || flight.landingStep >= picture.steps.size()) {
        return;
    }
    prepared.hasFlight = true;
    prepared.takeoffStep = flight.takeoffStep;
    prepared.landingStep = flight.landingStep;
    prepared.takeoffSeconds = picture.steps[flight.takeoffStep].seconds;
    prepared.landingSeconds = picture.steps[flight.landingStep].seconds;
    // The check above has shown that there is at least one step, so size() - 1 cannot wrap.
    const auto lastStep = static_cast<std::uint32_t>(picture.steps.size() - 1);
    std::vector<DrawnLine> lines{
        groundLine(picture, prepared.projection, 0, flight.takeoffStep, cell),
        groundLine(picture, prepared.projection, flight.landingStep, lastStep, cell)};
    // Starts at 1 to pair each flight with the one before: three flights give two gaps, one gives
    // none. The gap's time is recorded even if its line turns out too short to keep.
    for (std::size_t n = 1; n < flight.flights.size(); ++n) {
        const std::uint32_t landed = flight.flights[n - 1].landingStep;
        const std::uint32_t next = flight.flights[n].takeoffStep;
        lines.push_back(groundLine(picture, prepared.projection, landed, next, cell));
        prepared.groundBetween.push_back({static_cast<double>(picture.steps[landed].seconds),
                                          static_cast<double>(picture.steps[next].seconds)});
    }
    for (const DrawnLine& line : lines) {
        if (line.points.size() >= 2) {
            prepared.groundLines.push_back(line);
        }
    }
}

} // namespace

PreparedPicture preparePicture(const LogTrack& picture, const FlightSpan& flight) {
    PreparedPicture prepared;
    prepared.dZ = picture.dZ;
    prepared.altitude = picture.altitude;
    prepared.fixCount = picture.fixCount;
    prepared.fixInterval = picture.fixInterval;
    prepared.climbCount = picture.count(PassMode::Climb);
    prepared.glideCount = picture.count(PassMode::Glide);

    // One pass gives the boxes, so that each record's lines can be thinned as soon as they are
    // made, and the mean latitude of every point drawn. The projection scales longitudes by a
    // positive factor, so the box of the projected points is the scaled box of the positions.
    PlaneBox positions; // x longitude, y latitude
    double latitudeSum = 0;
    std::size_t positionCount = 0;
    const auto addPosition = [&](const TrackPoint& point) {
        positions.add({point.longitude, point.latitude});
        latitudeSum += point.latitude;
        ++positionCount;
    };
    for (const TrackRecord& segment : picture.segments) {
        for (const std::uint32_t index : segment.steps) {
            const TrackStep& step = picture.steps[index];
            addPosition(step.point);
            if (step.seconds >= 0) { // a fix, not a task point
                prepared.barogramBox.add({static_cast<double>(step.seconds), step.altitude});
            }
        }
    }
    for (const TaskMark& mark : picture.taskMarks) {
        addPosition(mark.point);
    }
    // Without positions latitude 0 stands in, which avoids dividing by zero; the map box then
    // stays empty.
    prepared.projection =
        MapProjection(positionCount == 0 ? 0.0 : latitudeSum / static_cast<double>(positionCount));
    if (!positions.empty) {
        const double xScale = prepared.projection.xScale();
        prepared.mapBox = {positions.left * xScale, positions.bottom, positions.right * xScale,
                           positions.top, false};
    }
    for (const TaskMark& mark : picture.taskMarks) {
        prepared.taskMarks.push_back({prepared.projection(mark.point), mark.name});
    }
    // Widened evenly about the middle: a log between 500 and 508 m spans 8 m, its middle is 504,
    // and the box becomes 494 to 514 m.
    if (!prepared.barogramBox.empty && prepared.barogramBox.height() < smallestAltitudeSpan) {
        const double middle = (prepared.barogramBox.top + prepared.barogramBox.bottom) / 2;
        prepared.barogramBox.bottom = middle - smallestAltitudeSpan / 2;
        prepared.barogramBox.top = middle + smallestAltitudeSpan / 2;
    }

    // The larger side sets one cell size for both directions: a map 2 units wide and 1 high gets
    // cells of 2 / 4096.
    const double cell =
        std::max(prepared.mapBox.width(), prepared.mapBox.height()) / PreparedPicture::resolution;
    const double column = prepared.barogramBox.width() / PreparedPicture::resolution;
    std::vector<PlanePoint> map;
    std::vector<PlanePoint> barogram;
    prepared.mapLines.reserve(picture.segments.size());
    prepared.barogramLines.reserve(picture.segments.size());
    for (const TrackRecord& segment : picture.segments) {
        map.clear();
        barogram.clear();
        for (const std::uint32_t index : segment.steps) {
            const TrackStep& step = picture.steps[index];
            map.push_back(prepared.projection(step.point));
            if (step.seconds >= 0) {
                barogram.push_back({static_cast<double>(step.seconds), step.altitude});
            }
        }
        // Added for every record, even a short one, so that an index into mapLines is also the
        // record's index. barogramLines skips records with fewer than two fixes and cannot be
        // indexed that way.
        prepared.mapLines.push_back({segment.pass, decimateByCell(map, cell)});
        if (barogram.size() >= 2) {
            prepared.barogramLines.push_back({segment.pass, decimateByColumn(barogram, column)});
        }
    }
    prepareFlight(picture, flight, cell, prepared);
    return prepared;
}

} // namespace flugweg
