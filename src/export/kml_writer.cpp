/*
 * Writes a flight log as one KML document: climbs and glides by segment, the whole track, the task
 * and a few notable places. writeKml runs straight through, and its helpers append to the same
 * XmlOutput, so the order of the calls is the order of the elements. Styles are defined once under
 * fixed ids and placemarks point to them as "#id", so an id changed in styles must change where it
 * is used too. Track points are addressed by their index in picture.steps, and the same index
 * fetches the height from source.heights.
 */
#include "export/fix_time.h"
#include "export/map_texts.h"
#include "export/map_writers.h"
#include "export/xml_output.h"
#include "flight/sphere_distance.h"
#include "picture/picture_style.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace flugweg {
namespace {

// KML colours are alpha, blue, green, red.
std::string kmlColour(Rgb rgb, unsigned alpha = 0xff) {
    // Eight hex digits and the terminating zero. The first climb colour, red ff, green e0, blue
    // 66, comes out as "ff66e0ff".
    char text[9];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", alpha, rgb.blue, rgb.green, rgb.red);
    return text;
}

// The climbs' colour scale, from a pale yellow for weak lift to a deep red for strong.
constexpr std::array<Rgb, climbClasses> climbScale{Rgb{0xFF, 0xE0, 0x66}, Rgb{0xFF, 0xB0, 0x00},
                                                   Rgb{0xE6, 0x61, 0x00}, Rgb{0xD0, 0x20, 0x00},
                                                   Rgb{0x90, 0x00, 0x50}};
constexpr Rgb groundColour{0x90, 0x90, 0x90};

// Icons Google Earth has at hand.
constexpr const char* takeoffIcon = "http://maps.google.com/mapfiles/kml/paddle/grn-circle.png";
constexpr const char* landingIcon = "http://maps.google.com/mapfiles/kml/paddle/red-square.png";
constexpr const char* climbIcon = "http://maps.google.com/mapfiles/kml/shapes/arrow.png";
constexpr const char* turnpointIcon = "http://maps.google.com/mapfiles/kml/shapes/flag.png";

// The missing numbers are tested first because the climb rate is read from them; such a segment is
// drawn as ground whatever its pass. A climb at 2.4 m/s falls in class 3 and gives "steigen3", an
// id that styles must have defined.
std::string styleIdOf(const ExportSegment& segment) {
    if (!segment.numbers) {
        return "boden";
    }
    if (segment.pass == PassMode::Glide) {
        return "gleiten";
    }
    return "steigen" + std::to_string(climbClass(segment.numbers->climbRate));
}

// The id goes out through raw, as the markup does, so it must hold nothing that XML reserves. With
// extrude the line hangs a curtain down to the ground, and the PolyStyle fills it in the line's
// colour at alpha 0x60, about 38 percent, so that the map shows through.
void lineStyle(XmlOutput& out, std::string_view id, Rgb colour, int width, bool extrude) {
    out.raw("<Style id=\"").raw(id).raw("\"><LineStyle><color>").raw(kmlColour(colour));
    out.raw("</color><width>").integer(width).raw("</width></LineStyle>");
    if (extrude) {
        out.raw("<PolyStyle><color>").raw(kmlColour(colour, 0x60)).raw("</color></PolyStyle>");
    }
    out.raw("</Style>\n");
}

void iconStyle(XmlOutput& out, std::string_view id, const char* icon) {
    out.raw("<Style id=\"").raw(id).raw("\"><IconStyle><scale>1.1</scale><Icon><href>");
    out.raw(icon).raw("</href></Icon></IconStyle></Style>\n");
}

// Defines the ids that styleIdOf and the placemarks refer to. The climb styles take their number
// from the class index, "steigen0" upward, so climbScale must have a colour for each class
// climbClass can return.
void styles(XmlOutput& out, bool extrude) {
    for (std::size_t k = 0; k < climbClasses; ++k) {
        lineStyle(out, "steigen" + std::to_string(k), climbScale[k], 4, extrude);
    }
    lineStyle(out, "gleiten", glideColour, 3, extrude);
    // Ground, whole track and task get no curtain fill whatever the option says; segmentPlacemark
    // likewise extrudes only segments that have numbers.
    lineStyle(out, "boden", groundColour, 2, false);
    lineStyle(out, "flugweg", textColour, 1, false);
    lineStyle(out, "aufgabe", taskColour, 2, false);
    iconStyle(out, "start", takeoffIcon);
    iconStyle(out, "landung", landingIcon);
    iconStyle(out, "thermik", climbIcon);
    iconStyle(out, "wendepunkt", turnpointIcon);
}

// KML wants longitude before latitude and no blanks inside the triple, since white space separates
// one point from the next; the caller writes that separator.
void coordinate(XmlOutput& out, const MapSource& source, std::uint32_t step) {
    const TrackPoint& point = source.picture.steps[step].point;
    out.number(point.longitude).raw(",").number(point.latitude).raw(",");
    out.number(static_cast<double>(source.heights.at(source.picture, step)));
}

// The first and last fix of a segment's steps, where it has any.
std::optional<std::pair<std::uint32_t, std::uint32_t>> fixEnds(const LogTrack& picture,
                                                               const ExportSegment& segment) {
    std::uint32_t first = segment.firstStep;
    // The range test comes first so that no step past the segment is looked at.
    while (first <= segment.lastStep && !picture.steps[first].isFix()) {
        ++first;
    }
    if (first > segment.lastStep) {
        return std::nullopt;
    }
    // This search needs no lower bound: first is a fix, so it stops there at the latest. For steps
    // 10 to 14 with fixes at 11 and 13 the result is 11 and 13; with a single fix both ends are
    // the same.
    std::uint32_t last = segment.lastStep;
    while (!picture.steps[last].isFix()) {
        --last;
    }
    return std::pair{first, last};
}

// A climb or glide: its fixes only (the task's points between them are the task's), with its
// figures, one line for the list, and its time span.
void segmentPlacemark(XmlOutput& out, const MapSource& source, const ExportSegment& segment,
                      std::optional<FixTimeText>& time) {
    const LogTrack& picture = source.picture;
    const auto ends = fixEnds(picture, segment);
    // A segment made of task points alone has no line to draw and leaves no placemark.
    if (!ends) {
        return;
    }
    // The children follow the order of the KML schema: name, Snippet, description, time, styleUrl,
    // then the geometry. A new element has to go in its place in that order.
    out.raw("<Placemark><name>").text(segmentName(segment), nameLimit);
    out.raw("</name><Snippet maxLines=\"1\">").text(segmentSnippet(segment), nameLimit);
    out.raw("</Snippet><description>").text(segmentTable(segment), descriptionLimit);
    out.raw("</description>");
    // GPSBabel refuses a time span over a line of a single point.
    if (time && ends->first != ends->second) {
        out.raw("<TimeSpan><begin>");
        time->write(out, picture.steps[ends->first].seconds);
        out.raw("</begin><end>");
        time->write(out, picture.steps[ends->second].seconds);
        out.raw("</end></TimeSpan>");
    }
    out.raw("<styleUrl>#").raw(styleIdOf(segment)).raw("</styleUrl><LineString>");
    // Ground segments stay flat, as their style has no curtain colour.
    if (source.options.extrude && segment.numbers) {
        out.raw("<extrude>1</extrude>");
    }
    out.raw("<altitudeMode>absolute</altitudeMode><coordinates>\n");
    // Both ends are fixes and both are written; the test inside drops task points that lie between
    // them.
    for (std::uint32_t i = ends->first; i <= ends->second; ++i) {
        if (picture.steps[i].isFix()) {
            coordinate(out, source, i);
            out.raw("\n");
        }
    }
    out.raw("</coordinates></LineString></Placemark>\n");
}

// Without an altitude the point is clamped to the ground and its coordinates have two parts
// instead of three. An empty description leaves out the Snippet altogether.
void place(XmlOutput& out, std::string_view name, std::string_view style,
           std::string_view description, const TrackPoint& point, std::optional<float> altitude) {
    out.raw("<Placemark><name>").text(name, nameLimit).raw("</name>");
    if (!description.empty()) {
        out.raw("<Snippet maxLines=\"1\">").text(description, nameLimit).raw("</Snippet>");
    }
    out.raw("<styleUrl>#").raw(style).raw("</styleUrl><Point>");
    out.raw(altitude ? "<altitudeMode>absolute</altitudeMode>"
                     : "<altitudeMode>clampToGround</altitudeMode>");
    out.raw("<coordinates>").number(point.longitude).raw(",").number(point.latitude);
    if (altitude) {
        out.raw(",").number(static_cast<double>(*altitude));
    }
    out.raw("</coordinates></Point></Placemark>\n");
}

// The whole log's fixes as one line: a gx:Track with the fix times where the log has a date.
void flightTrack(XmlOutput& out, const MapSource& source) {
    const LogTrack& picture = source.picture;
    if (picture.fixCount == 0) {
        return;
    }
    out.raw("<Placemark><name>").raw(flightTrackName).raw("</name><styleUrl>#flugweg</styleUrl>");
    const auto steps = static_cast<std::uint32_t>(picture.steps.size());
    // Without a date no full time stamp can be formed, so the track becomes a plain line without
    // times.
    if (!source.flight.hasDate()) {
        out.raw("<LineString><altitudeMode>absolute</altitudeMode><coordinates>\n");
        for (std::uint32_t i = 0; i < steps; ++i) {
            if (picture.steps[i].isFix()) {
                coordinate(out, source, i);
                out.raw("\n");
            }
        }
        out.raw("</coordinates></LineString></Placemark>\n");
        return;
    }
    out.raw("<gx:Track><altitudeMode>absolute</altitudeMode>\n");
    FixTimeText time(source.flight.year, source.flight.month, source.flight.day);
    // A gx:Track pairs its first when with its first gx:coord, the second with the second, and so
    // on. Both loops must therefore pick the same steps in the same order, or the times shift
    // against the positions.
    for (const TrackStep& step : picture.steps) {
        if (step.isFix()) {
            out.raw("<when>");
            time.write(out, step.seconds);
            out.raw("</when>\n");
        }
    }
    for (std::uint32_t i = 0; i < steps; ++i) {
        const TrackStep& step = picture.steps[i];
        if (step.isFix()) {
            // Unlike coordinates, gx:coord separates its three values with blanks, so coordinate
            // cannot be used here.
            out.raw("<gx:coord>").number(step.point.longitude).raw(" ");
            out.number(step.point.latitude).raw(" ");
            out.number(static_cast<double>(source.heights.at(picture, i)));
            out.raw("</gx:coord>\n");
        }
    }
    out.raw("</gx:Track></Placemark>\n");
}

// The task apart from the flight: a line on the ground through its points, and the points.
void task(XmlOutput& out, const LogTrack& picture) {
    if (picture.taskMarks.empty()) {
        return;
    }
    out.raw("<Folder><name>").raw(taskFolderName).raw("</name>\n");
    // A line needs two points; a task with a single mark gets only its point below.
    if (picture.taskMarks.size() >= 2) {
        out.raw("<Placemark><name>").raw(taskFolderName);
        // With tessellate the line follows the terrain between points far apart instead of cutting
        // through it; it takes effect only together with clampToGround.
        out.raw("</name><styleUrl>#aufgabe</styleUrl><LineString><tessellate>1</tessellate>");
        out.raw("<altitudeMode>clampToGround</altitudeMode><coordinates>\n");
        for (const TaskMark& mark : picture.taskMarks) {
            out.number(mark.point.longitude).raw(",").number(mark.point.latitude).raw("\n");
        }
        out.raw("</coordinates></LineString></Placemark>\n");
    }
    for (const TaskMark& mark : picture.taskMarks) {
        place(out, mark.name, "wendepunkt", {}, mark.point, std::nullopt);
    }
    out.raw("</Folder>\n");
}

// Each place is optional by itself, and the folder is left out when the flight has none of them.
// Takeoff and landing are indices into picture.steps.
void places(XmlOutput& out, const MapSource& source) {
    const LogTrack& picture = source.picture;
    const ExportFlight& flight = source.flight;
    if (!flight.takeoffStep && !flight.landingStep && !flight.strongestClimb) {
        return;
    }
    out.raw("<Folder><name>").raw(placesFolderName).raw("</name>\n");
    if (flight.takeoffStep) {
        const std::uint32_t step = *flight.takeoffStep;
        place(out, takeoffName, "start", {}, picture.steps[step].point,
              source.heights.at(picture, step));
    }
    if (flight.landingStep) {
        const std::uint32_t step = *flight.landingStep;
        place(out, landingName, "landung", {}, picture.steps[step].point,
              source.heights.at(picture, step));
    }
    if (flight.strongestClimb) {
        // strongestClimb is an index into flight.segments, not the number shown in the segment's
        // name.
        const ExportSegment& segment = flight.segments[*flight.strongestClimb];
        // The marker stands at the climb's first fix, where the climb was entered, with the
        // segment's name as its snippet.
        if (const auto ends = fixEnds(picture, segment)) {
            place(out, strongestClimbName, "thermik", segmentName(segment),
                  picture.steps[ends->first].point, source.heights.at(picture, ends->first));
        }
    }
    out.raw("</Folder>\n");
}

// A view from the south onto the whole flight.
void lookAt(XmlOutput& out, const LogTrack& picture) {
    // The box starts inside out, so the first fix sets all four sides. West stays greater than
    // east only if there was no fix, and then no view is written.
    double west = 180;
    double east = -180;
    double south = 90;
    double north = -90;
    for (const TrackStep& step : picture.steps) {
        if (step.isFix()) {
            west = std::min(west, step.point.longitude);
            east = std::max(east, step.point.longitude);
            south = std::min(south, step.point.latitude);
            north = std::max(north, step.point.latitude);
        }
    }
    if (west > east) {
        return;
    }
    const double longitude = (west + east) / 2;
    const double latitude = (south + north) / 2;
    const double across = sphereDistance({west, south}, {east, north});
    // The distance is 1.6 times the box's diagonal: 50 km across gives 80 km. Below 1875 m across,
    // a single fix included, the view stays 3 km away; above 1250 km it stops at 2000 km.
    const double range = std::clamp(across * 1.6, 3000.0, 2.0e6);
    // Six decimals are about a tenth of a metre, ample for a view point.
    out.raw("<LookAt><longitude>").number(std::round(longitude * 1e6) / 1e6);
    out.raw("</longitude><latitude>").number(std::round(latitude * 1e6) / 1e6);
    out.raw("</latitude><altitude>0</altitude><heading>0</heading><tilt>40</tilt><range>");
    out.integer(static_cast<std::int64_t>(range));
    out.raw("</range><altitudeMode>clampToGround</altitudeMode></LookAt>\n");
}

// The climbs' folder says what their colours mean.
void climbLegend(XmlOutput& out) {
    std::string legend = "<table><tr><th colspan=\"2\">Farbe nach Steigwert</th></tr>";
    for (std::size_t k = 0; k < climbClasses; ++k) {
        // Seven characters and the terminating zero. HTML takes red, green, blue, the reverse of
        // kmlColour, so the first class is "#ffe066" here.
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%02x%02x%02x", climbScale[k].red,
                      climbScale[k].green, climbScale[k].blue);
        legend += "<tr><td bgcolor=\"" + std::string(colour) + "\" width=\"40\"></td><td>" +
                  climbClassText(k) + "</td></tr>";
    }
    legend += "</table>";
    // The Snippet gives the two ends of the scale in one line, the description the whole table;
    // the labels come from climbClassText and so match the bounds used for colouring.
    out.raw("<Snippet maxLines=\"1\">Farbe nach Steigwert: gelb ");
    out.text(climbClassText(0)).raw(" … rot ").text(climbClassText(climbClasses - 1));
    out.raw("</Snippet><description>").text(legend).raw("</description>\n");
}

} // namespace

