#pragma once

#include <cstdint>

namespace flugweg {

// Holds the x87 precision control at 64-bit mantissas while it lives and gives the thread its
// own setting back after. The fix reader computes in long double, whose results are the
// conversion's only at 64 bits, and Windows starts every thread but the first at 53. Setting
// it is an instruction of the CPU, not a call to the system, so the core takes it where reading
// begins, on whatever thread that is. Without x87 (or GCC's inline assembly) it does nothing.
class ExtendedPrecision {
public:
#if (defined(__i386__) || defined(__x86_64__)) && defined(__GNUC__)
    ExtendedPrecision() noexcept {
        // "memory": no load of the lines may move before the switch, nor a store after it back.
        __asm__ __volatile__("fnstcw %0" : "=m"(saved_) : : "memory");
        const std::uint16_t full = saved_ | precisionBits;
        if (full != saved_) {
            __asm__ __volatile__("fldcw %0" : : "m"(full) : "memory");
            changed_ = true;
        }
    }
    ~ExtendedPrecision() {
        if (changed_) {
            __asm__ __volatile__("fldcw %0" : : "m"(saved_) : "memory");
        }
    }

private:
    static constexpr std::uint16_t precisionBits = 0x0300; // bits 8 and 9 set: 64-bit mantissas
    std::uint16_t saved_ = 0;
    bool changed_ = false;
#else
    ExtendedPrecision() noexcept = default;
#endif

public:
    ExtendedPrecision(const ExtendedPrecision&) = delete;
    ExtendedPrecision& operator=(const ExtendedPrecision&) = delete;
};

} // namespace flugweg
