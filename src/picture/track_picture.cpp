#include "picture/track_picture.h"

#include "conversion/log_conversion.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace flugweg {
namespace {

constexpr std::int32_t secondsPerDay = 86400;
// A fix time this much earlier than the one before it is taken as the next day; smaller steps
// back are a recorder's hiccup and keep the time where it was.
constexpr std::int32_t dayChangeDrop = secondsPerDay / 2;
// The name of a task point follows its longitude letter at position 18.
constexpr std::size_t taskNameStart = 18;

std::string taskName(std::string_view line) {
    if (line.size() <= taskNameStart) {
        return {};
    }
    std::string_view name = line.substr(taskNameStart);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) {
        name.remove_suffix(1);
    }
    return std::string(name);
}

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

std::int32_t fixTimeOfDay(std::string_view line) noexcept {
    if (line.size() < 7) {
        return -1;
    }
    int fields[3];
    for (int i = 0; i < 3; ++i) {
        const char tens = line[1 + 2 * static_cast<std::size_t>(i)];
        const char ones = line[2 + 2 * static_cast<std::size_t>(i)];
        if (tens < '0' || tens > '9' || ones < '0' || ones > '9') {
            return -1;
        }
        fields[i] = (tens - '0') * 10 + (ones - '0');
    }
    if (fields[0] > 23 || fields[1] > 59 || fields[2] > 59) {
        return -1;
    }
    return fields[0] * 3600 + fields[1] * 60 + fields[2];
}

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

// Takes each step's altitude, time and task mark while the core reads the log.
class PictureStepReader final : public StepObserver {
public:
    explicit PictureStepReader(TrackPicture& picture) : picture_(picture) {}

    void step(std::string_view line, const TrackStep& step, const TrackFix* fix) override {
        PictureStep drawn;
        drawn.point = step.point;
        if (!step.task) {
            drawn.altitude = static_cast<float>(fix->altitude);
            drawn.seconds = clock_.next(line);
            ++picture_.fixCount;
        } else if (fix != nullptr) {
            picture_.taskMarks.push_back({step.point, taskName(line)});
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
    TrackSteps coreSteps = readTrackSteps(lines, dZ, std::pmr::get_default_resource(), &reader);
    if (picture.steps.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("log too long to picture");
    }

    // The passes carry a step's point into its record without ever looking at it, so with each
    // step's index in place of its point the records the conversion would write come back as
    // the indices of their steps, which lead to the points, altitudes and times.
    for (std::size_t i = 0; i < coreSteps.size(); ++i) {
        coreSteps[i].point = {static_cast<double>(i), 0.0};
    }
    std::vector<TrackSegment> records = segmentSteps(coreSteps, tmpl);
    picture.segments.reserve(records.size());
    for (TrackSegment& record : records) {
        PictureSegment segment{record.pass, record.kindByte, record.sequenceByte, {}};
        segment.steps.reserve(record.points.size());
        for (const TrackPoint& point : record.points) {
            segment.steps.push_back(static_cast<std::uint32_t>(point.longitude));
        }
        record.points = {};
        picture.segments.push_back(std::move(segment));
    }
    return picture;
}

} // namespace flugweg
