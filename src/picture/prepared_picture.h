#pragma once

// Any thread, on a track nobody changes meanwhile; the caller owns the PreparedPicture returned.

#include "flight/flight_detection.h"
#include "flight/log_track.h"
#include "picture/map_projection.h"

#include <string>
#include <utility>
#include <vector>

namespace flugweg {

// One record as drawn: its pass and its line, thinned.
struct DrawnLine {
    PassMode pass = PassMode::Climb;
    std::vector<PlanePoint> points;
};

struct DrawnTaskMark {
    PlanePoint at;
    std::string name;
};

// What drawing a picture needs, worked out once per log and dZ: every record's line in projected
// map units, its barogram line in seconds and metres, both thinned on a grid finer than any screen
// so that fitting them to a view costs little however long the log is.
struct PreparedPicture {
    // Cells across the larger side of the map and columns across the barogram's time.
    static constexpr double resolution = 4096;

    MapProjection projection;
    PlaneBox mapBox;                      // projected units; covers every record and task point
    PlaneBox barogramBox;                 // x seconds since the first fix's midnight, y metres
    std::vector<DrawnLine> mapLines;      // one per record, in record order
    std::vector<DrawnLine> barogramLines; // one per record with two fixes or more
    std::vector<DrawnTaskMark> taskMarks; // projected
    std::size_t climbCount = 0;
    std::size_t glideCount = 0;
    std::size_t fixCount = 0;
    std::int32_t fixInterval = 0; // typical seconds between fixes; 0 when unknown
    float dZ = 0;
    AltitudeSource altitude = AltitudeSource::Pressure; // what the barogram shows

    // The flight found in the log: its takeoff and landing on the barogram, and the track on the
    // ground before and after it (projected, thinned; their pass means nothing), which is drawn
    // grey. Nothing of it without a takeoff.
    bool hasFlight = false;
    std::uint32_t takeoffStep = 0; // steps of the picture
    std::uint32_t landingStep = 0;
    double takeoffSeconds = 0;
    double landingSeconds = 0;
    std::vector<DrawnLine> groundLines;
    // Between two flights: from a landing to the next takeoff, in seconds as takeoffSeconds.
    std::vector<std::pair<double, double>> groundBetween;
    // The captions of the marks at takeoff and landing, in the language of the figures.
    std::string takeoffCaption;
    std::string landingCaption;

    // The flight in numbers, a line each, for showing below the picture: the windows' German
    // lines where windowPicture made it, none from preparePicture.
    std::vector<std::string> figures;

    bool empty() const noexcept { return mapBox.empty; }
};

// `flight` is the one detectFlight found for the picture (flightStatistics gives it too).
PreparedPicture preparePicture(const LogTrack& picture, const FlightSpan& flight = {});

} // namespace flugweg
