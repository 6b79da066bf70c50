#pragma once

#include "picture/drawing.h"
#include "window/track/pass_strokes.h"

#include <vector>

class QPainter;

namespace flugweg {

// Paints a drawing with QPainter, shape by shape; the dense lines are made ready once, when the
// drawing is handed over, so that a repaint costs only the painting.
class DrawingPainter {
public:
    DrawingPainter() = default;
    explicit DrawingPainter(Drawing drawing);

    const Drawing& drawing() const noexcept { return drawing_; }
    // Paints at the painter's origin, over what it holds: no background.
    void paint(QPainter& painter) const;

private:
    Drawing drawing_;
    std::vector<PassStrokes> strokes_; // of the dense lines, in their order in the drawing
};

} // namespace flugweg
