#pragma once

#include "track_fix.h"

#include <optional>
#include <string_view>

namespace flugweg {

TrackLineKind lineKindOf(std::string_view line) noexcept;

// The position of a fix or task line, or nothing when any field test fails.
// Never an error: a line that does not pass simply yields no position.
std::optional<TrackFix> readFixLine(std::string_view line) noexcept;

} // namespace flugweg
