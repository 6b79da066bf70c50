// Any bytes into the line splitting. The lines, put back together with the line ends between
// them, must give the text up to the first NUL byte, and no line may hold a line end or a NUL.
// The same text cut in pieces must give the same lines. A buffer over a block held elsewhere must
// split the same way and keep the block alive in its copies after everything else has let go of it.

#include "conversion/line_buffer.h"
#include "conversion/line_cutter.h"
#include "fuzz_check.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using flugweg::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string_view text = std::string_view(bytes).substr(0, bytes.find('\0'));
    const flugweg::LineBuffer lines(bytes);
    check(lines.text() == text, "the buffer keeps the text up to the first NUL");

    std::size_t at = 0; // where the next line must begin in `text`
    std::size_t index = 0;
    for (const std::string_view line : lines) {
        check(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos,
              "no line holds CR, LF or NUL");
        check(line == lines[index], "iteration and indexing give the same line");
        check(text.substr(at, line.size()) == line,
              "each line is the text where the last one ended");
        at += line.size();
        ++index;
        if (at == text.size()) {
            break;
        }
        // Exactly one line end follows every line but the last.
        check(text[at] == '\r' || text[at] == '\n', "a line ends at a line end");
        at += text.compare(at, 2, "\r\n") == 0 ? 2 : 1;
    }
    check(index == lines.size(), "the last line reaches the end of the text");
    check(at == text.size(), "the lines cover the whole text");
    check(lines.empty() == text.empty(), "only an empty text has no lines");

    // Cut in pieces, as a file is read: at three places the input's tail chooses, so that a
    // piece may end between CR and LF, inside a line or right at a NUL.
    std::size_t cuts[3] = {0, 0, 0};
    for (std::size_t i = 0; i < 3 && i < size; ++i) {
        cuts[i] = data[size - 1 - i] % (size + 1);
    }
    std::sort(std::begin(cuts), std::end(cuts));
    flugweg::LineCutter cutter;
    std::vector<std::string> pieced;
    const auto take = [&pieced](std::string_view line) { pieced.emplace_back(line); };
    std::size_t from = 0;
    bool going = true;
    for (const std::size_t cut : cuts) {
        going = going && cutter.feed(std::string_view(bytes).substr(from, cut - from), take);
        from = cut;
    }
    going = going && cutter.feed(std::string_view(bytes).substr(from), take);
    check(going == (text.size() == bytes.size()), "a NUL byte ends the pieced text");
    cutter.finish(take);
    check(pieced.size() == lines.size(), "cut in pieces, the text has the same number of lines");
    for (std::size_t i = 0; i < std::min(pieced.size(), lines.size()); ++i) {
        check(pieced[i] == lines[i], "cut in pieces, the text has the same lines");
    }

    auto block = std::make_shared<std::string>(bytes);
    std::optional<flugweg::LineBuffer> over(std::in_place, block, std::string_view(*block));
    block.reset();
    const flugweg::LineBuffer copy = *over;
    over.reset();
    check(copy.size() == lines.size() && copy.text() == text,
          "a block held elsewhere splits the same");
    for (std::size_t i = 0; i < copy.size(); ++i) {
        check(copy[i] == lines[i], "a block held elsewhere gives the same lines");
    }
    return 0;
}
