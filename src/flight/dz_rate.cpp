/*
 * Reduces a log's fix times to one typical interval, then weighs dZ against it as a verdict, a
 * range to advise and a line of text.
 */
#include "flight/dz_rate.h"

#include "flight/figure_text.h"

#include <algorithm>
#include <vector>

namespace flugweg {
std::int32_t typicalFixInterval(std::span<const std::int32_t> fixSeconds) {
    std::vector<std::int32_t> steps;
    steps.reserve(fixSeconds.size());
    for (std::size_t i = 1; i < fixSeconds.size(); ++i) {
        // Repeated and backward times add no step: 10, 10, 14, 12 leave just 4.
        if (fixSeconds[i] > fixSeconds[i - 1]) {
            steps.push_back(fixSeconds[i] - fixSeconds[i - 1]);
        }
    }
    if (steps.empty()) {
        return 0;
    }
    // Four steps give index 1, the lower middle; the size must not be 0 here, or the subtraction
    // wraps.
    const auto middle = steps.begin() + static_cast<std::ptrdiff_t>((steps.size() - 1) / 2);
    std::nth_element(steps.begin(), middle, steps.end());
    return *middle;
}

bool dzTooLarge(float dZ, std::int32_t intervalSeconds) {
    // Testing the interval first keeps 0 out of the division; exactly 1.5 m/s (6 m at 4 s) still
    // passes.
    return intervalSeconds > 0 && static_cast<double>(dZ) / intervalSeconds > meaningfulDzRate;
}

DzAdvice dzAdvice(std::int32_t intervalSeconds) {
    const std::int32_t most = std::max(intervalSeconds, 1);
    // Half the interval, rounded up: 5 s gives 3 to 5 m.
    return {.fewestMetres = (most + 1) / 2, .mostMetres = most};
}

std::string dzRateLine(float dZ, std::int32_t intervalSeconds) {
    const double metres = static_cast<double>(dZ);
    std::string text = "dZ " + figureText(metres, 3, ',', true) + " m";
    if (intervalSeconds > 0) {
        text += " bei " + std::to_string(intervalSeconds) +
                " s = " + figureText(metres / intervalSeconds, 2) + " m/s";
    }
    return text;
}

} // namespace flugweg
