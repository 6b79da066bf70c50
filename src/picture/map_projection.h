#pragma once

// Value types: any thread.

#include "conversion/track_fix.h"
#include "picture/plane_point.h"

namespace flugweg {

// An axis-parallel box of a plane; empty until a point is added.
struct PlaneBox {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
    bool empty = true;

    void add(PlanePoint point) noexcept;
    double width() const noexcept { return right - left; }
    double height() const noexcept { return top - bottom; }
};

// Equirectangular projection: x is the longitude scaled by the cosine of the mean latitude, y the
// latitude, both in degrees; true to shape over the few hundred kilometres of a flight.
class MapProjection {
public:
    MapProjection() = default;
    explicit MapProjection(double meanLatitude);

    PlanePoint operator()(const TrackPoint& point) const noexcept {
        return {point.longitude * xScale_, point.latitude};
    }
    double xScale() const noexcept { return xScale_; }

private:
    double xScale_ = 1;
};

// A pixel rectangle; y grows downwards.
struct PixelRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// Maps plane units (y up) onto pixels (y down): pixel = (x * scaleX + offsetX, y * scaleY +
// offsetY).
struct PlaneToPixels {
    double scaleX = 1;
    double offsetX = 0;
    double scaleY = -1;
    double offsetY = 0;

    PlanePoint operator()(PlanePoint p) const noexcept {
        return {p.x * scaleX + offsetX, p.y * scaleY + offsetY};
    }

    // The box as large as fits into the rectangle with its shape kept, centred.
    static PlaneToPixels keepingShape(const PlaneBox& box, const PixelRect& area);
    // The box stretched over the whole rectangle.
    static PlaneToPixels stretched(const PlaneBox& box, const PixelRect& area);
};

} // namespace flugweg
