#pragma once

#include <cstdint>

namespace flugweg {

// The altitude field of a fix line a log is read with.
enum class AltitudeSource : std::uint8_t {
    Pressure, // positions 26 to 30
    Gnss,     // positions 31 to 35
};

// Which field a caller asks for. Auto keeps the pressure altitude for every log that has one
// and takes the GNSS altitude for a log without: phone apps and GPS-only recorders write 00000
// in every pressure field, and read so, such a flight would be one single climb or glide.
enum class AltitudeChoice : std::uint8_t {
    Auto,
    Pressure,
    Gnss,
};

// Whether a log has no pressure altitude: at least one fix line yields a position, every fix
// line that does has a pressure altitude of exactly 0, and at least one of them has a GNSS
// altitude text that reads as a number other than 0. Fed with the fix lines of the pressure
// reading in file order; it settles on the pressure altitude at the first that is not 0, so a
// reader keeps the GNSS reading alongside only while `open()`.
class AltitudeRule {
public:
    explicit AltitudeRule(AltitudeChoice choice) noexcept
        : open_(choice == AltitudeChoice::Auto),
          settled_(choice == AltitudeChoice::Gnss ? AltitudeSource::Gnss
                                                  : AltitudeSource::Pressure) {}

    // Whether both readings are still in play.
    bool open() const noexcept { return open_; }

    // A fix line that yields a position under the pressure reading; `gnssNonZero` when its GNSS
    // text reads as a number other than 0.
    void pressureFix(bool pressureZero, bool gnssNonZero) noexcept {
        if (!open_) {
            return;
        }
        if (!pressureZero) {
            open_ = false;
            settled_ = AltitudeSource::Pressure;
            return;
        }
        sawFix_ = true;
        sawGnss_ = sawGnss_ || gnssNonZero;
    }

    // The reading the log is read with: final once `open()` is false or the last line is seen.
    AltitudeSource source() const noexcept {
        if (open_) {
            return sawFix_ && sawGnss_ ? AltitudeSource::Gnss : AltitudeSource::Pressure;
        }
        return settled_;
    }

private:
    bool open_;
    AltitudeSource settled_;
    bool sawFix_ = false;
    bool sawGnss_ = false;
};

} // namespace flugweg
