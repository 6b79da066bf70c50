// Preparing the picture of a generated 2-million-fix log: what the window does once per log or
// dZ, and once per size of the view.

#include "flight/flight_statistics.h"
#include "flight/log_track.h"
#include "generated_log.h"
#include "picture/picture_layout.h"
#include "picture/prepared_picture.h"
#include "picture/svg_writer.h"
#include "picture/window_picture.h"

#include <benchmark/benchmark.h>

namespace {

using namespace flugweg;

constexpr std::size_t benchFixes = 2'000'000;

const LineBuffer& logLines() {
    static const LineBuffer lines{bench::generatedLog(benchFixes)};
    return lines;
}

const PreparedPicture& prepared() {
    static const PreparedPicture picture = preparePicture(readLogTrack(logLines(), 0.0f));
    return picture;
}

// The records with their altitudes and times, for one dZ.
void BM_LogTrack(benchmark::State& state) {
    const float dZ = static_cast<float>(state.range(0));
    logLines(); // generated before the clock runs
    for (auto _ : state) {
        const LogTrack picture = readLogTrack(logLines(), dZ);
        benchmark::DoNotOptimize(picture.segments.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * benchFixes));
}
BENCHMARK(BM_LogTrack)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

// Everything a change of log or dZ costs before the view can draw.
void BM_PreparedPicture(benchmark::State& state) {
    const float dZ = static_cast<float>(state.range(0));
    logLines();
    std::size_t points = 0;
    for (auto _ : state) {
        const PreparedPicture picture = preparePicture(readLogTrack(logLines(), dZ));
        points = 0;
        for (const DrawnLine& line : picture.mapLines) {
            points += line.points.size();
        }
        benchmark::DoNotOptimize(points);
    }
    state.counters["map_points"] = static_cast<double>(points);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * benchFixes));
}
BENCHMARK(BM_PreparedPicture)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

// The flight's figures of a picture already made: takeoff and landing, every segment's figures,
// the distances (on the window's worker, after the picture).
void BM_FlightStatistics(benchmark::State& state) {
    const float dZ = static_cast<float>(state.range(0));
    const LogTrack picture = readLogTrack(logLines(), dZ);
    const LogHeader header = readLogHeader(logLines());
    std::size_t segments = 0;
    for (auto _ : state) {
        const FlightStatistics stats = flightStatistics(picture, header);
        segments = stats.climbSegments + stats.glideSegments;
        benchmark::DoNotOptimize(stats.trackMetres);
    }
    state.counters["segments"] = static_cast<double>(segments);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * benchFixes));
}
BENCHMARK(BM_FlightStatistics)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

// What a track window's worker does for a change of log or dZ: the prepared picture with its
// flight and the German figures.
void BM_WindowPicture(benchmark::State& state) {
    const float dZ = static_cast<float>(state.range(0));
    logLines();
    for (auto _ : state) {
        const PreparedPicture picture = windowPicture(logLines(), dZ);
        benchmark::DoNotOptimize(picture.figures.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * benchFixes));
}
BENCHMARK(BM_WindowPicture)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

// What a resize of the view costs.
void BM_Layout(benchmark::State& state) {
    const PreparedPicture& picture = prepared(); // made before the clock runs
    std::size_t points = 0;
    for (auto _ : state) {
        const PictureLayout layout = layOutPicture(picture, static_cast<double>(state.range(0)),
                                                   static_cast<double>(state.range(0)) * 0.75);
        points = 0;
        for (const DrawnLine& line : layout.mapLines) {
            points += line.points.size();
        }
        for (const DrawnLine& line : layout.barogramLines) {
            points += line.points.size();
        }
        benchmark::DoNotOptimize(points);
    }
    state.counters["drawn_points"] = static_cast<double>(points);
    state.counters["segments"] = static_cast<double>(picture.mapLines.size());
}
BENCHMARK(BM_Layout)->Arg(800)->Arg(1920)->Unit(benchmark::kMillisecond);

void BM_Svg(benchmark::State& state) {
    const PreparedPicture& picture = prepared();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string svg = pictureSvg(picture, {.title = "generated.igc"});
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["svg_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Svg)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
