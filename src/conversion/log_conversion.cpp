#include "log_conversion.h"

#include "extended_precision.h"
#include "fix_reader.h"
#include "gnss_alongside.h"
#include "line_cutter.h"
#include "output_name.h"
#include "pass_rule.h"
#include "plain_fix_line.h"
#include "record_buffer.h"

namespace flugweg {

namespace {

// One reading's two passes, each into its own records.
struct ReadingRecords {
    explicit ReadingRecords(std::pmr::memory_resource* memory) : climbs(memory), glides(memory) {}

    void start(float dZ, const OverlayTemplate& tmpl) {
        climbs.clear();
        glides.clear();
        passes.start(tmpl, dZ);
    }

    void taskLine() noexcept { passes.taskLine(); }

    template <class Altitude>
    [[gnu::always_inline]] void fix(long double longitude, long double latitude,
                                    Altitude altitude) {
        passes.fix(altitude, [longitude, latitude] {
            return TrackPoint{static_cast<double>(longitude), static_cast<double>(latitude)};
        });
    }

    // Ends both passes and gives the state the conversion leaves in the template.
    OverlayTemplate finish() {
        return passes.finish([this] { return glides.wroteRecord(); });
    }

    void writeTo(ByteSink& out) const {
        out.write(passes.climbTemplate().header());
        climbs.writeTo(out);
        glides.writeTo(out);
    }

    std::size_t size() const noexcept {
        return OverlayTemplate::headerSize + climbs.size() + glides.size();
    }

    detail::RecordBuffer climbs;
    detail::RecordBuffer glides;
    detail::PassPair<detail::RecordBuffer> passes{climbs, glides};
};

TrackPoint pointOf(long double longitude, long double latitude) noexcept {
    return {static_cast<double>(longitude), static_cast<double>(latitude)};
}

} // namespace

// Each line is read once. A log is read with its pressure altitude; while every pressure
// altitude so far is 0 and the log may turn out to have none, the GNSS reading runs alongside,
// and the first pressure altitude that is not 0 drops it.
struct OverlayConversion::State {
    explicit State(std::pmr::memory_resource* memory) : passes(memory) {}

    // Ranged: only the fixes in `keep` are taken; a template of its own, so that the usual
    // conversion's reading has not one instruction more.
    template <bool Ranged> void line(std::string_view text) {
        if (!date && text.find("HFDTE") != std::string_view::npos) {
            date = flightDateTextOf(text);
        }
        if (text.empty()) {
            return;
        }
        if (text[0] == 'B') {
            // The usual fix line, read inline: its values go from the FPU's registers straight
            // to the climb test and the points.
            if (detail::PlainFix plain; detail::readPlainFixLine(text, plain)) {
                if (gnssAsked) {
                    if (plain.position) {
                        gnssFix<Ranged>(text, plain.longitude, plain.latitude);
                    }
                    return;
                }
                if (plain.position) {
                    take<Ranged>(plain.longitude, plain.latitude, plain.altitude);
                    if (rule.open()) {
                        plainAlongside(text, pointOf(plain.longitude, plain.latitude),
                                       plain.altitude);
                    }
                }
                return;
            }
        } else if (text[0] == 'C') {
            passes.taskLine();
            if (rule.open()) {
                gnss.taskLine();
            }
        } else {
            return; // neither a fix nor a task line
        }
        unusualLine<Ranged>(text);
    }

    // A fix or task line that the plain reading did not take.
    template <bool Ranged> void unusualLine(std::string_view text) {
        TrackFix read;
        if (!detail::readUnusualPosition(text, read)) {
            return;
        }
        if (read.kind == TrackLineKind::Task) {
            take<Ranged>(read.longitude, read.latitude, read.altitude);
            if (rule.open()) {
                gnss.both(pointOf(read.longitude, read.latitude), read.altitude);
            }
            return;
        }
        if (gnssAsked) {
            gnssFix<Ranged>(text, read.longitude, read.latitude);
            return;
        }
        const auto pressure = readAltitude(text, AltitudeSource::Pressure);
        if (pressure) {
            take<Ranged>(read.longitude, read.latitude, *pressure);
        }
        if (rule.open()) {
            alongside(text, pointOf(read.longitude, read.latitude), pressure);
        }
    }

    // The GNSS reading of a fix line whose coordinates yield a position, when it is the one
    // asked for.
    template <bool Ranged>
    void gnssFix(std::string_view text, long double longitude, long double latitude) {
        if (std::int32_t metres = 0;
            detail::readPlainAltitude(text, detail::gnssAltitudeBegin, metres)) {
            take<Ranged>(longitude, latitude, metres);
        } else if (const auto altitude = readAltitude(text, AltitudeSource::Gnss)) {
            take<Ranged>(longitude, latitude, *altitude);
        }
    }

    // A line that yields a position in the reading written. A range is only given with the
    // reading it was counted in, so no GNSS reading runs alongside a ranged one.
    template <bool Ranged, class Altitude>
    [[gnu::always_inline]] void take(long double longitude, long double latitude,
                                     Altitude altitude) {
        if constexpr (Ranged) {
            const std::uint32_t number = fixNumber++;
            if (number < keep->first || number > keep->last) {
                return;
            }
        }
        passes.fix(longitude, latitude, altitude);
    }

