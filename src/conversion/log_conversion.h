#pragma once

#include "altitude_source.h"
#include "byte_sink.h"
#include "line_buffer.h"
#include "overlay_template.h"

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>

namespace flugweg {

// The fixes a conversion keeps, by their numbers (the log's lines that yield a position, task
// lines among them, from 0 in file order, as segmentLog numbers them in the same reading), both
// ends included.
struct FixRange {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
};

// Converts a log as it is read, each line once: the climb pass and the glide pass run side by
// side, each into its own records, which follow the template's header in the file in that
// order. The glide pass needs nothing from the climb pass but the state it starts from, which is
// always KindByte 1 (the climb pass ends with a flush) and SequenceByte 2. One object converts
// log after log and keeps its room for the next.
class OverlayConversion {
public:
    // Record blocks come from `memory`, so that a long log can get pages that are cheap to touch.
    explicit OverlayConversion(
        std::pmr::memory_resource* memory = std::pmr::get_default_resource());
    ~OverlayConversion();
    OverlayConversion(const OverlayConversion&) = delete;
    OverlayConversion& operator=(const OverlayConversion&) = delete;

    // Starts a log at dZ from the template's state; the template itself is left alone until
    // finish(), so a log that cannot be read to its end changes nothing.
    void start(float dZ, const OverlayTemplate& tmpl,
               AltitudeChoice altitude = AltitudeChoice::Auto);
    // Starts a log that keeps only the fixes in `keep`, read with the altitude `read`: fix numbers
    // belong to one reading (a line may yield a position under one altitude and none under the
    // other), so the range comes with the reading it was counted in. A line that yields a
    // position outside the range is read as one that yields none; a task line still sets the
    // KindByte.
    void start(float dZ, const OverlayTemplate& tmpl, AltitudeSource read, FixRange keep);
    // The next line of the log.
    void line(std::string_view line);
    // The next piece of the log's text, cut into lines as LineBuffer cuts them. False once a NUL
    // byte has ended the text.
    bool text(std::string_view piece);
    // Ends both passes and leaves in `tmpl` the state the conversion leaves.
    void finish(OverlayTemplate& tmpl);
    // The altitude the log was read with; known after finish().
    AltitudeSource altitudeSource() const noexcept;

    // The date text of the log's first line holding "HFDTE" (as flightDateText gives it), or
    // nothing when no line does.
    const std::optional<std::string>& flightDate() const noexcept;
    // The whole file: the header, the climb records, then the glide records, in large writes.
    void writeTo(ByteSink& out) const;
    std::size_t size() const noexcept;
    // Whether the overlay holds a line at all: a log without a fix that yields a position gives
    // the template's header alone.
    bool holdsPoints() const noexcept { return size() > OverlayTemplate::headerSize; }

private:
    struct State;
    std::unique_ptr<State> state_;
};

// What a whole log's conversion found out about it.
struct ConvertedLog {
    AltitudeSource altitudeSource = AltitudeSource::Pressure; // the altitude it was read with
    bool holdsPoints = false; // false: no fix yielded a position, the overlay is the header alone
};

// Converts a whole log: the template's header, then the climb pass, then the glide pass, each
// started with SequenceByte 2. The template's KindByte and SequenceByte carry the state on to
// the next log of the run. Write failures are left in the sink for the caller to ask.
ConvertedLog convertLog(const LineBuffer& lines, float dZ, OverlayTemplate& tmpl, ByteSink& out,
                        std::pmr::memory_resource* memory = std::pmr::get_default_resource(),
                        AltitudeChoice altitude = AltitudeChoice::Auto);

} // namespace flugweg
