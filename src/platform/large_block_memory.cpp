/*
 * Hands out memory for large blocks and steers when freed memory returns to the system. On Linux
 * with huge pages, blocks from 8 MiB up are mapped directly and unmapped when freed; smaller ones,
 * and all blocks elsewhere, go through new and delete. The last two functions act on the C
 * library's heap instead and do nothing where it offers no such control.
 */
#include "platform/large_block_memory.h"

#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__GLIBC__) || defined(_WIN32)
#include <malloc.h> // malloc_trim, _heapmin
#endif

namespace flugweg::platform {
namespace {

#if defined(__linux__) && defined(MADV_HUGEPAGE)

constexpr std::size_t hugePage = 2 * 1024 * 1024;
constexpr std::size_t largeBlock = 4 * hugePage;

std::size_t roundUp(std::size_t bytes) noexcept {
    // Works because hugePage is a power of two: 9 MiB becomes 10 MiB, while 8 MiB stays as it is.
    return (bytes + hugePage - 1) & ~(hugePage - 1);
}

class HugePageMemory final : public std::pmr::memory_resource {
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        // do_deallocate repeats this test to tell where a block came from, so the two must change
        // together.
        if (bytes < largeBlock || alignment > hugePage) {
            return std::pmr::new_delete_resource()->allocate(bytes, alignment);
        }
        const std::size_t size = roundUp(bytes);
        // One huge page more than needed, so that the block can start on a huge-page boundary.
        void* mapped = mmap(nullptr, size + hugePage, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) {
            throw std::bad_alloc();
        }
        const auto begin = reinterpret_cast<std::uintptr_t>(mapped);
        // With size 8 MiB and a mapping from 3 to 13 MiB, the block starts at 4 MiB; the first and
        // the last MiB are unmapped again.
        const std::uintptr_t aligned = (begin + hugePage - 1) & ~(hugePage - 1);
        if (aligned > begin) {
            munmap(mapped, aligned - begin);
        }
        const std::uintptr_t tail = aligned + size;
        const std::uintptr_t mappedEnd = begin + size + hugePage;
        if (mappedEnd > tail) {
            munmap(reinterpret_cast<void*>(tail), mappedEnd - tail);
        }
        madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE); // a hint only
        return reinterpret_cast<void*>(aligned);
    }

    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override {
        if (bytes < largeBlock || alignment > hugePage) {
            std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
            return;
        }
        // Needs the byte count given at allocation, since the mapped length is worked out from it
        // again.
        munmap(block, roundUp(bytes));
    }

    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
};

#endif

} // namespace

std::pmr::memory_resource* largeBlockMemory() noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // One instance for the whole program, so do_is_equal can compare addresses.
    static HugePageMemory memory;
    return &memory;
#else
    return std::pmr::new_delete_resource();
#endif
}

void returnLargeBlocksWhenFreed() noexcept {
#if defined(__GLIBC__)
    constexpr int largeBlock = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, largeBlock);
    mallopt(M_TRIM_THRESHOLD, largeBlock);
#endif
}

void returnFreedMemory() noexcept {
#if defined(__GLIBC__)
    // The 0 asks for no spare room to be kept at the top of the heap.
    malloc_trim(0);
#elif defined(_WIN32)
    _heapmin(); // large blocks go back when freed; this returns what small ones left
#endif
}

} // namespace flugweg::platform
