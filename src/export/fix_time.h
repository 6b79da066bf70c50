#pragma once

// One FixTimeText per document, on one thread; it writes into the caller's XmlOutput.

#include "export/xml_output.h"

#include <cstdint>

namespace flugweg {

// Writes fix times as UTC in ISO 8601 ("2015-07-01T10:23:45Z"): the picture's clock, seconds
// since midnight before the first fix and running on across midnight, from the log's date.
class FixTimeText {
public:
    FixTimeText(int year, int month, int day) noexcept;
    void write(XmlOutput& out, std::int32_t seconds);

private:
    std::int64_t firstDay_; // days since 1970-01-01
    std::int64_t day_ = -1; // the day of the last time written, relative to the first
    int year_ = 0;
    int month_ = 0;
    int dayOfMonth_ = 0;
};

} // namespace flugweg
