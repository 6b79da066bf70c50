/*
 * Turns a prepared picture into one flat list of shapes, for the SVG document and for a track
 * window. Both entry points size the legend first, give the picture the height that is left, and
 * add groups shifted to their places; map and barogram come from one shared routine that draws
 * from its own origin. The order in the list is the painting order, so a later shape covers an
 * earlier one. Groups are start and end entries in that same list, so each open needs its close.
 */
#include "picture/track_drawing.h"

#include "flight/figure_text.h"
#include "picture/barogram_caption.h"

namespace flugweg {
namespace {

constexpr double titleHeight = 20; // the document's title line above the legend
constexpr double figureLineHeight = 16;

Pen trackPen(Rgb colour, const PictureLook& look) {
    return {.colour = colour, .width = look.trackWidth, .round = true};
}

// The records of each pass, one shape per pass in drawing order.
void passShapes(Drawing& drawing, const std::vector<DrawnLine>& lines, const PictureLook& look) {
    for (const PassMode pass : drawingOrder) {
        // A pass without any line still adds its shape, with no points. All lines of a pass share
        // one shape, so the picture gets two track shapes however many segments the log has.
        PolylineShape shape{.kind = pass == PassMode::Climb ? "climb" : "glide",
                            .pen = trackPen(passColour(pass), look),
                            .dense = true};
        for (const DrawnLine& line : lines) {
            if (line.pass == pass) {
                shape.add(line.points);
            }
        }
        drawing.add(std::move(shape));
    }
}

// For texts whose words the layout already holds. The barogram's title and the flight labels do
// not come through here, as their words are the caller's.
void textShapes(Drawing& drawing, const std::vector<LayoutText>& texts, Rgb colour) {
    for (const LayoutText& text : texts) {
        drawing.add(TextShape{text.at, text.text, text.anchor, colour});
    }
}

} // namespace

void legendShapes(Drawing& drawing, const LegendLayout& legend, const PictureLook& look) {
    for (const PlacedLegendEntry& entry : legend.entries) {
        // An entry without a mark still gets its text below. Of the marks left after the task
        // point, whatever is not a climb is drawn as a glide, so a new kind of mark needs a branch
        // of its own.
        if (entry.mark == LegendMark::TaskPoint) {
            drawing.add(CircleShape{entry.markAt, look.markRadius, look.paper, {taskColour}});
        } else if (entry.mark != LegendMark::None) {
            const PassMode pass =
                entry.mark == LegendMark::Climb ? PassMode::Climb : PassMode::Glide;
            drawing.add(LineShape{entry.markAt,
                                  {entry.markAt.x + LegendLayout::sampleWidth, entry.markAt.y},
                                  {passColour(pass), look.sampleWidth}});
        }
        drawing.add(TextShape{entry.text.at, entry.text.text, entry.text.anchor, textColour});
    }
}

void pictureShapes(Drawing& drawing, const PreparedPicture& prepared, const PictureLayout& layout,
                   const PictureTexts& texts, const PictureLook& look) {
    if (prepared.empty()) {
        drawing.add(BoxTextShape{
            {0, 0, layout.width, layout.height}, texts.noPositions, look.messageColour});
    }
    // Used for the map and the barogram alike, so both show the track with the same stroke.
    // Colours and widths are given to the group and again to each shape in it: a change has to be
    // made in both.
    const SharedStyle trackStyle{.unfilled = true, .strokeWidth = look.trackWidth, .round = true};
    drawing.open("map", trackStyle);
    passShapes(drawing, layout.mapLines, look);
    if (!layout.groundLines.empty()) {
        drawing.open("ground", {.stroke = groundColour});
        // The reference points into the drawing's own list, so the lines are filled in before
        // anything else is opened or added, which could move the shape.
        PolylineShape& ground =
            drawing.add(PolylineShape{.kind = "ground", .pen = trackPen(groundColour, look)});
        for (const DrawnLine& line : layout.groundLines) {
            ground.add(line.points);
        }
        drawing.close();
    }
    drawing.close();

    // After the map, so that the discs, filled with the paper's colour, cover the track beneath
    // them.
    drawing.open("tasks", {.fill = look.paper, .stroke = taskColour});
    for (const DrawnTaskMark& mark : layout.taskMarks) {
        drawing.add(CircleShape{mark.at, look.markRadius, look.paper, {taskColour}});
    }
    drawing.close();
    drawing.open("task-names", {.fill = taskColour});
    textShapes(drawing, layout.taskLabels, taskColour);
    drawing.close();
    if (layout.hasScaleBar) {
        drawing.open("scale", {.stroke = textColour, .strokeWidth = look.scaleBarWidth});
        drawing.add(
            LineShape{layout.scaleBar.from, layout.scaleBar.to, {textColour, look.scaleBarWidth}});
        drawing.close();
    }

    if (layout.hasBarogram) {
        // The shading comes first in the barogram, so that grid and records stay visible over it.
        if (!layout.groundSpans.empty()) {
            drawing.open("ground-time", {.fill = groundShade});
            for (const PixelRect& span : layout.groundSpans) {
                drawing.add(RectShape{span, groundShade});
            }
            drawing.close();
        }
        drawing.open("grid", {.stroke = gridColour, .strokeWidth = look.ruleWidth});
        for (const LayoutRule& rule : layout.grid) {
            drawing.add(
                LineShape{rule.from,
                          rule.to,
                          {.colour = gridColour, .width = look.ruleWidth, .smooth = false}});
        }
        drawing.close();
        drawing.open("barogram", trackStyle);
        passShapes(drawing, layout.barogramLines, look);
        drawing.close();
        if (!layout.flightMarks.empty()) {
            drawing.open("flight-marks",
                         {.stroke = textColour, .strokeWidth = look.ruleWidth, .dashed = true});
            for (const LayoutRule& mark : layout.flightMarks) {
                drawing.add(LineShape{mark.from,
                                      mark.to,
                                      {.colour = textColour,
                                       .width = look.ruleWidth,
                                       .dashed = true,
                                       .smooth = false}});
            }
            drawing.close();
        }
    }

    drawing.open("labels", {.fill = textColour});
    textShapes(drawing, layout.labels, textColour);
    if (layout.hasBarogram) {
        const LayoutText& title = layout.barogramTitle;
        drawing.add(TextShape{title.at, texts.barogramTitle, title.anchor, textColour});
        const std::string* captions[] = {&texts.takeoff, &texts.landing};
        // The labels come in pairs, takeoff then landing: with two flights, labels 0 and 2 take
        // the takeoff caption, 1 and 3 the landing caption. The layout gives only their place and
        // anchor.
        for (std::size_t i = 0; i < layout.flightLabels.size(); ++i) {
            const LayoutText& label = layout.flightLabels[i];
            drawing.add(TextShape{label.at, *captions[i % 2], label.anchor, textColour});
        }
    }
    drawing.close();
}

Drawing documentDrawing(const PreparedPicture& prepared, const SvgCaptions& captions, double width,
                        double height) {
    const PictureLook& look = documentLook;
    const std::string dZ =
        "dZ " + figureText(static_cast<double>(prepared.dZ), 3, '.', true) + " m";
    const std::vector<LegendEntry> entries =
        pictureLegend(prepared, {captions.climb, captions.glide, captions.taskPoint,
                                 dZ + ", " + std::to_string(prepared.fixCount) + " fixes", dZ});
    const LegendLayout legend = layOutLegend(entries, width, estimatedLabelWidth);
    // Both the height taken from the picture and the offset it is drawn at: with a legend 30 high
    // the header is 50, and in a document of 600 the picture gets 550, starting at 50.
    const double headerHeight = titleHeight + legend.height;
    const PictureLayout layout =
        layOutPicture(prepared, width, height - headerHeight, estimatedLabelWidth, '.');

    Drawing drawing;
    drawing.width = width;
    // The figures add to the height asked for and take nothing from the picture. Three lines add 3
    // * 16 + 8 = 56; without figures the height stays as given.
    drawing.height =
        captions.figures.empty()
            ? height
            : height + figureLineHeight * static_cast<double>(captions.figures.size()) + 8;
    drawing.title = captions.title;
    drawing.background = look.paper;

    drawing.open("legend", {.fill = textColour});
    drawing.add(TextShape{
        {8, 16}, captions.title, TextAnchor::Start, textColour, {look.titleFontPixels, true}});
    // A group without a name inside the legend's, only to move the entries below the title, since
    // legendShapes draws from the origin. Hence the two closes after it.
    drawing.open("", {}, {0, titleHeight});
    legendShapes(drawing, legend, look);
    drawing.close();
    drawing.close();

    drawing.open("picture", {}, {0, headerHeight});
    pictureShapes(drawing, prepared, layout,
                  {prepared.altitude == AltitudeSource::Gnss ? captions.gnssAltitude
                                                             : captions.pressureAltitude,
                   captions.takeoff, captions.landing, captions.noPositions},
                  look);
    drawing.close();

    if (!captions.figures.empty()) {
        drawing.open("figures", {.fill = textColour});
        // The first line sits 12 below the picture's end and each next one 16 lower; the third is
        // at height + 44, inside the 56 added above.
        double y = height + figureLineHeight - 4;
        for (const std::string& line : captions.figures) {
            drawing.add(TextShape{{8, y}, line, TextAnchor::Start, textColour});
            y += figureLineHeight;
        }
        drawing.close();
    }
    return drawing;
}

TrackWindowDrawing trackWindowDrawing(const PreparedPicture& prepared, double width, double height,
                                      const LabelWidth& labelWidth) {
    const PictureLook& look = screenLook;
    TrackWindowDrawing fitted;
    // The order matters: the legend's height limits the figures, and both together decide what the
    // picture gets. At a height of 600, a legend of 40 and figures of 80 leave it 480. In a very
    // low window the limit handed to the figures can be zero or negative.
    fitted.legend = layOutLegend(windowLegend(prepared), width, labelWidth);
    // The figures leave the picture room enough for its map and barogram.
    fitted.figures = layOutFigures(prepared.figures, width, labelWidth,
                                   height - fitted.legend.height - PictureLayout::minimumHeight);
    fitted.layout = layOutPicture(
        prepared, width, height - fitted.legend.height - fitted.figures.height, labelWidth);

    Drawing& drawing = fitted.drawing;
    drawing.width = width;
    drawing.height = height;
    drawing.background = look.paper;
    drawing.open("legend", {.fill = textColour});
    legendShapes(drawing, fitted.legend, look);
    drawing.close();

    drawing.open("picture", {}, {0, fitted.legend.height});
    pictureShapes(drawing, prepared, fitted.layout,
                  {barogramCaption(prepared.altitude), prepared.takeoffCaption,
                   prepared.landingCaption, windowNoPositionsText},
                  look);
    drawing.close();

    drawing.open("figures", {.fill = textColour});
    // The rows are laid out from zero, so they are moved down to end at the window's lower edge.
    const double figuresTop = height - fitted.figures.height;
    for (const LayoutText& row : fitted.figures.rows) {
        drawing.add(TextShape{{row.at.x, row.at.y + figuresTop}, row.text, row.anchor, textColour});
    }
    drawing.close();
    return fitted;
}

// Points of all lines lie in one array, and counts tells where each line ends: lines of 3 and 2
// points give 5 points and the counts 3, 2. Without the counts the lines would run into each
// other.
void PolylineShape::add(const std::vector<PlanePoint>& line) {
    points.insert(points.end(), line.begin(), line.end());
    counts.push_back(line.size());
}

void Drawing::open(std::string id, SharedStyle shared, PlanePoint offset) {
    shapes.emplace_back(GroupStart{std::move(id), offset, shared});
}

void Drawing::close() {
    shapes.emplace_back(GroupEnd{});
}

} // namespace flugweg
