/*
 * Thins lines of points in one pass, keeping their order. Both functions divide the plane with
 * cellOf: decimateByCell compares each point with the cell of the last one kept, while
 * decimateByColumn gathers a run of points in one column and closes it when the column changes.
 */
#include "picture/decimation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace flugweg {
namespace {

// Rounds down, not towards zero: with size 10, -5 falls in cell -1 and 5 in cell 0, where a plain
// cast would put both in 0.
std::int64_t cellOf(double value, double size) {
    return static_cast<std::int64_t>(std::floor(value / size));
}

} // namespace

std::vector<PlanePoint> decimateByCell(std::span<const PlanePoint> line, double cellSize) {
    // Written as a negation so that a NaN size also returns the line unthinned.
    if (line.size() <= 2 || !(cellSize > 0)) {
        return {line.begin(), line.end()};
    }
    std::vector<PlanePoint> kept;
    kept.push_back(line.front());
    std::int64_t cellX = cellOf(line.front().x, cellSize);
    std::int64_t cellY = cellOf(line.front().y, cellSize);
    for (std::size_t i = 1; i + 1 < line.size(); ++i) {
        const std::int64_t x = cellOf(line[i].x, cellSize);
        const std::int64_t y = cellOf(line[i].y, cellSize);
        if (x != cellX || y != cellY) {
            kept.push_back(line[i]);
            cellX = x;
            cellY = y;
        }
    }
    // Added even if it shares the last kept cell, so that the drawn line ends where the real one
    // does.
    kept.push_back(line.back());
    return kept;
}

std::vector<PlanePoint> decimateByColumn(std::span<const PlanePoint> line, double columnWidth) {
    if (line.size() <= 4 || !(columnWidth > 0)) {
        return {line.begin(), line.end()};
    }
    std::vector<PlanePoint> kept;
    std::size_t runStart = 0;
    // Hands on the run [runStart, end): first, lowest and highest in the order met, last.
    const auto closeRun = [&](std::size_t end) {
        std::size_t low = runStart;
        std::size_t high = runStart;
        for (std::size_t i = runStart + 1; i < end; ++i) {
            // Strict comparisons: among equal heights the earliest point stands.
            if (line[i].y < line[low].y) {
                low = i;
            }
            if (line[i].y > line[high].y) {
                high = i;
            }
        }
        const std::size_t last = end - 1;
        const std::size_t first = std::min(low, high);
        const std::size_t second = std::max(low, high);
        kept.push_back(line[runStart]);
        // One point can play several parts, and these tests keep it from being added twice.
        // Heights 5, 9, 2, 4 keep all four; 3, 3, 3 keep only the first and last.
        if (first != runStart && first != last) {
            kept.push_back(line[first]);
        }
        if (second != first && second != runStart && second != last) {
            kept.push_back(line[second]);
        }
        if (last != runStart) {
            kept.push_back(line[last]);
        }
    };
    std::int64_t column = cellOf(line.front().x, columnWidth);
    for (std::size_t i = 1; i < line.size(); ++i) {
        const std::int64_t next = cellOf(line[i].x, columnWidth);
        if (next != column) {
            closeRun(i);
            runStart = i;
            column = next;
        }
    }
    // No change of column follows the last run, so it is closed here.
    closeRun(line.size());
    return kept;
}

} // namespace flugweg