void writeKml(const MapSource& source, ByteSink& sink) {
    const LogTrack& picture = source.picture;
    XmlOutput out(sink);
    out.raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<kml xmlns=\"http://www.opengis.net/kml/2.2\" "
            "xmlns:gx=\"http://www.google.com/kml/ext/2.2\">\n<Document>\n<name>");
    out.text(documentName(source.flight, source.name), nameLimit).raw("</name>\n<open>1</open>\n");
    out.raw("<description>").text(source.name, nameLimit).raw(": ");
    out.text(documentDescription(picture.dZ, picture.altitude, source.heights.source));
    // A log without fixes still gives a complete document that says so.
    if (picture.fixCount == 0) {
        out.raw("; ").text(noFixesText());
    }
    out.raw("</description>\n");
    // The KML schema puts a feature's view before its styles, and both before the folders.
    lookAt(out, picture);
    styles(out, source.options.extrude);
    // Stays empty without a date, and segmentPlacemark then leaves out the time spans.
    std::optional<FixTimeText> time;
    if (source.flight.hasDate()) {
        time.emplace(source.flight.year, source.flight.month, source.flight.day);
    }
    for (const PassMode pass : {PassMode::Climb, PassMode::Glide}) {
        out.raw("<Folder><name>");
        out.raw(pass == PassMode::Climb ? climbFolderName : glideFolderName).raw("</name>\n");
        if (pass == PassMode::Climb) {
            climbLegend(out);
        }
        // The segments are gone through once for each folder and keep their order in it. Ground
        // segments appear in the folder of their own pass.
        for (const ExportSegment& segment : source.flight.segments) {
            if (segment.pass == pass) {
                segmentPlacemark(out, source, segment, time);
            }
        }
        out.raw("</Folder>\n");
    }
    flightTrack(out, source);
    task(out, picture);
    places(out, source);
    for (const std::string& folder : source.options.extraKmlFolders) {
        // Written as it stands, so each string must be complete, well-formed KML.
        out.raw(folder).raw("\n");
    }
    out.raw("</Document>\n</kml>\n");
    // writeKmz reads its sink as soon as this function returns, so nothing may be left behind in
    // out.
    out.flush();
}

} // namespace flugweg
