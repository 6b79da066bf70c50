/*
 * Paints a drawing by visiting its shapes in list order, so later shapes cover earlier ones.
 * Groups shift the viewport origin of the device context, and a stack of origins lets them nest;
 * shapes inside a group therefore use their own coordinates unchanged. Pens and the circle's brush
 * live only for the shape that needs them, and the starting origin is put back when the painter
 * goes out of scope.
 */
#include "win32/drawing_painter.h"

#include "platform/wide_text.h"
#include "win32/fonts.h"

#include <cmath>
#include <string>
#include <vector>

namespace flugweg::win32 {
namespace {

COLORREF colour(Rgb rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

// Floor rather than a plain cast, which would round towards zero: -0.5 falls in pixel -1, not 0.
int pixel(double value) {
    return static_cast<int>(std::floor(value));
}

// A GDI object selected for one scope and deleted after it.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), old_(SelectObject(dc, object)) {}
    ~Selected() {
        // The old object goes back first, because a pen or brush must not be deleted while it is
        // selected into a device context.
        SelectObject(dc_, old_);
        DeleteObject(object_);
    }
    // A copy would restore and delete the same object a second time.
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ object_;
    HGDIOBJ old_;
};

// The caller owns the pen; the shapes hand it straight to Selected. The width loses its fraction,
// and GDI draws dotted pens made this way as dots only up to a width of one.
HPEN penOf(const Pen& pen) {
    return CreatePen(pen.dashed ? PS_DOT : PS_SOLID, static_cast<int>(pen.width),
                     colour(pen.colour));
}

// The bottom of the origin stack is the viewport origin found on entry, and the top is the one in
// force. Each group end must match an earlier group start, or the entry origin itself would be
// popped.
class ShapePainter {
public:
    ShapePainter(HDC dc, const Drawing& drawing) : dc_(dc), drawing_(drawing) {
        POINT origin;
        GetViewportOrgEx(dc, &origin);
        origins_.push_back(origin);
    }
    ~ShapePainter() { SetViewportOrgEx(dc_, origins_.front().x, origins_.front().y, nullptr); }
    ShapePainter(const ShapePainter&) = delete;
    ShapePainter& operator=(const ShapePainter&) = delete;

    void operator()(const GroupStart& group) {
        POINT origin = origins_.back();
        // Offsets add to the enclosing group's origin with their fractions dropped: 10.7 inside a
        // group at 100 gives 110.
        origin.x += static_cast<int>(group.offset.x);
        origin.y += static_cast<int>(group.offset.y);
        origins_.push_back(origin);
        SetViewportOrgEx(dc_, origin.x, origin.y, nullptr);
    }

    void operator()(const GroupEnd&) {
        origins_.pop_back();
        SetViewportOrgEx(dc_, origins_.back().x, origins_.back().y, nullptr);
    }

    void operator()(const LineShape& line) {
        Selected pen(dc_, penOf(line.pen));
        MoveToEx(dc_, pixel(line.from.x), pixel(line.from.y), nullptr);
        LineTo(dc_, pixel(line.to.x), pixel(line.to.y));
    }

    // Every line in one PolyPolyline call.
    void operator()(const PolylineShape& lines) {
        std::vector<POINT> points;
        std::vector<DWORD> counts;
        points.reserve(lines.points.size() + lines.counts.size());
        // One iterator runs through all lines, so the counts together must not exceed the number
        // of points.
        auto first = lines.points.begin();
        for (const std::size_t count : lines.counts) {
            // An empty line has no last point to extend, and GDI needs at least two points per
            // line.
            if (count == 0) {
                continue;
            }
            for (std::size_t i = 0; i < count; ++i, ++first) {
                points.push_back({pixel(first->x), pixel(first->y)});
            }
            // GDI leaves out a line's last pixel: one step further draws it.
            points.push_back({points.back().x + 1, points.back().y});
            // The count includes the extra point: three points are passed as four, and a single
            // point becomes a line of two.
            counts.push_back(static_cast<DWORD>(count + 1));
        }
        if (counts.empty()) {
            return;
        }
        Selected pen(dc_, penOf(lines.pen));
        PolyPolyline(dc_, points.data(), counts.data(), static_cast<DWORD>(counts.size()));
    }

    void operator()(const RectShape& rect) {
        // Both edges are floored, not the width, so rectangles that share an edge meet without a
        // gap. Left 10.4 and width 5.2 give 10 to 15, and FillRect leaves out column 15.
        const RECT r{pixel(rect.rect.left), pixel(rect.rect.top),
                     pixel(rect.rect.left + rect.rect.width),
                     pixel(rect.rect.top + rect.rect.height)};
        const HBRUSH brush = CreateSolidBrush(colour(rect.fill));
        FillRect(dc_, &r, brush);
        DeleteObject(brush);
    }

    void operator()(const CircleShape& circle) {
        Selected pen(dc_, penOf(circle.pen));
        Selected brush(dc_, CreateSolidBrush(colour(circle.fill)));
        const int r = static_cast<int>(circle.radius);
        const int cx = pixel(circle.centre.x);
        const int cy = pixel(circle.centre.y);
        // GDI excludes the right and bottom edges of the box, so the added one keeps the circle
        // centred: radius 3 at 10 covers pixels 7 to 13.
        Ellipse(dc_, cx - r, cy - r, cx + r + 1, cy + r + 1);
    }

    void operator()(const TextShape& text) {
        HGDIOBJ oldFont = nullptr;
        // These fonts are shared, so Selected, which deletes its object, isn't used. A null old
        // font means that the context's own font stayed in place.
        if (!(text.font == drawing_.font)) {
            oldFont =
                SelectObject(dc_, text.font.bold ? Fonts::get().heading : Fonts::get().window);
        }
        UINT align = TA_BASELINE | TA_LEFT;
        if (text.anchor == TextAnchor::Middle) {
            align = TA_BASELINE | TA_CENTER;
        } else if (text.anchor == TextAnchor::End) {
            align = TA_BASELINE | TA_RIGHT;
        }
        SetTextAlign(dc_, align);
        SetTextColor(dc_, colour(text.colour));
        const std::wstring shown = platform::toWide(text.text);
        TextOutW(dc_, pixel(text.at.x), pixel(text.at.y), shown.c_str(),
                 static_cast<int>(shown.size()));
        if (oldFont) {
            SelectObject(dc_, oldFont);
        }
    }

    void operator()(const BoxTextShape& text) {
        SetTextColor(dc_, colour(text.colour));
        RECT area{pixel(text.box.left), pixel(text.box.top), pixel(text.box.left + text.box.width),
                  pixel(text.box.top + text.box.height)};
        DrawTextW(dc_, platform::toWide(text.text).c_str(), -1, &area,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }

private:
    HDC dc_;
    const Drawing& drawing_;
    std::vector<POINT> origins_;
};

} // namespace

void paintDrawing(HDC dc, const Drawing& drawing) {
    ShapePainter shapes(dc, drawing);
    for (const Shape& shape : drawing.shapes) {
        // The painter is passed as the same object each time, which carries the origin stack from
        // shape to shape.
        std::visit(shapes, shape);
    }
}

} // namespace flugweg::win32
