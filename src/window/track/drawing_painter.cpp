/*
 * Paints the shapes of a drawing in their order by visiting each with one visitor object. Dense
 * polylines are turned into strokes once, in the constructor, and the visitor takes the next of
 * them at each dense polyline it meets. The two sequences must therefore stay in step, and each
 * paint makes a new visitor that starts at the first strokes.
 */
#include "window/track/drawing_painter.h"

#include <QPainter>
#include <type_traits>

namespace flugweg {
namespace {

QColor qColor(Rgb rgb) {
    return {rgb.red, rgb.green, rgb.blue};
}

QPointF qPoint(PlanePoint point) {
    return {point.x, point.y};
}

QPen qPen(const Pen& pen) {
    QPen qPen(qColor(pen.colour), pen.width, pen.dashed ? Qt::DashLine : Qt::SolidLine);
    // Otherwise Qt's defaults stay: square caps and bevelled joins.
    if (pen.round) {
        qPen.setCapStyle(Qt::RoundCap);
        qPen.setJoinStyle(Qt::RoundJoin);
    }
    return qPen;
}

class ShapePainter {
public:
    ShapePainter(QPainter& painter, const Drawing& drawing, const std::vector<PassStrokes>& strokes)
        : painter_(painter), drawing_(drawing), strokes_(strokes.begin()) {}

    void operator()(const GroupStart& group) {
        // Saves the whole painter state, so the matching GroupEnd undoes the shift and also pens,
        // brushes and hints set inside. Offsets of nested groups add up.
        painter_.save();
        painter_.translate(group.offset.x, group.offset.y);
    }
    void operator()(const GroupEnd&) { painter_.restore(); }

    void operator()(const LineShape& line) {
        painter_.setRenderHint(QPainter::Antialiasing, line.pen.smooth);
        painter_.setPen(qPen(line.pen));
        painter_.drawLine(qPoint(line.from), qPoint(line.to));
    }

    void operator()(const PolylineShape& lines) {
        // The constructor stored one set of strokes per dense polyline under this same test, so
        // the iterator cannot run past the end.
        if (lines.dense) {
            (strokes_++)->draw(painter_);
            return;
        }
        painter_.setRenderHint(QPainter::Antialiasing, lines.pen.smooth);
        painter_.setPen(qPen(lines.pen));
        // The points of all the lines lie in one array, which the counts cut up: counts of 3 and 2
        // give polylines of points 0 to 2 and 3 to 4.
        auto first = lines.points.begin();
        for (const std::size_t count : lines.counts) {
            QPolygonF polygon;
            polygon.reserve(static_cast<qsizetype>(count));
            for (std::size_t i = 0; i < count; ++i, ++first) {
                polygon.append(qPoint(*first));
            }
            painter_.drawPolyline(polygon);
        }
    }

    void operator()(const RectShape& rect) {
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.fillRect(QRectF(rect.rect.left, rect.rect.top, rect.rect.width, rect.rect.height),
                          qColor(rect.fill));
    }

    void operator()(const CircleShape& circle) {
        painter_.setRenderHint(QPainter::Antialiasing, circle.pen.smooth);
        painter_.setPen(qPen(circle.pen));
        painter_.setBrush(qColor(circle.fill));
        painter_.drawEllipse(qPoint(circle.centre), circle.radius, circle.radius);
    }

    void operator()(const TextShape& text) {
        // Text in the drawing's own font uses the painter's font as it stands, so the caller must
        // have set that; only another size or weight needs the save and restore.
        const bool ownFont = !(text.font == drawing_.font);
        if (ownFont) {
            painter_.save();
            QFont font = painter_.font();
            font.setPixelSize(static_cast<int>(text.font.pixels));
            font.setBold(text.font.bold);
            painter_.setFont(font);
        }
        const QString shown = QString::fromStdString(text.text);
        // Measured after the font change, as the width depends on it. The anchor then becomes a
        // left edge: a label 40 wide at x 100 starts at 80 for Middle and at 60 for End.
        const int width = painter_.fontMetrics().horizontalAdvance(shown);
        double x = text.at.x;
        if (text.anchor == TextAnchor::Middle) {
            x -= width / 2.0;
        } else if (text.anchor == TextAnchor::End) {
            x -= width;
        }
        painter_.setPen(qColor(text.colour));
        painter_.drawText(QPointF(x, text.at.y), shown);
        if (ownFont) {
            painter_.restore();
        }
    }

    void operator()(const BoxTextShape& text) {
        painter_.setPen(qColor(text.colour));
        painter_.drawText(QRectF(text.box.left, text.box.top, text.box.width, text.box.height),
                          Qt::AlignCenter, QString::fromStdString(text.text));
    }

private:
    QPainter& painter_;
    const Drawing& drawing_;
    std::vector<PassStrokes>::const_iterator strokes_;
};

} // namespace

DrawingPainter::DrawingPainter(Drawing drawing) : drawing_(std::move(drawing)) {
    // Walks the member, as the parameter has been moved from.
    for (const Shape& shape : drawing_.shapes) {
        if (const auto* lines = std::get_if<PolylineShape>(&shape); lines && lines->dense) {
            strokes_.push_back(PassStrokes::of(*lines));
        }
    }
}

void DrawingPainter::paint(QPainter& painter) const {
    ShapePainter shapes(painter, drawing_, strokes_);
    for (const Shape& shape : drawing_.shapes) {
        // The visitor is passed by reference, so its place in the strokes carries over from shape
        // to shape.
        std::visit(shapes, shape);
    }
}

} // namespace flugweg
