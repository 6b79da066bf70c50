/*
 * Finds the usual time between fixes and writes the line that states dZ, as a rate too if that
 * time is known. An interval of 0 links the two: typicalFixInterval returns it when no time step
 * goes forward, and dzRateLine then leaves the rate out.
 */
#include "picture/dz_rate.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace flugweg {
namespace {

std::string withDecimalComma(std::string text) {
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

} // namespace

std::int32_t typicalFixInterval(std::span<const std::int32_t> fixSeconds) {
    std::vector<std::int32_t> steps;
    steps.reserve(fixSeconds.size());
    for (std::size_t i = 1; i < fixSeconds.size(); ++i) {
        // Repeated or backward times give no step.
        if (fixSeconds[i] > fixSeconds[i - 1]) {
            steps.push_back(fixSeconds[i] - fixSeconds[i - 1]);
        }
    }
    if (steps.empty()) {
        return 0;
    }
    // The lower median, always a step that occurs: 1, 1, 4, 4 gives 1. A few long gaps hardly move
    // it.
    const auto middle = steps.begin() + static_cast<std::ptrdiff_t>((steps.size() - 1) / 2);
    std::nth_element(steps.begin(), middle, steps.end());
    return *middle;
}

std::string dzRateLine(float dZ, std::int32_t intervalSeconds) {
    char text[96];
    const double metres = static_cast<double>(dZ);
    if (intervalSeconds <= 0) {
        std::snprintf(text, sizeof text, "dZ %g m", metres);
    } else {
        // dZ 3 with 4 s gives "dZ 3 m bei 4 s = 0,75 m/s".
        std::snprintf(text, sizeof text, "dZ %g m bei %d s = %.2f m/s", metres,
                      static_cast<int>(intervalSeconds), metres / intervalSeconds);
    }
    return withDecimalComma(text);
}

} // namespace flugweg
