#include "picture/map_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace flugweg {
namespace {

// Keeps the scale finite for logs at the poles or with wild latitudes.
constexpr double smallestXScale = 0.01;

// A box's extent that a scale can divide by: a single point gets a tiny one.
double extent(double size) {
    return size > 0 ? size : 1e-9;
}

} // namespace

void PlaneBox::add(PlanePoint point) noexcept {
    if (empty) {
        left = right = point.x;
        bottom = top = point.y;
        empty = false;
        return;
    }
    left = std::min(left, point.x);
    right = std::max(right, point.x);
    bottom = std::min(bottom, point.y);
    top = std::max(top, point.y);
}

MapProjection::MapProjection(double meanLatitude)
    : xScale_(
          std::max(smallestXScale, std::abs(std::cos(meanLatitude * std::numbers::pi / 180.0)))) {}

PlaneToPixels PlaneToPixels::keepingShape(const PlaneBox& box, const PixelRect& area) {
    const double scale =
        std::min(area.width / extent(box.width()), area.height / extent(box.height()));
    PlaneToPixels t;
    t.scaleX = scale;
    t.scaleY = -scale;
    const double centreX = (box.left + box.right) / 2;
    const double centreY = (box.bottom + box.top) / 2;
    t.offsetX = area.left + area.width / 2 - centreX * scale;
    t.offsetY = area.top + area.height / 2 + centreY * scale;
    return t;
}

PlaneToPixels PlaneToPixels::stretched(const PlaneBox& box, const PixelRect& area) {
    PlaneToPixels t;
    t.scaleX = area.width / extent(box.width());
    t.scaleY = -area.height / extent(box.height());
    t.offsetX = area.left - box.left * t.scaleX;
    t.offsetY = area.top - box.top * t.scaleY;
    return t;
}

} // namespace flugweg
