#pragma once

#include "picture/picture_layout.h"

#include <QColor>
#include <QLine>
#include <QList>
#include <QPolygonF>
#include <vector>

class QPainter;

namespace flugweg {

// The lines of one pass made ready for QPainter. A record's line that stays within one pixel
// column covers just a run of pixels in it: such runs are joined per column and drawn as a few
// straight strokes. A long log has tens of thousands of such records, and a polyline call each
// would take a good part of a second.
struct PassStrokes {
    QColor colour;
    std::vector<QPolygonF> lines;
    QList<QLine> columnRuns; // vertical, one pixel wide

    // The strokes of each pass in the order they are drawn.
    static std::vector<PassStrokes> of(const std::vector<DrawnLine>& lines);
    void draw(QPainter& painter) const;
};

} // namespace flugweg
