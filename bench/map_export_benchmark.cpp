// KML and GPX of the generated 2-million-fix log against its overlay, side by side in one run:
// the overlay as flugweg-convert writes it (the log read in pieces), each map format alone, and
// both from one picture of the log, as flugweg-convert --format kml,gpx writes them. Each reports
// its peak heap ("peak_MB": the most bytes allocated at once above what was held before, the log's
// text in memory included where the format reads it whole). The maps are to take at most eight
// times the overlay's time and less than twice its peak.

#include "conversion/log_conversion.h"
#include "export/map_export.h"
#include "generated_log.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <vector>

namespace {

// The heap in use and its peak, counted by the replaced operator new and delete below.
std::atomic<std::size_t> heapInUse{0};
std::atomic<std::size_t> heapPeak{0};

void* allocate(std::size_t size) {
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    const std::size_t now = heapInUse += malloc_usable_size(memory);
    std::size_t peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return memory;
}

void release(void* memory) noexcept {
    if (memory != nullptr) {
        heapInUse -= malloc_usable_size(memory);
        std::free(memory);
    }
}

// Measures the peak above what is held when it starts.
class HeapPeak {
public:
    HeapPeak() : base_(heapInUse.load()) { heapPeak = base_; }
    double megabytes() const { return static_cast<double>(heapPeak.load() - base_) / 1e6; }

private:
    std::size_t base_;
};

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t) {
    return allocate(size); // malloc's alignment serves every type the program allocates
}
void* operator new[](std::size_t size, std::align_val_t) {
    return allocate(size);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    release(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    release(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    release(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    release(memory);
}
void operator delete(void* memory) noexcept {
    release(memory);
}
void operator delete[](void* memory) noexcept {
    release(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    release(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    release(memory);
}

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

// As flugweg-convert converts a log to an overlay alone: read in pieces of 64 KiB.
void BM_Overlay(benchmark::State& state) {
    const std::string& text = logText();
    OverlayTemplate tmpl;
    for (auto _ : state) {
        const HeapPeak peak;
        {
            OverlayConversion conversion;
            conversion.start(2.0f, tmpl);
            for (std::size_t at = 0; at < text.size(); at += 65536) {
                conversion.text(std::string_view(text).substr(at, 65536));
            }
            OverlayTemplate scratch = tmpl;
            conversion.finish(scratch);
            CountingSink sink;
            conversion.writeTo(sink);
            state.counters["MB_out"] = static_cast<double>(sink.written) / 1e6;
        }
        state.counters["peak_MB"] = peak.megabytes();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Overlay)->Unit(benchmark::kMillisecond);

void BM_Maps(benchmark::State& state, std::vector<MapFormat> formats) {
    const std::string& text = logText();
    for (auto _ : state) {
        const HeapPeak peak;
        {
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
        state.counters["peak_MB"] = peak.megabytes();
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
