// Any bytes as a log for the proposed output name, and as a path for the extension test. A
// name must stay a plain name in the chosen folder, whatever the date line holds.

#include "conversion/line_buffer.h"
#include "conversion/output_name.h"
#include "fuzz_check.h"

#include <cstdint>
#include <string>
#include <string_view>

using flugweg::fuzz::check;

namespace {

bool forbiddenInName(char c) {
    return static_cast<unsigned char>(c) < 0x20 ||
           std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
}

// The extension test put another way: the lowered path ends in ".", ".i", ".ig" or ".igc", since
// then no separator and no other dot follows the last dot.
bool endsInIgcPrefix(std::string_view path) {
    std::string lowered;
    for (char c : path) {
        lowered += c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
    }
    const std::string_view view = lowered;
    return view.ends_with(".") || view.ends_with(".i") || view.ends_with(".ig") ||
           view.ends_with(".igc");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const flugweg::LineBuffer lines{std::string(bytes)};
    const std::string date = flugweg::flightDateText(lines);
    const std::string name = flugweg::overlayName(lines, "x.igc");
    check(date.size() <= 6, "a date text has at most six characters");
    check(date.empty() ? name == "x.ovl" : name.size() == date.size() + 4 && name.ends_with(".ovl"),
          "the name is the date and \".ovl\", or the log's own name without a date");
    for (char c : name) {
        check(!forbiddenInName(c), "no separator, wildcard, quote or control byte in a name");
    }
    for (std::size_t i = 0; i < date.size(); ++i) {
        check(name[i] == date[i] || (name[i] == '_' && forbiddenInName(date[i])),
              "only forbidden characters of the date are replaced");
    }
    check(bytes.find("HFDTE") != std::string_view::npos || date.empty(),
          "without a date line there is no date text");

    check(flugweg::passesExtensionTest(bytes) == endsInIgcPrefix(bytes),
          "the extension test passes exactly the leading parts of .igc");
    const std::string lowered = flugweg::lowerAsciiLetters(bytes);
    check(lowered.size() == bytes.size(), "lowering keeps the length");
    for (std::size_t i = 0; i < lowered.size(); ++i) {
        const char c = bytes[i];
        check(lowered[i] == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c), "only A to Z are lowered");
    }
    return 0;
}
