#include "log_conversion.h"

#include "extended_precision.h"
#include "overlay_writer.h"

#include <functional>

namespace flugweg {
namespace {

constexpr std::uint8_t passStartSequenceByte = 2;

class WritingSink final : public SegmentSink {
public:
    explicit WritingSink(OverlayWriter& out) : out_(out) {}
    void segment(OverlayTemplate& tmpl, std::span<const TrackPoint> points) override {
        writeSegment(out_, tmpl, points);
    }

private:
    OverlayWriter& out_;
};

class CollectingSink final : public SegmentSink {
public:
    PassMode pass = PassMode::Climb;
    std::vector<TrackSegment> segments;

    void segment(OverlayTemplate& tmpl, std::span<const TrackPoint> points) override {
        tmpl.setPointCount(static_cast<std::uint16_t>(points.size()));
        segments.push_back(
            {pass, tmpl.kindByte(), tmpl.sequenceByte(), {points.begin(), points.end()}});
    }
};

void runBothPasses(std::span<const TrackStep> steps, OverlayTemplate& tmpl, SegmentSink& sink,
                   const std::function<void(PassMode)>& starting) {
    PointList points;
    for (const PassMode mode : {PassMode::Climb, PassMode::Glide}) {
        if (starting) {
            starting(mode);
        }
        tmpl.setSequenceByte(passStartSequenceByte);
        convertPass(mode, steps, tmpl, sink, points);
    }
}

} // namespace

void convertSteps(std::span<const TrackStep> steps, OverlayTemplate& tmpl, ByteSink& out) {
    OverlayWriter writer(out);
    writeHeader(writer, tmpl);
    WritingSink sink(writer);
    runBothPasses(steps, tmpl, sink, {});
    writer.flush();
}

void convertLog(const LineBuffer& lines, float dZ, OverlayTemplate& tmpl, ByteSink& out,
                std::pmr::memory_resource* memory) {
    const ExtendedPrecision precision;
    const TrackSteps steps = readTrackSteps(lines, dZ, memory);
    convertSteps(steps, tmpl, out);
}

std::vector<TrackSegment> segmentSteps(std::span<const TrackStep> steps, OverlayTemplate& tmpl) {
    CollectingSink sink;
    runBothPasses(steps, tmpl, sink, [&sink](PassMode mode) { sink.pass = mode; });
    return std::move(sink.segments);
}

} // namespace flugweg
