/*
 * Reduces the many short lines of a dense polyline to something quick to draw. A line that crosses
 * pixel columns is kept as a polygon, while one that stays within a column shrinks to a vertical
 * run, and runs are merged across lines. Drawing puts down the smoothed polygons first and then
 * the runs over them in one call.
 */
#include "window/track/pass_strokes.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace flugweg {
namespace {

struct Run {
    int column;
    int top;
    int bottom;

    friend bool operator<(const Run& a, const Run& b) {
        return a.column != b.column ? a.column < b.column : a.top < b.top;
    }
};

int pixel(double value) {
    // A plain cast rounds towards zero and would put -0.5 in pixel 0 instead of -1.
    return static_cast<int>(std::floor(value));
}

// The runs of each column, overlapping or touching ones joined.
QList<QLine> joined(std::vector<Run>& runs) {
    // Sorting puts runs that can join next to each other. In one column, rows 3 to 5, 6 to 8 and
    // 10 to 12 give 3 to 8 and 10 to 12.
    std::sort(runs.begin(), runs.end());
    QList<QLine> result;
    for (std::size_t i = 0; i < runs.size();) {
        Run run = runs[i];
        for (++i; i < runs.size() && runs[i].column == run.column && runs[i].top <= run.bottom + 1;
             ++i) {
            run.bottom = std::max(run.bottom, runs[i].bottom);
        }
        result.append(QLine(run.column, run.top, run.column, run.bottom));
    }
    return result;
}

} // namespace

PassStrokes PassStrokes::of(const PolylineShape& shape) {
    PassStrokes strokes;
    strokes.colour = QColor(shape.pen.colour.red, shape.pen.colour.green, shape.pen.colour.blue);
    std::vector<Run> runs;
    auto first = shape.points.begin();
    for (const std::size_t count : shape.counts) {
        const auto line = first;
        const auto end = first + static_cast<std::ptrdiff_t>(count);
        // Moved on before the branches below, so that a line left early does not shift the points
        // of the next.
        first = end;
        if (count == 0) {
            continue;
        }
        const auto [left, right] =
            std::minmax_element(line, end, [](PlanePoint a, PlanePoint b) { return a.x < b.x; });
        // From x 12.1 to 12.9 is a run in column 12; from 11.9 to 12.1 stays a polygon. A single
        // point becomes a run one pixel high.
        if (pixel(left->x) == pixel(right->x)) {
            const auto [top, bottom] = std::minmax_element(
                line, end, [](PlanePoint a, PlanePoint b) { return a.y < b.y; });
            runs.push_back({pixel(left->x), pixel(top->y), pixel(bottom->y)});
            continue;
        }
        QPolygonF& polygon = strokes.lines.emplace_back();
        polygon.reserve(static_cast<qsizetype>(count));
        for (auto p = line; p != end; ++p) {
            polygon.append({p->x, p->y});
        }
    }
    strokes.columnRuns = joined(runs);
    return strokes;
}

void PassStrokes::draw(QPainter& painter) const {
    // Whole pixels wide: a fractional width makes Qt outline every line, ten times slower.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(colour, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPolygonF& line : lines) {
        painter.drawPolyline(line);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawLines(columnRuns);
}

} // namespace flugweg
