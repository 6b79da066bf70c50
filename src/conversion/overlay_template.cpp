/*
 * Loads a template from a file's leading bytes, leaving the target untouched when there are too
 * few.
 */
#include "overlay_template.h"

#include <algorithm>

namespace flugweg {

bool OverlayTemplate::fromBytes(std::span<const std::uint8_t> data, OverlayTemplate& out) noexcept {
    if (data.size() < size) {
        return false;
    }
    std::copy_n(data.begin(), size, out.bytes.begin());
    return true;
}

} // namespace flugweg
