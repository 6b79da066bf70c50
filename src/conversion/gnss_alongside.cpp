#include "gnss_alongside.h"

#include <cstring>
#include <optional>
#include <span>

namespace flugweg::detail {

// The points of the GNSS reading's fixes in order, from the pressure reading's one segment and
// the lines only one reading takes.
class GnssAlongside::Points {
public:
    Points(const GnssAlongside& reading, const RecordBuffer& pressureRun) noexcept
        : reading_(reading), units_(pressureRun), runEmpty_(pressureRun.size() == 0),
          nextException_(reading.exceptions_.data()),
          endException_(nextException_ + reading.exceptions_.size()) {}

    // The point of fix `index`; indexes never go back by more than one, which a record continued
    // in the next (a segment of more points than a record counts) repeats.
    const std::uint8_t* at(std::uint32_t index) noexcept {
        if (index + 1 == next_) {
            return last_;
        }
        while (next_ <= index) {
            last_ = step();
            ++next_;
        }
        return last_;
    }

private:
    const std::uint8_t* step() noexcept {
        while (nextException_ != endException_ && nextException_->pressureFixes == pressureFix_) {
            const Exception& e = *nextException_++;
            if (e.gnssOnly) {
                return e.point.data();
            }
            pressurePoint(); // a fix of the pressure reading only
        }
        return pressurePoint();
    }

    // The next point of the pressure reading: its records' points, the first of each record
    // after the first being the last of the one before.
    const std::uint8_t* pressurePoint() noexcept {
        ++pressureFix_;
        if (runEmpty_) {
            return reading_.firstPressurePoint_.data();
        }
        while (left_ == 0) {
            const std::uint8_t* const head = units_.next();
            if (head == nullptr) {
                return reading_.firstPressurePoint_.data(); // not reached
            }
            left_ = static_cast<std::size_t>(head[OverlayTemplate::objectHeaderSize] |
                                             head[OverlayTemplate::objectHeaderSize + 1] << 8);
            if (!firstRecord_) {
                units_.next();
                --left_;
            }
            firstRecord_ = false;
        }
        --left_;
        return units_.next();
    }

    const GnssAlongside& reading_;
    RecordBuffer::UnitReader units_;
    bool runEmpty_;
    std::size_t left_ = 0; // points of the current record still to come
    bool firstRecord_ = true;
    const Exception* nextException_;
    const Exception* endException_;
    std::uint32_t pressureFix_ = 0;
    std::uint32_t next_ = 0; // the index the next step gives
    const std::uint8_t* last_ = nullptr;
};

void GnssAlongside::start(float dZ, const OverlayTemplate& tmpl) {
    template_ = tmpl;
    passes_.start(tmpl, dZ);
    exceptions_.clear();
    pressureFixes_ = 0;
}

void GnssAlongside::gnssOnly(const TrackPoint& point, long double altitude) {
    Exception e{pressureFixes_, true, {}};
    RecordBuffer::storePoint(e.point.data(), point);
    exceptions_.push_back(e);
    passes_.fix(altitude);
}

std::size_t GnssAlongside::size() const noexcept {
    std::size_t total = OverlayTemplate::headerSize;
    for (const RecordRun& run : passes_.runs()) {
        total += OverlayTemplate::recordHeadSize + pointRecordSize * run.count;
    }
    return total;
}

void GnssAlongside::writeTo(ByteSink& out, const RecordBuffer& pressureRun) const {
    out.write(template_.header());
    // Gathered into large writes.
    constexpr std::size_t blockSize = 256 * 1024;
    std::vector<std::uint8_t> block(blockSize);
    std::size_t used = 0;
    const auto put = [&](const std::uint8_t* unit) {
        if (used == blockSize) {
            out.write(block);
            used = 0;
        }
        std::memcpy(block.data() + used, unit, pointRecordSize);
        used += pointRecordSize;
    };
    static_assert(OverlayTemplate::recordHeadSize == pointRecordSize);
    static_assert(blockSize % pointRecordSize == 0);
    OverlayTemplate head = template_;
    std::optional<Points> points;
    PassMode pass = PassMode::Glide;
    for (const RecordRun& run : passes_.runs()) {
        if (!points || run.pass != pass) {
            points.emplace(*this, pressureRun); // each pass numbers the same fixes
            pass = run.pass;
        }
        head.setKindByte(run.kindByte);
        head.setSequenceByte(run.sequenceByte);
        head.setPointCount(static_cast<std::uint16_t>(run.count));
        put(head.recordHead().data());
        for (std::uint32_t i = 0; i < run.count; ++i) {
            put(points->at(run.firstFix + i));
        }
    }
    if (used != 0) {
        out.write(std::span<const std::uint8_t>(block.data(), used));
    }
}

} // namespace flugweg::detail
