#include "export/fix_time.h"
#include "export/map_texts.h"
#include "export/map_writers.h"
#include "export/xml_output.h"

#include <optional>

namespace flugweg {

void writeGpx(const MapSource& source, ByteSink& sink) {
    const LogTrack& picture = source.picture;
    const ExportFlight& flight = source.flight;
    XmlOutput out(sink);
    std::optional<FixTimeText> time;
    if (flight.hasDate()) {
        time.emplace(flight.year, flight.month, flight.day);
    }
    out.raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<gpx version=\"1.1\" creator=\"Flugweg\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:flugweg=\"urn:flugweg:gpx:1\" "
            "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
            "http://www.topografix.com/GPX/1/1/gpx.xsd\">\n<metadata><name>");
    out.text(source.name).raw("</name><desc>");
    out.text(documentDescription(picture.dZ, picture.altitude));
    if (picture.fixCount == 0) {
        out.raw("; ").text(noFixesText());
    }
    out.raw("</desc></metadata>\n");
    for (const TaskMark& mark : picture.taskMarks) {
        out.raw("<wpt lat=\"").number(mark.point.latitude).raw("\" lon=\"");
        out.number(mark.point.longitude).raw("\"><name>").text(mark.name).raw("</name></wpt>\n");
    }
    out.raw("<trk><name>").text(source.name).raw("</name>\n");
    for (const ExportSegment& segment : flight.segments) {
        out.raw("<trkseg>\n");
        for (std::uint32_t i = segment.firstStep; i <= segment.lastStep; ++i) {
            const TrackStep& step = picture.steps[i];
            out.raw("<trkpt lat=\"").number(step.point.latitude).raw("\" lon=\"");
            out.number(step.point.longitude).raw("\">");
            if (step.isFix()) {
                out.raw("<ele>").number(static_cast<double>(step.altitude)).raw("</ele>");
                if (time) {
                    out.raw("<time>");
                    time->write(out, step.seconds);
                    out.raw("</time>");
                }
            }
            out.raw("</trkpt>\n");
        }
        out.raw("<extensions><flugweg:name>").text(segmentName(segment));
        out.raw("</flugweg:name></extensions></trkseg>\n");
    }
    out.raw("</trk>\n</gpx>\n");
    out.flush();
}

} // namespace flugweg
