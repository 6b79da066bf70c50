// KML and GPX of the generated 2-million-fix log against its overlay, in memory: the overlay as
// the converter writes it, each map format alone, and both from one picture of the log, as
// flugweg-convert --format kml,gpx writes them. The maps are to take at most twice the overlay's
// time.

#include "conversion/log_conversion.h"
#include "export/map_export.h"
#include "generated_log.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace flugweg;

constexpr std::size_t benchFixes = 2'000'000;

const std::string& logText() {
    static const std::string text = bench::generatedLog(benchFixes);
    return text;
}

// Counts the bytes and drops them, so that only the making of the bytes is measured.
class CountingSink final : public ByteSink {
public:
    void write(std::span<const std::uint8_t> bytes) override { written += bytes.size(); }
    bool failed() const noexcept override { return false; }
    std::string failure() const override { return {}; }
    std::size_t written = 0;
};

void BM_Overlay(benchmark::State& state) {
    const std::string& text = logText();
    OverlayTemplate tmpl;
    for (auto _ : state) {
        const LineBuffer lines{std::string(text)};
        CountingSink sink;
        convertLog(lines, 2.0f, tmpl, sink);
        state.counters["MB_out"] = static_cast<double>(sink.written) / 1e6;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Overlay)->Unit(benchmark::kMillisecond);

void BM_Maps(benchmark::State& state, std::vector<MapFormat> formats) {
    const std::string& text = logText();
    for (auto _ : state) {
        const LineBuffer lines{std::string(text)};
        const MapExport map = prepareMapExport(lines, 2.0f, AltitudeChoice::Auto);
        std::size_t written = 0;
        for (const MapFormat format : formats) {
            CountingSink sink;
            writeMap(format, map, "long.igc", sink);
            written += sink.written;
        }
        state.counters["MB_out"] = static_cast<double>(written) / 1e6;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK_CAPTURE(BM_Maps, Kml, std::vector{MapFormat::Kml})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Maps, Gpx, std::vector{MapFormat::Gpx})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Maps, KmlAndGpx, std::vector{MapFormat::Kml, MapFormat::Gpx})
    ->Unit(benchmark::kMillisecond);

// The parts of the maps' time: the picture and flight, then the writing alone.
void BM_MapPicture(benchmark::State& state) {
    const LineBuffer lines{std::string(logText())};
    for (auto _ : state) {
        const MapExport map = prepareMapExport(lines, 2.0f, AltitudeChoice::Auto);
        benchmark::DoNotOptimize(map.flight.segments.size());
    }
}
BENCHMARK(BM_MapPicture)->Unit(benchmark::kMillisecond);

void BM_MapWriting(benchmark::State& state, MapFormat format) {
    const LineBuffer lines{std::string(logText())};
    const MapExport map = prepareMapExport(lines, 2.0f, AltitudeChoice::Auto);
    for (auto _ : state) {
        CountingSink sink;
        writeMap(format, map, "long.igc", sink);
        benchmark::DoNotOptimize(sink.written);
    }
}
BENCHMARK_CAPTURE(BM_MapWriting, Kml, MapFormat::Kml)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapWriting, Gpx, MapFormat::Gpx)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
