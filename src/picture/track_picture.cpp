#include "picture/track_picture.h"

#include "picture/dz_rate.h"

#include <algorithm>

namespace flugweg {
namespace {

constexpr std::int32_t secondsPerDay = 86400;
// A fix time this much earlier than the one before it is taken as the next day: a log of several
// days may pause overnight, so its next morning lies only hours before the evening's last fix.
// Smaller steps back are a recorder's hiccup and keep the time where it was.
constexpr std::int32_t dayChangeDrop = 3600;

// Fix times as a running clock: days are added at midnight, so the clock never goes back.
class FixClock {
public:
    std::int32_t next(std::string_view line) {
        const std::int32_t time = fixTimeOfDay(line);
        if (time < 0) {
            return elapsed_;
        }
        if (!started_) {
            started_ = true;
            elapsed_ = time;
        } else {
            if (time < last_ - dayChangeDrop) {
                day_ += secondsPerDay;
            }
            elapsed_ = std::max(elapsed_, day_ + time);
        }
        last_ = time;
        return elapsed_;
    }

private:
    bool started_ = false;
    std::int32_t last_ = 0;
    std::int32_t day_ = 0;
    std::int32_t elapsed_ = 0;
};

} // namespace

std::vector<TrackPoint> TrackPicture::points(const PictureSegment& segment) const {
    std::vector<TrackPoint> result;
    result.reserve(segment.steps.size());
    for (const std::uint32_t index : segment.steps) {
        result.push_back(steps[index].point);
    }
    return result;
}

std::size_t TrackPicture::count(PassMode pass) const {
    return static_cast<std::size_t>(
        std::count_if(segments.begin(), segments.end(),
                      [pass](const PictureSegment& s) { return s.pass == pass; }));
}

namespace {

// Takes each fix's altitude, time and task mark while the core reads the log.
class PictureStepReader final : public FixObserver {
public:
    explicit PictureStepReader(TrackPicture& picture) : picture_(picture) {}

    void fix(std::string_view line, const TrackFix& fix) override {
        PictureStep drawn;
        drawn.point = {static_cast<double>(fix.longitude), static_cast<double>(fix.latitude)};
        if (fix.kind == TrackLineKind::Fix) {
            drawn.altitude = static_cast<float>(fix.altitude);
            drawn.seconds = clock_.next(line);
            ++picture_.fixCount;
        } else {
            picture_.taskMarks.push_back({drawn.point, std::string(taskPointName(line))});
        }
        picture_.steps.push_back(drawn);
    }

private:
    TrackPicture& picture_;
    FixClock clock_;
};

} // namespace

TrackPicture makeTrackPicture(const LineBuffer& lines, float dZ, OverlayTemplate tmpl) {
    TrackPicture picture;
    picture.dZ = dZ;
    picture.steps.reserve(lines.size());
    PictureStepReader reader(picture);
    const std::vector<RecordRun> runs = segmentLog(lines, dZ, tmpl, &reader);
    std::vector<std::int32_t> fixSeconds;
    fixSeconds.reserve(picture.fixCount);
    for (const PictureStep& step : picture.steps) {
        if (step.seconds >= 0) {
            fixSeconds.push_back(step.seconds);
        }
    }
    picture.fixInterval = typicalFixInterval(fixSeconds);
    picture.segments.reserve(runs.size());
    for (const RecordRun& run : runs) {
        PictureSegment segment{run.pass, run.kindByte, run.sequenceByte, {}};
        segment.steps.resize(run.count);
        for (std::uint32_t i = 0; i < run.count; ++i) {
            segment.steps[i] = run.firstFix + i;
        }
        picture.segments.push_back(std::move(segment));
    }
    return picture;
}

} // namespace flugweg
