#pragma once

#include <cstdint>

namespace flugweg {

// What a line of an IGC log is, decided by its first character alone.
enum class TrackLineKind : std::uint8_t {
    Fix,  // "B" record
    Task, // "C" record (a point of the declared task)
    Other,
};

// A position read from a fix or task line. Coordinates keep the x87 extended
// precision they were computed in; they are rounded only when stored as a TrackPoint.
struct TrackFix {
    long double longitude = 0; // degrees, east positive
    long double latitude = 0;  // degrees, north positive
    long double altitude = 0;  // metres; 0 for a task line
    TrackLineKind kind = TrackLineKind::Other;
};

// One point of an overlay line object, as written to the file.
struct TrackPoint {
    double longitude = 0;
    double latitude = 0;

    friend bool operator==(const TrackPoint&, const TrackPoint&) = default;
};

} // namespace flugweg
