// Throughput of the conversion core on a generated 2-million-fix log, in memory; the runs named
// "WithoutPressureAltitude" take the same flight as a phone app logs it, read with its GNSS
// altitude after the pressure reading has run alongside to the end.

#include "conversion/log_conversion.h"
#include "conversion/segmentation.h"
#include "generated_log.h"

#include <benchmark/benchmark.h>

namespace {

using namespace flugweg;

constexpr std::size_t benchFixes = 2'000'000;

const std::string& logText(bool pressureAltitude = true) {
    static const std::string withPressure = bench::generatedLog(benchFixes);
    static const std::string withoutPressure = bench::generatedLog(benchFixes, false);
    return pressureAltitude ? withPressure : withoutPressure;
}

// Counts the bytes and drops them, so that only the conversion is measured.
class CountingSink final : public ByteSink {
public:
    void write(std::span<const std::uint8_t> bytes) override { written += bytes.size(); }
    bool failed() const noexcept override { return false; }
    std::string failure() const override { return {}; }
    std::size_t written = 0;
};

void BM_WholeConversion(benchmark::State& state, bool pressureAltitude) {
    const std::string& text = logText(pressureAltitude);
    OverlayTemplate tmpl;
    for (auto _ : state) {
        const LineBuffer lines{std::string(text)};
        CountingSink sink;
        convertLog(lines, 0.0f, tmpl, sink);
        benchmark::DoNotOptimize(sink.written);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK_CAPTURE(BM_WholeConversion, WithPressureAltitude, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeConversion, WithoutPressureAltitude, false)
    ->Unit(benchmark::kMillisecond);

void BM_LineSplitting(benchmark::State& state) {
    const std::string& text = logText();
    for (auto _ : state) {
        const LineBuffer lines{std::string(text)};
        benchmark::DoNotOptimize(lines.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LineSplitting)->Unit(benchmark::kMillisecond);

// The converter as flugweg-convert runs it: the text in pieces of a reused buffer, lines cut and
// converted as they come, the output kept in the conversion's reused room.
void BM_ConversionInPieces(benchmark::State& state, bool pressureAltitude) {
    const std::string& text = logText(pressureAltitude);
    OverlayTemplate tmpl;
    OverlayConversion conversion;
    constexpr std::size_t piece = 256 * 1024;
    for (auto _ : state) {
        conversion.start(0.0f, tmpl);
        for (std::size_t at = 0; at < text.size(); at += piece) {
            conversion.text(std::string_view(text).substr(at, piece));
        }
        conversion.finish(tmpl);
        CountingSink sink;
        conversion.writeTo(sink);
        benchmark::DoNotOptimize(sink.written);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK_CAPTURE(BM_ConversionInPieces, WithPressureAltitude, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConversionInPieces, WithoutPressureAltitude, false)
    ->Unit(benchmark::kMillisecond);

// The records as the picture takes them, without writing.
void BM_SegmentLog(benchmark::State& state, bool pressureAltitude) {
    const LineBuffer lines{std::string(logText(pressureAltitude))};
    OverlayTemplate tmpl;
    for (auto _ : state) {
        const auto runs = segmentLog(lines, 0.0f, tmpl);
        benchmark::DoNotOptimize(runs.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * lines.text().size()));
}
BENCHMARK_CAPTURE(BM_SegmentLog, WithPressureAltitude, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SegmentLog, WithoutPressureAltitude, false)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
