#include "flight/log_track.h"

#include "flight/dz_rate.h"

#include <algorithm>
#include <limits>

namespace flugweg {
namespace {

constexpr std::int32_t secondsPerDay = 86400;
constexpr std::int32_t noon = secondsPerDay / 2;
// A fix time this much earlier than the one before it, where that one was in the afternoon, is
// the next day: a log of several days may pause overnight, so its next morning lies only hours
// before the evening's last fix. Any other step back is a fault of the recorder's clock.
constexpr std::int32_t dayChangeDrop = 6 * 3600;
// A step back up to this long is a hiccup of a few fixes: the clock waits until the fixes'
// times pass it again. A longer one goes on from where it stood, as the recorder's clock did.
constexpr std::int32_t hiccupSeconds = 3600;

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
            if (time < last_ - dayChangeDrop && last_ >= noon) {
                offset_ += secondsPerDay;
            } else if (time < last_) {
                ++stepsBack;
                secondsBack += last_ - time;
                if (last_ - time > hiccupSeconds) {
                    offset_ = elapsed_ - time; // the clock stands still over the step
                }
            }
            elapsed_ = std::max(elapsed_, offset_ + time);
        }
        last_ = time;
        return elapsed_;
    }

    std::size_t stepsBack = 0;
    std::int32_t secondsBack = 0;

private:
    bool started_ = false;
    std::int32_t last_ = 0;
    std::int32_t offset_ = 0;
    std::int32_t elapsed_ = 0;
};

} // namespace

std::vector<TrackPoint> LogTrack::points(const TrackRecord& segment) const {
    std::vector<TrackPoint> result;
    result.reserve(segment.steps.size());
    for (const std::uint32_t index : segment.steps) {
        result.push_back(steps[index].point);
    }
    return result;
}

std::size_t LogTrack::count(PassMode pass) const {
    return static_cast<std::size_t>(std::count_if(
        segments.begin(), segments.end(), [pass](const TrackRecord& s) { return s.pass == pass; }));
}

namespace {

// The steps of one reading of the log.
struct ReadSteps {
    std::vector<TrackStep> steps;
    std::vector<bool> climbs;
    std::vector<TaskMark> taskMarks;
    std::size_t fixCount = 0;
    FixClock clock;
};

// Takes each fix's altitude, time and task mark while the core reads the log, for each reading
// in play, and keeps those of the reading chosen.
class TrackStepReader final : public FixObserver {
public:
    explicit TrackStepReader(std::size_t lines) { readings_[0].steps.reserve(lines); }

    void fix(std::string_view line, const TrackFix& fix, AltitudeSource source,
             bool climbs) override {
        ReadSteps& read = readings_[index(source)];
        TrackStep drawn;
        drawn.point = {static_cast<double>(fix.longitude), static_cast<double>(fix.latitude)};
        if (fix.kind == TrackLineKind::Fix) {
            // An altitude text such as "4E329" reads beyond a float: kept at its largest, so
            // that every figure of the log stays a number.
            drawn.altitude = static_cast<float>(
                std::clamp<long double>(fix.altitude, -std::numeric_limits<float>::max(),
                                        std::numeric_limits<float>::max()));
            drawn.seconds = read.clock.next(line);
            ++read.fixCount;
        } else {
            read.taskMarks.push_back({drawn.point, std::string(taskPointName(line))});
        }
        read.steps.push_back(drawn);
        read.climbs.push_back(climbs);
    }

    void chosen(AltitudeSource source) override {
        chosen_ = source;
        readings_[1 - index(source)] = {}; // its room back at once
    }

    // The steps of the chosen reading, into the picture.
    void moveInto(LogTrack& picture) {
        ReadSteps& read = readings_[index(chosen_)];
        picture.altitude = chosen_;
        picture.steps = std::move(read.steps);
        picture.climbs = std::move(read.climbs);
        picture.taskMarks = std::move(read.taskMarks);
        picture.fixCount = read.fixCount;
        picture.clockStepsBack = read.clock.stepsBack;
        picture.clockSecondsBack = read.clock.secondsBack;
    }

private:
    static std::size_t index(AltitudeSource source) noexcept {
        return source == AltitudeSource::Gnss ? 1 : 0;
    }

    ReadSteps readings_[2]; // pressure, GNSS
    AltitudeSource chosen_ = AltitudeSource::Pressure;
};

} // namespace

LogTrack readLogTrack(const LineBuffer& lines, float dZ, OverlayTemplate tmpl,
                      AltitudeChoice altitude) {
    LogTrack picture;
    picture.dZ = dZ;
    TrackStepReader reader(lines.size());
    const std::vector<RecordRun> runs = segmentLog(lines, dZ, tmpl, &reader, altitude);
    reader.moveInto(picture);
    std::vector<std::int32_t> fixSeconds;
    fixSeconds.reserve(picture.fixCount);
    for (const TrackStep& step : picture.steps) {
        if (step.seconds >= 0) {
            fixSeconds.push_back(step.seconds);
        }
    }
    picture.fixInterval = typicalFixInterval(fixSeconds);
    picture.segments.reserve(runs.size());
    for (const RecordRun& run : runs) {
        TrackRecord segment{run.pass, run.kindByte, run.sequenceByte, {}};
        segment.steps.resize(run.count);
        for (std::uint32_t i = 0; i < run.count; ++i) {
            segment.steps[i] = run.firstFix + i;
        }
        picture.segments.push_back(std::move(segment));
    }
    return picture;
}

} // namespace flugweg
