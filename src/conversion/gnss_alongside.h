#pragma once

#include "byte_sink.h"
#include "overlay_template.h"
#include "pass_runs.h"
#include "record_buffer.h"
#include "track_fix.h"

#include <array>
#include <cstdint>
#include <vector>

namespace flugweg::detail {

// The GNSS reading of a log that may turn out to have no pressure altitude, run beside its
// pressure reading. While every pressure altitude is 0, the pressure reading writes all its fixes
// as one segment, so its records already hold every point this reading needs but those of the
// few lines only this reading takes: it notes its records as runs of its fix numbers and keeps
// no point of its own, and a conversion of such a log takes no more room than one of a log with
// a pressure altitude.
class GnssAlongside {
public:
    void start(float dZ, const OverlayTemplate& tmpl);
    void taskLine() noexcept { passes_.taskLine(); }

    // A line that yields a position in both readings (a task line among them, at 0).
    template <class Altitude> void both(const TrackPoint& point, Altitude altitude) {
        notePressureFix(point);
        passes_.fix(altitude);
    }
    // A fix line whose GNSS text does not read, though its pressure text does.
    void pressureOnly(const TrackPoint& point) {
        exceptions_.push_back({pressureFixes_, false, {}});
        notePressureFix(point);
    }
    // A fix line whose pressure text does not read, though its GNSS text does.
    void gnssOnly(const TrackPoint& point, long double altitude);

    // Ends both passes and leaves in `tmpl` the state the conversion leaves.
    void finish(OverlayTemplate& tmpl) { passes_.finish(tmpl); }

    std::size_t size() const noexcept;
    // The file: the header, then the records, their points taken from `pressureRun`, the records
    // of the pressure reading, which hold all its fixes in one segment.
    void writeTo(ByteSink& out, const RecordBuffer& pressureRun) const;

private:
    // A line that yields a position in one of the readings only.
    struct Exception {
        std::uint32_t pressureFixes; // the pressure reading's fixes before it
        bool gnssOnly;
        std::array<std::uint8_t, pointRecordSize> point; // as written, for a GNSS fix
    };
    class Points;

    void notePressureFix(const TrackPoint& point) {
        if (pressureFixes_++ == 0) {
            RecordBuffer::storePoint(firstPressurePoint_.data(), point);
        }
    }

    OverlayTemplate template_;
    PassRuns passes_;
    std::vector<Exception> exceptions_;
    std::uint32_t pressureFixes_ = 0;
    // A single fix makes no record: the pressure reading keeps no copy of it then.
    std::array<std::uint8_t, pointRecordSize> firstPressurePoint_{};
};

} // namespace flugweg::detail
