#pragma once

// Any thread; the caller owns the points returned, copies of the line's.

#include "picture/plane_point.h"

#include <span>
#include <vector>

namespace flugweg {

// Thinning a line for drawing only; the conversion always writes every point.

// Keeps the first point, each point that leaves the square cell of the last kept point, and the
// last point. Every dropped point lies in the cell of the kept point before it, so the line drawn
// through the kept points passes within a cell of every point.
std::vector<PlanePoint> decimateByCell(std::span<const PlanePoint> line, double cellSize);

// For each run of consecutive points in one column of width `columnWidth`: its first, lowest,
// highest and last point, in the order they came. A line drawn through them covers in every
// column what the whole run covers, so a line whose x never goes back keeps at most four points
// per column. Always keeps the first and the last point.
std::vector<PlanePoint> decimateByColumn(std::span<const PlanePoint> line, double columnWidth);

} // namespace flugweg
