/*
 * Writes a log as one GPX document: metadata, the task as a route, then the flights as tracks with
 * a track segment for each climb or glide that holds a fix. Segments are taken in the order flown,
 * and the step each begins at decides which flight's track it goes to. All text passes through one
 * XmlOutput, and a single optional time writer serves every segment.
 */
#include "export/fix_time.h"
#include "export/map_texts.h"
#include "export/map_writers.h"
#include "export/xml_output.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace flugweg {
namespace {

// The segments in the order flown: by their first step (the overlay lists climbs first).
std::vector<std::size_t> flownOrder(const std::vector<ExportSegment>& segments) {
    // Sorts indices, so the flight's own list keeps its order. The stable sort leaves segments
    // with the same first step as the overlay has them, a climb before a glide.
    std::vector<std::size_t> order(segments.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&segments](std::size_t a, std::size_t b) {
        return segments[a].firstStep < segments[b].firstStep;
    });
    return order;
}

bool holdsFix(const LogTrack& picture, const ExportSegment& segment) {
    // lastStep is inclusive. Segments made of task points alone are found here, as they would give
    // a track segment without points.
    for (std::uint32_t i = segment.firstStep; i <= segment.lastStep; ++i) {
        if (picture.steps[i].isFix()) {
            return true;
        }
    }
    return false;
}

void trackSegment(XmlOutput& out, const MapSource& source, const ExportSegment& segment,
                  std::optional<FixTimeText>& time) {
    const LogTrack& picture = source.picture;
    out.raw("<trkseg>\n");
    for (std::uint32_t i = segment.firstStep; i <= segment.lastStep; ++i) {
        const TrackStep& step = picture.steps[i];
        if (!step.isFix()) {
            continue; // a task point: the route's
        }
        out.raw("<trkpt lat=\"").number(step.point.latitude).raw("\" lon=\"");
        out.number(step.point.longitude).raw("\"><ele>");
        // GPX fixes the order of a point's children: the elevation must come before the time.
        out.number(static_cast<double>(source.heights.at(picture, i))).raw("</ele>");
        if (time) {
            out.raw("<time>");
            time->write(out, step.seconds);
            out.raw("</time>");
        }
        out.raw("</trkpt>\n");
    }
    out.raw("<extensions><flugweg:name>").text(segmentName(segment), nameLimit);
    out.raw("</flugweg:name></extensions></trkseg>\n");
}

void trackStart(XmlOutput& out, const MapSource& source, std::size_t number, std::size_t flights) {
    out.raw("<trk><name>").text(documentName(source.flight, source.name), nameLimit);
    if (flights > 1) {
        out.raw(" – Flug ").integer(static_cast<std::int64_t>(number));
    }
    out.raw("</name>\n");
}

} // namespace

void writeGpx(const MapSource& source, ByteSink& sink) {
    const LogTrack& picture = source.picture;
    const ExportFlight& flight = source.flight;
    XmlOutput out(sink);
    std::optional<FixTimeText> time;
    // Without a date the seconds cannot be placed on a day, so time stays empty and the points are
    // written without a time element.
    if (flight.hasDate()) {
        time.emplace(flight.year, flight.month, flight.day);
    }
    out.raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<gpx version=\"1.1\" creator=\"Flugweg\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:flugweg=\"urn:flugweg:gpx:1\" "
            "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
            "http://www.topografix.com/GPX/1/1/gpx.xsd\">\n<metadata><name>");
    out.text(documentName(flight, source.name), nameLimit).raw("</name><desc>");
    out.text(source.name, nameLimit).raw(": ");
    out.text(documentDescription(picture.dZ, picture.altitude, source.heights.source));
    if (picture.fixCount == 0) {
        out.raw("; ").text(noFixesText());
    }
    out.raw("</desc></metadata>\n");
    // GPX wants routes before tracks, so the task comes first; without task marks no empty route
    // is written.
    if (!picture.taskMarks.empty()) {
        out.raw("<rte><name>").raw(taskFolderName).raw("</name>\n");
        for (const TaskMark& mark : picture.taskMarks) {
            out.raw("<rtept lat=\"").number(mark.point.latitude).raw("\" lon=\"");
            out.number(mark.point.longitude).raw("\"><name>").text(mark.name, nameLimit);
            out.raw("</name></rtept>\n");
        }
        out.raw("</rte>\n");
    }
    // A track per flight; the ground before the first takeoff belongs to the first flight, the
    // ground between two flights to the one before it.
    const std::size_t flights = flight.laterTakeoffs.size() + 1;
    std::size_t number = 0;
    bool open = false;
    for (const std::size_t index : flownOrder(flight.segments)) {
        const ExportSegment& segment = flight.segments[index];
        if (!holdsFix(picture, segment)) {
            continue;
        }
        std::size_t belongs = 1;
        // Counts the later takeoffs at or before the segment's first step, which needs
        // laterTakeoffs in ascending order. With takeoffs at 500 and 900, a segment from step 400
        // belongs to flight 1, from 500 to flight 2 and from 950 to flight 3. A segment is never
        // split: one that begins before a takeoff stays whole in the earlier flight.
        while (belongs < flights && flight.laterTakeoffs[belongs - 1] <= segment.firstStep) {
            ++belongs;
        }
        // First steps only rise in this order, so belongs never falls and a flight's track is
        // opened at most once. A flight without a segment to write gets no track, and the numbers
        // then skip it.
        if (!open || belongs != number) {
            if (open) {
                out.raw("</trk>\n");
            }
            number = belongs;
            trackStart(out, source, number, flights);
            open = true;
        }
        trackSegment(out, source, segment, time);
    }
    // No track is open when no segment held a fix; the document then ends after the metadata and
    // any route.
    if (open) {
        out.raw("</trk>\n");
    }
    out.raw("</gpx>\n");
    // Comes after the closing tag, so that nothing written through out is left behind in it.
    out.flush();
}

} // namespace flugweg
