#pragma once

#include "picture/drawing.h"

#include <QColor>
#include <QLine>
#include <QList>
#include <QPolygonF>
#include <vector>

class QPainter;

namespace flugweg {

// Dense lines (the records of a pass) made ready for QPainter. A line that stays within one
// pixel column covers just a run of pixels in it: such runs are joined per column and drawn as a
// few straight strokes. A long log has tens of thousands of such records, and a polyline call
// each would take a good part of a second.
struct PassStrokes {
    QColor colour;
    std::vector<QPolygonF> lines;
    QList<QLine> columnRuns; // vertical, one pixel wide

    static PassStrokes of(const PolylineShape& shape);
    void draw(QPainter& painter) const;
};

} // namespace flugweg
