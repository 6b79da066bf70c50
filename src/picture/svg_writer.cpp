#include "picture/svg_writer.h"

#include "flight/figure_text.h"
#include "picture/legend_layout.h"
#include "picture/picture_layout.h"
#include "picture/picture_style.h"
#include "xml/xml_text.h"

#include <cstdio>

namespace flugweg {
namespace {

constexpr double titleHeight = 20; // the title's line above the legend
constexpr double figureLineHeight = 16;

void number(std::string& out, double value) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%.1f", value);
    out.append(text, static_cast<std::size_t>(length));
}

std::string colour(Rgb rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
    return text;
}

const char* passClass(PassMode pass) {
    return pass == PassMode::Climb ? "climb" : "glide";
}

// The "d" attribute's value of a line through the points.
void pathData(std::string& out, const std::vector<PlanePoint>& points) {
    char command = 'M';
    for (const PlanePoint& point : points) {
        out += command;
        number(out, point.x);
        out += ' ';
        number(out, point.y);
        command = 'L';
    }
}

void path(std::string& out, const DrawnLine& line) {
    out += "<path class=\"";
    out += passClass(line.pass);
    out += "\" stroke=\"" + colour(passColour(line.pass)) + "\" d=\"";
    pathData(out, line.points);
    out += "\"/>\n";
}

void groundPath(std::string& out, const DrawnLine& line) {
    out += "<path class=\"ground\" d=\"";
    pathData(out, line.points);
    out += "\"/>\n";
}

void paths(std::string& out, const std::vector<DrawnLine>& lines) {
    for (const PassMode pass : drawingOrder) {
        for (const DrawnLine& line : lines) {
            if (line.pass == pass) {
                path(out, line);
            }
        }
    }
}

void text(std::string& out, const LayoutText& label) {
    static constexpr const char* anchors[] = {"start", "middle", "end"};
    out += "<text x=\"";
    number(out, label.at.x);
    out += "\" y=\"";
    number(out, label.at.y);
    out += "\" text-anchor=\"";
    out += anchors[static_cast<int>(label.anchor)];
    out += "\">" + xmlText(label.text) + "</text>\n";
}

void rule(std::string& out, const LayoutRule& r) {
    out += "<line x1=\"";
    number(out, r.from.x);
    out += "\" y1=\"";
    number(out, r.from.y);
    out += "\" x2=\"";
    number(out, r.to.x);
    out += "\" y2=\"";
    number(out, r.to.y);
    out += "\"/>\n";
}

void legendEntry(std::string& out, const PlacedLegendEntry& entry) {
    char mark[200] = "";
    if (entry.mark == LegendMark::TaskPoint) {
        std::snprintf(
            mark, sizeof mark,
            "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.0f\" fill=\"#ffffff\" stroke=\"%s\"/>\n",
            entry.markAt.x, entry.markAt.y, taskMarkRadius, colour(taskColour).c_str());
    } else if (entry.mark != LegendMark::None) {
        const Rgb rgb =
            passColour(entry.mark == LegendMark::Climb ? PassMode::Climb : PassMode::Glide);
        std::snprintf(mark, sizeof mark,
                      "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
                      "stroke-width=\"3\"/>\n",
                      entry.markAt.x, entry.markAt.y, entry.markAt.x + LegendLayout::sampleWidth,
                      entry.markAt.y, colour(rgb).c_str());
    }
    out += mark;
    text(out, entry.text);
}

} // namespace

