#pragma once

#include <memory_resource>

namespace flugweg::platform {

// Memory for the few large blocks a long log needs (its bytes, its line spans, its fixes).
// Blocks of several megabytes come straight from the system, advised to use huge pages where
// the system offers them: touching 100 MB in 4 KiB pages costs tens of thousands of page
// faults, more than reading and converting the log. Smaller blocks come from the usual heap.
std::pmr::memory_resource* largeBlockMemory() noexcept;

// For a window that shows one long log after another: freed blocks of a megabyte or more, and
// the free end of every thread's heap, go back to the system when they are freed. (The GNU C
// library otherwise raises both limits as large blocks are freed, up to tens of megabytes kept
// per thread; other systems give large blocks back by themselves.) Call once, at the start.
void returnLargeBlocksWhenFreed() noexcept;

// Gives the pages of freed memory back to the system, for a window that let go of a long log:
// the C library keeps them for the next allocation otherwise, in every thread's heap.
void returnFreedMemory() noexcept;

} // namespace flugweg::platform
