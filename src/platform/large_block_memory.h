#pragma once

#include <memory_resource>

namespace flugweg::platform {

// Memory for the few large blocks a long log needs (its bytes, its line spans, its fixes).
// Blocks of several megabytes come straight from the system, advised to use huge pages where
// the system offers them: touching 100 MB in 4 KiB pages costs tens of thousands of page
// faults, more than reading and converting the log. Smaller blocks come from the usual heap.
std::pmr::memory_resource* largeBlockMemory() noexcept;

} // namespace flugweg::platform
