#include "export/map_export.h"

#include "export/map_writers.h"

namespace flugweg {
namespace {

// Notes where each line that yields a position in the reading asked for begins.
class FixLineStarts final : public FixObserver {
public:
    void fix(std::string_view line, const TrackFix&, AltitudeSource, bool) override {
        starts.push_back(line.data());
    }
    void chosen(AltitudeSource) override {}

    std::vector<const char*> starts;
};

// The log's text without the lines that yield a position outside `keep`: read with the same
// altitude, its fixes are the range's, each measured as the ranged conversion measures it.
std::string rangeText(const LineBuffer& lines, AltitudeSource read, FixRange keep) {
    FixLineStarts fixes;
    OverlayTemplate scratch;
    segmentLog(lines, 0, scratch, &fixes,
               read == AltitudeSource::Gnss ? AltitudeChoice::Gnss : AltitudeChoice::Pressure);
    std::string text;
    text.reserve(lines.text().size());
    std::size_t fix = 0;
    for (const std::string_view line : lines) {
        if (fix < fixes.starts.size() && fixes.starts[fix] == line.data()) {
            const bool kept = fix >= keep.first && fix <= keep.last;
            ++fix;
            if (!kept) {
                continue;
            }
        }
        text.append(line).append("\r\n");
    }
    return text;
}

} // namespace

MapExport prepareMapExport(const LineBuffer& lines, float dZ, AltitudeChoice altitude) {
    return prepareMapExport(readLogTrack(lines, dZ, {}, altitude), lines);
}

MapExport prepareMapExport(const LineBuffer& lines, float dZ, AltitudeSource read, FixRange keep) {
    const AltitudeChoice choice =
        read == AltitudeSource::Gnss ? AltitudeChoice::Gnss : AltitudeChoice::Pressure;
    std::vector<TaskMark> taskMarks = readLogTrack(lines, dZ, {}, choice).taskMarks;
    const LineBuffer flightLines(rangeText(lines, read, keep));
    LogTrack picture = readLogTrack(flightLines, dZ, {}, choice);
    picture.taskMarks = std::move(taskMarks);
    return prepareMapExport(std::move(picture), flightLines);
}

MapExport prepareMapExport(LogTrack picture, const LineBuffer& lines) {
    MapExport map{std::move(picture), {}};
    map.flight = exportFlight(map.picture, lines);
    return map;
}

void writeMap(MapFormat format, const MapExport& map, std::string_view name, ByteSink& out) {
    const MapSource source{map.picture, map.flight, name};
    format == MapFormat::Kml ? writeKml(source, out) : writeGpx(source, out);
}

} // namespace flugweg
