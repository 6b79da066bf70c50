#pragma once

// What the fuzz targets share: a check that stops the run with a message, so that libFuzzer
// keeps the input that broke a property.

#include <cstdio>
#include <cstdlib>

namespace flugweg::fuzz {

inline void check(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

} // namespace flugweg::fuzz
