// Painting the track window's view of a generated 2-million-fix log, headless: what every
// expose or repaint costs, and a repaint after a resize, which fits the picture again.

#include "generated_log.h"
#include "picture/prepared_picture.h"
#include "picture/window_picture.h"
#include "window/track/pass_strokes.h"
#include "window/track/track_view.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using namespace flugweg;

constexpr std::size_t benchFixes = 2'000'000;

// The static is built on the first call and kept until the program ends, so both benchmarks draw
// the same picture.
std::shared_ptr<const PreparedPicture> picture() {
    static const auto prepared = std::make_shared<const PreparedPicture>(
        windowPicture(LineBuffer(bench::generatedLog(benchFixes)), 0.0f));
    return prepared;
}

void BM_Paint(benchmark::State& state) {
    TrackView view;
    view.setPicture(picture());
    view.resize(800, 640);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&image); // fits the picture once
    for (auto _ : state) {
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    // Counted after the loop, outside the timed paints; shapes that are not polylines, or not
    // marked dense, add to neither counter.
    double polylines = 0;
    double runs = 0;
    for (const Shape& shape : view.drawing().shapes) {
        if (const auto* lines = std::get_if<PolylineShape>(&shape); lines && lines->dense) {
            const PassStrokes strokes = PassStrokes::of(*lines);
            polylines += static_cast<double>(strokes.lines.size());
            runs += static_cast<double>(strokes.columnRuns.size());
        }
    }
    state.counters["polylines"] = polylines;
    state.counters["column_runs"] = runs;
}
BENCHMARK(BM_Paint)->Unit(benchmark::kMillisecond);

void BM_ResizeAndPaint(benchmark::State& state) {
    TrackView view;
    view.setPicture(picture());
    // Large enough for both sizes used below, so no image is allocated while the clock runs.
    QImage image(QSize(802, 641), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        // Even steps give 800 x 640, odd ones 801 x 641: Qt ignores a resize to the size a widget
        // already has, so a constant size would leave nothing to fit again.
        view.resize(800 + step % 2, 640 + step % 2);
        ++step;
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ResizeAndPaint)->Unit(benchmark::kMillisecond);

} // namespace

// Widgets need a living QApplication, which BENCHMARK_MAIN would not create.
int main(int argc, char** argv) {
    // Qt chooses its platform plugin while QApplication is constructed, so this must come first;
    // it overrides a value set by the caller.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    picture(); // made before any clock runs
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
