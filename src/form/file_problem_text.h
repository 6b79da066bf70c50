#pragma once

#include "platform/platform_error.h"

#include <string>
#include <string_view>

namespace flugweg {

// The window's German words for a kind of failure; empty for the kinds it leaves in the system's
// own words.
std::string_view germanReason(platform::ErrorKind kind) noexcept;

// Why a file could not be read or written, in German where the kind is known, otherwise as the
// system worded it.
std::string reasonText(const platform::PlatformError& error);
// A log too large to hold in memory.
std::string tooLargeToHoldText();
// What a track window shows where the picture of a log could not be made (no memory for its
// steps).
std::string pictureNotMadeText();

} // namespace flugweg
