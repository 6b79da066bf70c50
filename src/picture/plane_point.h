#pragma once

// A value type: any thread.

namespace flugweg {

// A point of a flat drawing: projected map units, barogram units or pixels.
struct PlanePoint {
    double x = 0;
    double y = 0;

    friend bool operator==(const PlanePoint&, const PlanePoint&) = default;
};

} // namespace flugweg