std::string pictureSvg(const PreparedPicture& prepared, const SvgCaptions& captions, double width,
                       double height) {
    const std::string dZ =
        "dZ " + figureText(static_cast<double>(prepared.dZ), 3, '.', true) + " m";
    const std::vector<LegendEntry> entries =
        pictureLegend(prepared, {captions.climb, captions.glide, captions.taskPoint,
                                 dZ + ", " + std::to_string(prepared.fixCount) + " fixes", dZ});
    const LegendLayout legend = layOutLegend(entries, width, estimatedLabelWidth);
    const double headerHeight = titleHeight + legend.height;
    const PictureLayout layout =
        layOutPicture(prepared, width, height - headerHeight, estimatedLabelWidth, '.');
    const double documentHeight =
        captions.figures.empty()
            ? height
            : height + figureLineHeight * static_cast<double>(captions.figures.size()) + 8;
    std::string out;
    char head[400];
    std::snprintf(head, sizeof head,
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                  "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\" font-size=\"%.0f\">\n",
                  width, documentHeight, width, documentHeight, PictureLayout::fontPixels);
    out += head;
    out += "<title>" + xmlText(captions.title) + "</title>\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";

    out += "<g id=\"legend\" fill=\"" + colour(textColour) + "\">\n";
    out += "<text x=\"8\" y=\"16\" font-size=\"13\" font-weight=\"bold\">" +
           xmlText(captions.title) + "</text>\n";
    char legendShift[64];
    std::snprintf(legendShift, sizeof legendShift, "<g transform=\"translate(0,%.0f)\">\n",
                  titleHeight);
    out += legendShift;
    for (const PlacedLegendEntry& entry : legend.entries) {
        legendEntry(out, entry);
    }
    out += "</g>\n</g>\n";

    char translate[64];
    std::snprintf(translate, sizeof translate, " transform=\"translate(0,%.0f)\"", headerHeight);
    out += std::string("<g id=\"picture\"") + translate + ">\n";
    if (prepared.empty()) {
        text(out,
             {{width / 2, (height - headerHeight) / 2}, captions.noPositions, TextAnchor::Middle});
    }
    char lineStyle[120];
    std::snprintf(
        lineStyle, sizeof lineStyle,
        " fill=\"none\" stroke-width=\"%.1f\" stroke-linejoin=\"round\" stroke-linecap=\"round\"",
        lineWidth);
    out += std::string("<g id=\"map\"") + lineStyle + ">\n";
    paths(out, layout.mapLines);
    if (!layout.groundLines.empty()) {
        out += "<g id=\"ground\" stroke=\"" + colour(groundColour) + "\">\n";
        for (const DrawnLine& line : layout.groundLines) {
            groundPath(out, line);
        }
        out += "</g>\n";
    }
    out += "</g>\n";
    out += "<g id=\"tasks\" fill=\"#ffffff\" stroke=\"" + colour(taskColour) + "\">\n";
    for (const DrawnTaskMark& mark : layout.taskMarks) {
        char circle[120];
        std::snprintf(circle, sizeof circle, "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.0f\"/>\n",
                      mark.at.x, mark.at.y, taskMarkRadius);
        out += circle;
    }
    out += "</g>\n<g id=\"task-names\" fill=\"" + colour(taskColour) + "\">\n";
    for (const LayoutText& label : layout.taskLabels) {
        text(out, label);
    }
    out += "</g>\n";
    if (layout.hasScaleBar) {
        out += "<g id=\"scale\" stroke=\"" + colour(textColour) + "\" stroke-width=\"2\">\n";
        rule(out, layout.scaleBar);
        out += "</g>\n";
    }
    if (layout.hasBarogram && !layout.groundSpans.empty()) {
        out += "<g id=\"ground-time\" fill=\"" + colour(groundShade) + "\">\n";
        for (const PixelRect& span : layout.groundSpans) {
            char rect[160];
            std::snprintf(rect, sizeof rect,
                          "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\"/>\n",
                          span.left, span.top, span.width, span.height);
            out += rect;
        }
        out += "</g>\n";
    }
    if (layout.hasBarogram) {
        out += "<g id=\"grid\" stroke=\"" + colour(gridColour) + "\" stroke-width=\"1\">\n";
        for (const LayoutRule& r : layout.grid) {
            rule(out, r);
        }
        out += "</g>\n";
        out += std::string("<g id=\"barogram\"") + lineStyle + ">\n";
        paths(out, layout.barogramLines);
        out += "</g>\n";
        if (!layout.flightMarks.empty()) {
            out += "<g id=\"flight-marks\" stroke=\"" + colour(textColour) +
                   "\" stroke-width=\"1\" stroke-dasharray=\"4 3\">\n";
            for (const LayoutRule& mark : layout.flightMarks) {
                rule(out, mark);
            }
            out += "</g>\n";
        }
    }
    out += "<g id=\"labels\" fill=\"" + colour(textColour) + "\">\n";
    for (const LayoutText& label : layout.labels) {
        text(out, label);
    }
    if (layout.hasBarogram) {
        LayoutText title = layout.barogramTitle;
        title.text = prepared.altitude == AltitudeSource::Gnss ? captions.gnssAltitude
                                                               : captions.pressureAltitude;
        text(out, title);
        const std::string* flightCaptions[] = {&captions.takeoff, &captions.landing};
        for (std::size_t i = 0; i < layout.flightLabels.size(); ++i) {
            LayoutText label = layout.flightLabels[i];
            label.text = *flightCaptions[i % 2];
            text(out, label);
        }
    }
    out += "</g>\n</g>\n";
    if (!captions.figures.empty()) {
        out += "<g id=\"figures\" fill=\"" + colour(textColour) + "\">\n";
        double y = height + figureLineHeight - 4;
        for (const std::string& line : captions.figures) {
            text(out, {{8, y}, line, TextAnchor::Start});
            y += figureLineHeight;
        }
        out += "</g>\n";
    }
    out += "</svg>\n";
    return out;
}

} // namespace flugweg