    // The usual fix line while both readings are in play: five digits in each altitude field
    // need no general reading.
    void plainAlongside(std::string_view text, const TrackPoint& point, std::int32_t pressure) {
        std::int32_t metres = 0;
        if (pressure != 0 || !detail::readPlainAltitude(text, detail::gnssAltitudeBegin, metres)) {
            alongside(text, point, static_cast<long double>(pressure));
            return;
        }
        rule.pressureFix(true, metres != 0);
        gnss.both(point, metres);
    }

    // A fix line whose coordinates yield a position, while both readings are in play, with its
    // pressure altitude when that reads.
    void alongside(std::string_view text, const TrackPoint& point,
                   std::optional<long double> pressure) {
        if (pressure && *pressure != 0) {
            rule.pressureFix(false, false); // the log has a pressure altitude
            return;
        }
        const auto altitude = readAltitude(text, AltitudeSource::Gnss);
        if (!pressure) {
            if (altitude) {
                gnss.gnssOnly(point, *altitude);
            }
            return;
        }
        rule.pressureFix(true, altitude && *altitude != 0);
        if (altitude) {
            gnss.both(point, *altitude);
        } else {
            gnss.pressureOnly(point);
        }
    }

    // The records of the pressure reading while all its fixes make one segment.
    const detail::RecordBuffer& pressureRun() const noexcept {
        return passes.climbs.size() != 0 ? passes.climbs : passes.glides;
    }

    ReadingRecords passes; // the pressure reading, or the GNSS reading when it is the one asked for
    detail::GnssAlongside gnss;
    AltitudeRule rule{AltitudeChoice::Auto};
    bool gnssAsked = false;
    bool gnssChosen = false; // the log has no pressure altitude: the GNSS reading is written
    LineCutter cutter;
    std::optional<std::string> date;
    std::optional<FixRange> keep;
    std::uint32_t fixNumber = 0;

    // Calls `read` with the line reader for this log: the ranged one only when there is a range.
    template <class Read> auto withLineReader(Read&& read) {
        if (keep) {
            return read([this](std::string_view text) { line<true>(text); });
        }
        return read([this](std::string_view text) { line<false>(text); });
    }
};

OverlayConversion::OverlayConversion(std::pmr::memory_resource* memory)
    : state_(std::make_unique<State>(memory)) {}

OverlayConversion::~OverlayConversion() = default;

void OverlayConversion::start(float dZ, const OverlayTemplate& tmpl, AltitudeChoice altitude) {
    State& s = *state_;
    s.rule = AltitudeRule(altitude);
    s.gnssAsked = altitude == AltitudeChoice::Gnss;
    s.gnssChosen = false;
    s.passes.start(dZ, tmpl);
    if (s.rule.open()) {
        s.gnss.start(dZ, tmpl);
    }
    s.cutter.reset();
    s.date.reset();
    s.keep.reset();
}

void OverlayConversion::start(float dZ, const OverlayTemplate& tmpl, AltitudeSource read,
                              FixRange keep) {
    start(dZ, tmpl, read == AltitudeSource::Gnss ? AltitudeChoice::Gnss : AltitudeChoice::Pressure);
    State& s = *state_;
    s.keep = keep;
    s.fixNumber = 0;
}

void OverlayConversion::line(std::string_view line) {
    const ExtendedPrecision precision;
    state_->withLineReader([line](auto read) { read(line); });
}

bool OverlayConversion::text(std::string_view piece) {
    const ExtendedPrecision precision;
    State& s = *state_;
    return s.withLineReader([&s, piece](auto read) { return s.cutter.feed(piece, read); });
}

void OverlayConversion::finish(OverlayTemplate& tmpl) {
    const ExtendedPrecision precision;
    State& s = *state_;
    s.withLineReader([&s](auto read) { s.cutter.finish(read); });
    tmpl = s.passes.finish();
    s.gnssChosen = s.rule.open() && s.rule.source() == AltitudeSource::Gnss;
    if (s.gnssChosen) {
        s.gnss.finish(tmpl);
    }
}

AltitudeSource OverlayConversion::altitudeSource() const noexcept {
    return state_->gnssAsked || state_->gnssChosen ? AltitudeSource::Gnss
                                                   : AltitudeSource::Pressure;
}

const std::optional<std::string>& OverlayConversion::flightDate() const noexcept {
    return state_->date;
}

void OverlayConversion::writeTo(ByteSink& out) const {
    const State& s = *state_;
    if (s.gnssChosen) {
        s.gnss.writeTo(out, s.pressureRun());
    } else {
        s.passes.writeTo(out);
    }
}

std::size_t OverlayConversion::size() const noexcept {
    const State& s = *state_;
    return s.gnssChosen ? s.gnss.size() : s.passes.size();
}

ConvertedLog convertLog(const LineBuffer& lines, float dZ, OverlayTemplate& tmpl, ByteSink& out,
                        std::pmr::memory_resource* memory, AltitudeChoice altitude) {
    const ExtendedPrecision precision; // once for all lines, not per line
    OverlayConversion conversion(memory);
    conversion.start(dZ, tmpl, altitude);
    for (const std::string_view line : lines) {
        conversion.line(line);
    }
    conversion.finish(tmpl);
    conversion.writeTo(out);
    return {conversion.altitudeSource(), conversion.holdsPoints()};
}

} // namespace flugweg
