/*
 * Turns a drawing into SVG text by walking its shapes in order and appending an element for each
 * to one string. A stack holds the style that the open groups pass down; a shape compares its pen
 * and fill with the top of that stack and writes only the attributes that differ. A group's start
 * pushes a style and its end pops it, so starts and ends in the drawing must balance. Escaping by
 * xmlText is applied to the title and to the texts shown.
 */
#include "picture/svg_writer.h"

#include "xml/xml_text.h"

#include <cstdio>
#include <type_traits>

namespace flugweg {
namespace {

// The style a shape takes from its groups, as an SVG reader works it out.
struct Inherited {
    // These defaults are SVG's own initial values. They must stay so, because an attribute equal
    // to the inherited one is left out and the reader then falls back on its own default.
    std::optional<Rgb> fill = Rgb{0, 0, 0}; // none where unset
    std::optional<Rgb> stroke;
    double strokeWidth = 1;
    bool dashed = false;
    bool round = false;
};

// Two unset colours are the same, a set and an unset one differ; the channels are compared only
// when both are set.
bool same(std::optional<Rgb> a, std::optional<Rgb> b) {
    return a.has_value() == b.has_value() &&
           (!a || (a->red == b->red && a->green == b->green && a->blue == b->blue));
}

void number(std::string& out, double value) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%.1f", value);
    out.append(text, static_cast<std::size_t>(length));
}

// A width as short as it goes: "1.5", "2".
std::string width(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The buffer holds exactly "#rrggbb" and the closing null, so each channel must fit two hex
// digits: 255, 128, 0 gives "#ff8000".
std::string colour(Rgb rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
    return text;
}

// The value is written as it stands, so it must already be fit for a quoted XML attribute.
void attribute(std::string& out, const char* name, const std::string& value) {
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
}

void coordinate(std::string& out, const char* name, double value) {
    out += ' ';
    out += name;
    out += "=\"";
    number(out, value);
    out += '"';
}

constexpr const char* dashes = "4 3";

// Writes one document from one drawing. It keeps only a reference, so the drawing must outlive the
// writer, and document() is meant to be called once, since it gives the collected text away.
class SvgWriter {
public:
    explicit SvgWriter(const Drawing& drawing) : drawing_(drawing) {}

    std::string document() {
        char head[400];
        std::snprintf(head, sizeof head,
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                      "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\" font-size=\"%.0f\">\n",
                      drawing_.width, drawing_.height, drawing_.width, drawing_.height,
                      drawing_.font.pixels);
        out_ += head;
        out_ += "<title>";
        out_ += xmlText(drawing_.title);
        out_ += "</title>\n";
        // SVG paints in document order, so the background has to come before the shapes to lie
        // under them.
        out_ +=
            "<rect width=\"100%\" height=\"100%\" fill=\"" + colour(drawing_.background) + "\"/>\n";
        // The bottom entry stands for the document outside any group. Without it inherited() would
        // read from an empty stack at the first shape.
        styles_.push_back({});
        for (const Shape& shape : drawing_.shapes) {
            // The shape's type picks the overload of write, so a new kind of shape needs one of
            // its own.
            std::visit([this](const auto& s) { write(s); }, shape);
        }
        out_ += "</svg>\n";
        // A member is not moved out by a plain return; without std::move the whole text would be
        // copied.
        return std::move(out_);
    }

private:
    const Inherited& inherited() const { return styles_.back(); }

    void write(const GroupStart& group) {
        // Starts from a copy of the enclosing style, so what this group leaves unset still holds
        // inside it. Each attribute written below is also noted in `style`; if the two parted,
        // shapes would leave out attributes they need.
        Inherited style = inherited();
        out_ += "<g";
        if (!group.id.empty()) {
            attribute(out_, "id", group.id);
        }
        if (group.offset.x != 0 || group.offset.y != 0) {
            char translate[64];
            std::snprintf(translate, sizeof translate, "translate(%.0f,%.0f)", group.offset.x,
                          group.offset.y);
            attribute(out_, "transform", translate);
        }
        const SharedStyle& shared = group.shared;
        // `unfilled` wins over a fill colour given with it.
        if (shared.unfilled) {
            attribute(out_, "fill", "none");
            style.fill.reset();
        } else if (shared.fill) {
            attribute(out_, "fill", colour(*shared.fill));
            style.fill = shared.fill;
        }
        if (shared.stroke) {
            attribute(out_, "stroke", colour(*shared.stroke));
            style.stroke = shared.stroke;
        }
        if (shared.strokeWidth) {
            attribute(out_, "stroke-width", width(*shared.strokeWidth));
            style.strokeWidth = *shared.strokeWidth;
        }
        // A group can only switch dashes on; a shape inside that wants a solid line undoes them
        // itself in pen().
        if (shared.dashed) {
            attribute(out_, "stroke-dasharray", dashes);
            style.dashed = true;
        }
        if (shared.round) {
            attribute(out_, "stroke-linejoin", "round");
            attribute(out_, "stroke-linecap", "round");
            style.round = true;
        }
        out_ += ">\n";
        // Pushed even when the group shares nothing, because its end pops an entry regardless.
        styles_.push_back(style);
    }

    void write(const GroupEnd&) {
        out_ += "</g>\n";
        styles_.pop_back();
    }

    // The pen's attributes where they differ from the group's.
    void pen(const Pen& pen) {
        // In a group with a dashed stroke of width 1.5, a solid pen of the same colour, width and
        // ends writes only stroke-dasharray="none". The "none" is needed: leaving the attribute
        // out would inherit the dashes.
        const Inherited& style = inherited();
        if (!same(pen.colour, style.stroke)) {
            attribute(out_, "stroke", colour(pen.colour));
        }
        if (pen.width != style.strokeWidth) {
            attribute(out_, "stroke-width", width(pen.width));
        }
        if (pen.dashed != style.dashed) {
            attribute(out_, "stroke-dasharray", pen.dashed ? dashes : "none");
        }
        if (pen.round != style.round) {
            attribute(out_, "stroke-linejoin", pen.round ? "round" : "miter");
            attribute(out_, "stroke-linecap", pen.round ? "round" : "butt");
        }
    }

    void fill(std::optional<Rgb> rgb) {
        if (!same(rgb, inherited().fill)) {
            attribute(out_, "fill", rgb ? colour(*rgb) : "none");
        }
    }

    void write(const LineShape& line) {
        out_ += "<line";
        coordinate(out_, "x1", line.from.x);
        coordinate(out_, "y1", line.from.y);
        coordinate(out_, "x2", line.to.x);
        coordinate(out_, "y2", line.to.y);
        pen(line.pen);
        out_ += "/>\n";
    }

    // One path per line.
    void write(const PolylineShape& lines) {
        // All lines lie one after another in `points`, and `counts` tells where each ends: counts
        // of 3 and 2 give points 0 to 2 and 3 to 4. The counts together must not exceed the number
        // of points.
        std::size_t first = 0;
        for (const std::size_t count : lines.counts) {
            out_ += "<path";
            attribute(out_, "class", lines.kind);
            pen(lines.pen);
            // SVG fills even an open path, so the fill has to be off, by the group or here.
            fill(std::nullopt);
            out_ += " d=\"";
            char command = 'M';
            for (std::size_t i = first; i < first + count; ++i) {
                out_ += command;
                number(out_, lines.points[i].x);
                out_ += ' ';
                number(out_, lines.points[i].y);
                command = 'L';
            }
            out_ += "\"/>\n";
            first += count;
        }
    }

    void write(const RectShape& rect) {
        out_ += "<rect";
        coordinate(out_, "x", rect.rect.left);
        coordinate(out_, "y", rect.rect.top);
        coordinate(out_, "width", rect.rect.width);
        coordinate(out_, "height", rect.rect.height);
        fill(rect.fill);
        out_ += "/>\n";
    }

    void write(const CircleShape& circle) {
        char head[120];
        std::snprintf(head, sizeof head, "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.0f\"",
                      circle.centre.x, circle.centre.y, circle.radius);
        out_ += head;
        fill(circle.fill);
        pen(circle.pen);
        out_ += "/>\n";
    }

    // A text in the body's font names its anchor always. One in a font of its own, a heading,
    // stands on whole pixels and names its font, and its anchor only where not at the start.
    void write(const TextShape& text) {
        // Indexed by the value of TextAnchor, so the order here must match the order of its
        // enumerators.
        static constexpr const char* anchors[] = {"start", "middle", "end"};
        out_ += "<text";
        const bool ownFont = !(text.font == drawing_.font);
        if (ownFont) {
            char at[80];
            std::snprintf(at, sizeof at, " x=\"%.0f\" y=\"%.0f\"", text.at.x, text.at.y);
            out_ += at;
        } else {
            coordinate(out_, "x", text.at.x);
            coordinate(out_, "y", text.at.y);
        }
        if (!ownFont || text.anchor != TextAnchor::Start) {
            attribute(out_, "text-anchor", anchors[static_cast<int>(text.anchor)]);
        }
        fill(text.colour);
        if (ownFont) {
            if (text.font.pixels != drawing_.font.pixels) {
                attribute(out_, "font-size", width(text.font.pixels));
            }
            if (text.font.bold != drawing_.font.bold) {
                attribute(out_, "font-weight", text.font.bold ? "bold" : "normal");
            }
        }
        out_ += '>';
        out_ += xmlText(text.text);
        out_ += "</text>\n";
    }

    // Centres the text by anchoring its middle at the box's centre: a box from 10 with width 40
    // gives x 30. Passing the drawing's own font makes the text count as body text, so it keeps
    // tenths of a pixel and names its anchor.
    void write(const BoxTextShape& text) {
        write(TextShape{{text.box.left + text.box.width / 2, text.box.top + text.box.height / 2},
                        text.text,
                        TextAnchor::Middle,
                        text.colour,
                        drawing_.font});
    }

    const Drawing& drawing_;
    std::vector<Inherited> styles_;
    std::string out_;
};

} // namespace

std::string pictureSvg(const PreparedPicture& prepared, const SvgCaptions& captions, double width,
                       double height) {
    return svgDocument(documentDrawing(prepared, captions, width, height));
}

std::string svgDocument(const Drawing& drawing) {
    return SvgWriter(drawing).document();
}

} // namespace flugweg
