#include "export/map_export.h"

#include "export/map_writers.h"

#include <optional>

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

// The GNSS altitude of each step of a pressure reading, read from its line: where a fix's GNSS
// text does not read, or the fix is only two-dimensional ("V"), the one before it stands, and the
// fixes before the first that reads take that one's.
class GnssHeights final : public FixObserver {
public:
    explicit GnssHeights(std::size_t steps) { heights.reserve(steps); }

    void fix(std::string_view line, const TrackFix& fix, AltitudeSource, bool) override {
        if (fix.kind != TrackLineKind::Fix) {
            heights.push_back(0); // a task point: no height of its own
            return;
        }
        const std::optional<int> read =
            line.size() >= 35 && line[24] == 'A' ? readAltitude(line.substr(30, 5)) : std::nullopt;
        if (read) {
            nonZero = nonZero || *read != 0;
            if (!firstRead) {
                firstRead = heights.size();
            }
            last_ = static_cast<float>(*read);
        }
        if (!read && !firstRead) {
            fixes_.push_back(static_cast<std::uint32_t>(heights.size()));
        }
        heights.push_back(last_);
    }
    void chosen(AltitudeSource) override {}

    void fillStart() {
        if (!firstRead) {
            return;
        }
        for (const std::uint32_t fix : fixes_) {
            heights[fix] = heights[*firstRead];
        }
    }

    std::vector<float> heights;
    std::optional<std::size_t> firstRead;
    bool nonZero = false;

private:
    // Five characters: digits, with a leading minus sign where negative.
    static std::optional<int> readAltitude(std::string_view text) {
        int sign = 1;
        std::size_t at = 0;
        if (text[0] == '-') {
            sign = -1;
            at = 1;
        }
        int value = 0;
        for (; at < text.size(); ++at) {
            if (text[at] < '0' || text[at] > '9') {
                return std::nullopt;
            }
            value = value * 10 + (text[at] - '0');
        }
        return sign * value;
    }

    float last_ = 0;
    std::vector<std::uint32_t> fixes_; // those before the first that reads
};

// The heights to draw a picture read with pressure altitude at: the GNSS altitude of its fixes,
// where the log has one that is not 0 throughout.
MapHeights mapHeights(const LogTrack& picture, const LineBuffer& lines) {
    MapHeights heights;
    heights.source = picture.altitude;
    if (picture.altitude == AltitudeSource::Gnss || picture.fixCount == 0) {
        return heights;
    }
    GnssHeights gnss(picture.steps.size());
    OverlayTemplate scratch;
    segmentLog(lines, picture.dZ, scratch, &gnss, AltitudeChoice::Pressure);
    if (!gnss.nonZero || gnss.heights.size() != picture.steps.size()) {
        return heights;
    }
    gnss.fillStart();
    heights.byStep = std::move(gnss.heights);
    heights.source = AltitudeSource::Gnss;
    return heights;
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
    MapExport map{std::move(picture), {}, {}};
    map.flight = exportFlight(map.picture, lines);
    map.heights = mapHeights(map.picture, lines);
    return map;
}

void writeMap(MapFormat format, const MapExport& map, std::string_view name, ByteSink& out,
              const MapOptions& options) {
    const MapSource source{map.picture, map.flight, map.heights, name, options};
    switch (format) {
    case MapFormat::Kml:
        writeKml(source, out);
        break;
    case MapFormat::Gpx:
        writeGpx(source, out);
        break;
    case MapFormat::Kmz:
        writeKmz(source, out);
        break;
    }
}

} // namespace flugweg
