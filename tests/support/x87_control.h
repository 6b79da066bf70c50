#pragma once

// The x87 precision control of the calling thread, read and set with the CPU's own
// instructions: _controlfp sets it only in 32-bit Windows programs, and Linux has no call.

#include <cstdint>

#if (defined(__i386__) || defined(__x86_64__)) && defined(__GNUC__)
#define FLUGWEG_TEST_X87 1

namespace flugweg::testing {

inline constexpr std::uint16_t x87PrecisionMask = 0x0300;
inline constexpr std::uint16_t x87Bits24 = 0x0000;
inline constexpr std::uint16_t x87Bits53 = 0x0200;
inline constexpr std::uint16_t x87Bits64 = 0x0300;

inline std::uint16_t x87ControlWord() {
    std::uint16_t word = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(word) : : "memory");
    return word;
}

inline void setX87ControlWord(std::uint16_t word) {
    __asm__ __volatile__("fldcw %0" : : "m"(word) : "memory");
}

inline std::uint16_t x87Precision() {
    return x87ControlWord() & x87PrecisionMask;
}

inline void setX87Precision(std::uint16_t bits) {
    setX87ControlWord(static_cast<std::uint16_t>((x87ControlWord() & ~x87PrecisionMask) | bits));
}

// Sets a precision for a scope and gives the thread its own control word back after.
class X87Precision {
public:
    explicit X87Precision(std::uint16_t bits) : saved_(x87ControlWord()) { setX87Precision(bits); }
    ~X87Precision() { setX87ControlWord(saved_); }
    X87Precision(const X87Precision&) = delete;
    X87Precision& operator=(const X87Precision&) = delete;

private:
    std::uint16_t saved_;
};

} // namespace flugweg::testing

#endif
