#include "export/fix_time.h"
#include "export/map_texts.h"
#include "export/map_writers.h"
#include "export/xml_output.h"
#include "picture/picture_style.h"

#include <cstdio>

namespace flugweg {
namespace {

// KML colours are alpha, blue, green, red.
std::string kmlColour(Rgb rgb) {
    char text[9];
    std::snprintf(text, sizeof text, "ff%02x%02x%02x", rgb.blue, rgb.green, rgb.red);
    return text;
}

constexpr const char* styleIdOf(PassMode pass) {
    return pass == PassMode::Climb ? "steigen" : "gleiten";
}

void coordinate(XmlOutput& out, const TrackStep& step) {
    out.number(step.point.longitude).raw(",").number(step.point.latitude).raw(",");
    out.number(static_cast<double>(step.altitude));
}

void lineStyle(XmlOutput& out, const char* id, Rgb colour, int width) {
    out.raw("<Style id=\"").raw(id).raw("\"><LineStyle><color>").raw(kmlColour(colour));
    out.raw("</color><width>").integer(width).raw("</width></LineStyle></Style>\n");
}

void segmentPlacemark(XmlOutput& out, const LogTrack& picture, const ExportSegment& segment) {
    out.raw("<Placemark><name>").text(segmentName(segment)).raw("</name><description>");
    out.text(segmentBalloon(segment)).raw("</description><styleUrl>#");
    out.raw(styleIdOf(segment.pass));
    out.raw("</styleUrl><LineString><altitudeMode>absolute</altitudeMode><coordinates>\n");
    for (std::uint32_t i = segment.firstStep; i <= segment.lastStep; ++i) {
        coordinate(out, picture.steps[i]);
        out.raw("\n");
    }
    out.raw("</coordinates></LineString></Placemark>\n");
}

void place(XmlOutput& out, std::string_view name, std::string_view description,
           const TrackPoint& point, std::optional<float> altitude) {
    out.raw("<Placemark><name>").text(name).raw("</name>");
    if (!description.empty()) {
        out.raw("<description>").text(description).raw("</description>");
    }
    out.raw("<styleUrl>#punkt</styleUrl><Point>");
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
    if (!source.flight.hasDate()) {
        out.raw("<LineString><altitudeMode>absolute</altitudeMode><coordinates>\n");
        for (const TrackStep& step : picture.steps) {
            if (step.isFix()) {
                coordinate(out, step);
                out.raw("\n");
            }
        }
        out.raw("</coordinates></LineString></Placemark>\n");
        return;
    }
    out.raw("<gx:Track><altitudeMode>absolute</altitudeMode>\n");
    FixTimeText time(source.flight.year, source.flight.month, source.flight.day);
    for (const TrackStep& step : picture.steps) {
        if (step.isFix()) {
            out.raw("<when>");
            time.write(out, step.seconds);
            out.raw("</when>\n");
        }
    }
    for (const TrackStep& step : picture.steps) {
        if (step.isFix()) {
            out.raw("<gx:coord>").number(step.point.longitude).raw(" ");
            out.number(step.point.latitude).raw(" ").number(static_cast<double>(step.altitude));
            out.raw("</gx:coord>\n");
        }
    }
    out.raw("</gx:Track></Placemark>\n");
}

void places(XmlOutput& out, const MapSource& source) {
    const LogTrack& picture = source.picture;
    const ExportFlight& flight = source.flight;
    out.raw("<Folder><name>").raw(taskFolderName).raw("</name>\n");
    if (flight.takeoffStep) {
        const TrackStep& step = picture.steps[*flight.takeoffStep];
        place(out, takeoffName, {}, step.point, step.altitude);
    }
    if (flight.landingStep) {
        const TrackStep& step = picture.steps[*flight.landingStep];
        place(out, landingName, {}, step.point, step.altitude);
    }
    if (flight.strongestClimb) {
        const ExportSegment& segment = flight.segments[*flight.strongestClimb];
        const TrackStep& step = picture.steps[segment.firstStep];
        place(out, strongestClimbName, segmentName(segment), step.point, step.altitude);
    }
    for (const TaskMark& mark : picture.taskMarks) {
        place(out, mark.name, {}, mark.point, std::nullopt);
    }
    out.raw("</Folder>\n");
}

} // namespace

void writeKml(const MapSource& source, ByteSink& sink) {
    const LogTrack& picture = source.picture;
    XmlOutput out(sink);
    out.raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<kml xmlns=\"http://www.opengis.net/kml/2.2\" "
            "xmlns:gx=\"http://www.google.com/kml/ext/2.2\">\n<Document>\n<name>");
    out.text(source.name).raw("</name>\n<open>1</open>\n<description>");
    out.text(documentDescription(picture.dZ, picture.altitude));
    if (picture.fixCount == 0) {
        out.raw("; ").text(noFixesText());
    }
    out.raw("</description>\n");
    lineStyle(out, styleIdOf(PassMode::Climb), climbColour, 3);
    lineStyle(out, styleIdOf(PassMode::Glide), glideColour, 3);
    lineStyle(out, "flugweg", textColour, 1);
    out.raw("<Style id=\"punkt\"><IconStyle><scale>0.8</scale></IconStyle></Style>\n");
    for (const PassMode pass : {PassMode::Climb, PassMode::Glide}) {
        out.raw("<Folder><name>");
        out.raw(pass == PassMode::Climb ? climbFolderName : glideFolderName).raw("</name>\n");
        for (const ExportSegment& segment : source.flight.segments) {
            if (segment.pass == pass) {
                segmentPlacemark(out, picture, segment);
            }
        }
        out.raw("</Folder>\n");
    }
    flightTrack(out, source);
    places(out, source);
    out.raw("</Document>\n</kml>\n");
    out.flush();
}

} // namespace flugweg
