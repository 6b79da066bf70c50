#include "form/path_elision.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace flugweg {
namespace {

constexpr std::string_view ellipsis = "\xE2\x80\xA6"; // "…" in UTF-8

// A text with the characters of one stretch cut out of its middle and "…" in their place;
// characters, not bytes, so that no UTF-8 sequence is split.
class MiddleCut {
public:
    // The stretch from byte `from` to byte `to` of `text` may be cut.
    MiddleCut(std::string_view text, std::size_t from, std::size_t to) : text_(text) {
        for (std::size_t at = from; at < to; ++at) {
            if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
                starts_.push_back(at);
            }
        }
        starts_.push_back(to);
    }

    std::size_t characters() const noexcept { return starts_.size() - 1; }

    // `count` characters cut from the stretch's middle, one more kept before the cut than after
    // it where the rest is odd.
    std::string cut(std::size_t count) const {
        const std::size_t kept = characters() - count;
        const std::size_t first = (kept + 1) / 2;
        std::string text(text_.substr(0, starts_[first]));
        text += ellipsis;
        text += text_.substr(starts_[first + count]);
        return text;
    }

    // The text with the fewest characters cut that is at most `width` wide; nothing when even
    // the whole stretch cut out is wider.
    std::optional<std::string> fitting(double width, const TextWidth& textWidth) const {
        const auto fits = [&](std::size_t count) { return textWidth(cut(count)) <= width; };
        if (!fits(characters())) {
            return std::nullopt;
        }
        // The fewer cut, the wider: the least count that fits, by halving. At least one: "…" in
        // place of nothing would only widen the text.
        std::size_t low = std::min<std::size_t>(1, characters());
        std::size_t high = characters();
        while (low < high) {
            const std::size_t middle = (low + high) / 2;
            if (fits(middle)) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        return cut(high);
    }

private:
    std::string_view text_;
    std::vector<std::size_t> starts_; // byte offsets of the stretch's characters, and its end
};

// A file name wider than the row: cut in the middle of what comes before its extension.
std::string elidedName(std::string_view name, double width, const TextWidth& textWidth) {
    std::size_t stem = name.rfind('.');
    if (stem == std::string_view::npos || stem == 0) {
        stem = name.size();
    }
    if (auto text = MiddleCut(name, 0, stem).fitting(width, textWidth)) {
        return *text;
    }
    return std::string(ellipsis) + std::string(name.substr(stem));
}

} // namespace

std::string elidedPath(std::string_view path, double width, const TextWidth& textWidth,
                       const std::function<bool(char)>& isSeparator) {
    if (textWidth(path) <= width) {
        return std::string(path);
    }
    std::size_t nameStart = path.size();
    while (nameStart > 0 && !isSeparator(path[nameStart - 1])) {
        --nameStart;
    }
    const std::string_view name = path.substr(nameStart);
    if (nameStart == 0 || textWidth(name) > width) {
        return elidedName(name, width, textWidth);
    }
    // The separator before the name stays, and the folder before it where there is room.
    const std::size_t folderEnd = nameStart - 1;
    std::size_t nearestStart = folderEnd;
    while (nearestStart > 0 && !isSeparator(path[nearestStart - 1])) {
        --nearestStart;
    }
    if (nearestStart > 0) {
        if (auto text = MiddleCut(path, 0, nearestStart - 1).fitting(width, textWidth)) {
            return *text;
        }
    }
    if (auto text = MiddleCut(path, 0, folderEnd).fitting(width, textWidth)) {
        return *text;
    }
    return std::string(name);
}

} // namespace flugweg
