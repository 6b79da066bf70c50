#include "log_conversion.h"

#include "extended_precision.h"
#include "fix_reader.h"
#include "line_cutter.h"
#include "output_name.h"
#include "pass_rule.h"
#include "plain_fix_line.h"
#include "record_buffer.h"

namespace flugweg {

struct OverlayConversion::State {
    explicit State(std::pmr::memory_resource* memory) : climbs(memory), glides(memory) {}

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
                if (plain.position) {
                    fix<Ranged>(plain.longitude, plain.latitude, plain.altitude);
                }
                return;
            }
        } else if (text[0] == 'C') {
            climbPass.taskLine();
            glidePass.taskLine();
        } else {
            return; // neither a fix nor a task line
        }
        if (TrackFix read; detail::readUnusualFixLine(text, read)) {
            fix<Ranged>(read.longitude, read.latitude, read.altitude);
        }
    }

    // Inlined into both readings, so that no 10-byte value goes through memory on the way.
    template <bool Ranged, class Altitude>
    [[gnu::always_inline]] void fix(long double longitude, long double latitude,
                                    Altitude altitude) {
        if constexpr (Ranged) {
            const std::uint32_t number = fixNumber++;
            if (number < keep->first || number > keep->last) {
                return;
            }
        }
        const bool climbs = climbTest.next(altitude);
        const TrackPoint point{static_cast<double>(longitude), static_cast<double>(latitude)};
        climbPass.fix(climbs, point);
        glidePass.fix(climbs, point);
    }

    OverlayTemplate climbTemplate;
    OverlayTemplate glideTemplate;
    detail::RecordBuffer climbs;
    detail::RecordBuffer glides;
    detail::PassRule<detail::RecordBuffer> climbPass{PassMode::Climb, climbTemplate, climbs};
    detail::PassRule<detail::RecordBuffer> glidePass{PassMode::Glide, glideTemplate, glides};
    detail::ClimbTest climbTest{0};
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

void OverlayConversion::start(float dZ, const OverlayTemplate& tmpl, std::optional<FixRange> keep) {
    State& s = *state_;
    s.climbTemplate = tmpl;
    s.climbTemplate.setSequenceByte(detail::passStartSequenceByte);
    s.glideTemplate = tmpl;
    s.glideTemplate.setKindByte(static_cast<std::uint8_t>(PassMode::Climb));
    s.glideTemplate.setSequenceByte(detail::passStartSequenceByte);
    s.climbs.clear();
    s.glides.clear();
    s.climbPass.reset();
    s.glidePass.reset();
    s.climbTest = detail::ClimbTest(dZ);
    s.cutter.reset();
    s.date.reset();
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
    s.climbPass.finish();
    s.glidePass.finish();
    // The glide pass ran from a copy; a glide pass that wrote nothing leaves the point count of
    // the last record before it.
    if (!s.glides.wroteRecord()) {
        s.glideTemplate.setPointCount(s.climbTemplate.pointCount());
    }
    tmpl = s.glideTemplate;
}

const std::optional<std::string>& OverlayConversion::flightDate() const noexcept {
    return state_->date;
}

void OverlayConversion::writeTo(ByteSink& out) const {
    out.write(state_->climbTemplate.header());
    state_->climbs.writeTo(out);
    state_->glides.writeTo(out);
}

std::size_t OverlayConversion::size() const noexcept {
    return OverlayTemplate::headerSize + state_->climbs.size() + state_->glides.size();
}

void convertLog(const LineBuffer& lines, float dZ, OverlayTemplate& tmpl, ByteSink& out,
                std::pmr::memory_resource* memory) {
    const ExtendedPrecision precision; // once for all lines, not per line
    OverlayConversion conversion(memory);
    conversion.start(dZ, tmpl);
    for (const std::string_view line : lines) {
        conversion.line(line);
    }
    conversion.finish(tmpl);
    conversion.writeTo(out);
}

} // namespace flugweg
