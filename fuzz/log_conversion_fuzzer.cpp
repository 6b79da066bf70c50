// Any bytes as a log through the whole conversion, once with a fresh template and once with
// one whose state is carried from input to input as a batch carries it. The overlay must be
// well formed, hold only finite positions and equal what the plain reference conversion writes.

#include "conversion/line_buffer.h"
#include "conversion/log_conversion.h"
#include "conversion/overlay_template.h"
#include "fuzz_check.h"
#include "support/overlay_records.h"
#include "support/reference_conversion.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

using flugweg::OverlayTemplate;
using flugweg::fuzz::check;

namespace {

// The altitude steps the first byte chooses from: the usual ones and the extremes.
constexpr std::array<float, 8> steps{0.0f, 1.0f, 2.5f, -3.0f, 10000.0f, FLT_MAX, -FLT_MAX, FLT_MIN};

OverlayTemplate freshTemplate() {
    OverlayTemplate tmpl;
    for (std::size_t i = 0; i < OverlayTemplate::size; ++i) {
        tmpl.bytes[i] = static_cast<std::uint8_t>(0x20 + i % 90);
    }
    tmpl.setKindByte(7);
    tmpl.setSequenceByte(9);
    return tmpl;
}

// The conversion as flugweg-convert runs it: the text in pieces of a few bytes (cut where the
// text's own bytes say), so lines and CR LF pairs fall across them.
std::string convertInPieces(std::string_view text, float dZ, OverlayTemplate& tmpl) {
    static flugweg::OverlayConversion conversion; // its room reused, as in a batch
    conversion.start(dZ, tmpl);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t piece = 1 + static_cast<unsigned char>(text[at]) % 61;
        if (!conversion.text(text.substr(at, piece))) {
            break;
        }
        at += piece;
    }
    conversion.finish(tmpl);
    flugweg::MemorySink sink;
    conversion.writeTo(sink);
    check(sink.data().size() == conversion.size(), "the conversion knows its size");
    return sink.take();
}

void convertAndCheck(std::string_view text, const flugweg::LineBuffer& lines, float dZ,
                     OverlayTemplate& tmpl) {
    OverlayTemplate referenceTemplate = tmpl;
    OverlayTemplate piecesTemplate = tmpl;
    const OverlayTemplate before = tmpl;
    flugweg::MemorySink sink;
    flugweg::convertLog(lines, dZ, tmpl, sink);
    const std::string& file = sink.data();

    const auto records = flugweg::testing::parseOverlayRecords(file);
    check(records.has_value(), "the file is the header and records whose counts match its length");
    check(file.compare(0, OverlayTemplate::headerSize,
                       reinterpret_cast<const char*>(before.bytes.data()),
                       OverlayTemplate::headerSize) == 0,
          "the file begins with the template's header");
    for (const auto& record : *records) {
        for (std::size_t i = 0; i < OverlayTemplate::objectHeaderSize; ++i) {
            check(i == 8 || i == 10 ||
                      static_cast<std::uint8_t>(record.objectHeader[i]) ==
                          before.bytes[OverlayTemplate::headerSize + i],
                  "a record's object header is the template's but for two bytes");
        }
        check(record.kindByte == before.kindByte() || record.kindByte == 1 || record.kindByte == 5,
              "a KindByte is the template's, 1 or 5");
        check(record.sequenceByte == 2 || record.sequenceByte == 3, "a SequenceByte is 2 or 3");
        check(record.points.size() >= 2 && record.points.size() <= flugweg::maxRecordPoints,
              "a record holds 2 to 65,535 points");
        for (const auto& point : record.points) {
            check(std::isfinite(point.longitude) && std::isfinite(point.latitude),
                  "every point is finite");
            check(std::fabs(point.longitude) >= 0.0001 && std::fabs(point.latitude) >= 0.0001,
                  "no point lies on the equator or the prime meridian");
        }
    }
    check(tmpl.kindByte() == 5 && tmpl.sequenceByte() == 3,
          "a conversion leaves KindByte 5, SequenceByte 3");

    flugweg::testing::ReferenceConversion reference(referenceTemplate, dZ);
    check(reference.convert(lines) == file, "the same bytes as the reference conversion");
    check(referenceTemplate.bytes == tmpl.bytes,
          "the same template state as the reference conversion");
    check(convertInPieces(text, dZ, piecesTemplate) == file,
          "the same bytes from the text in pieces as from its lines");
    check(piecesTemplate.bytes == tmpl.bytes, "the same template state from the text in pieces");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    static OverlayTemplate carried = freshTemplate();
    const float dZ = steps[data[0] % steps.size()];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const flugweg::LineBuffer lines{std::string(text)};

    OverlayTemplate fresh = freshTemplate();
    convertAndCheck(text, lines, dZ, fresh);
    convertAndCheck(text, lines, dZ, carried);
    return 0;
}
