#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace flugweg {

// The first CR, LF or NUL byte in [from, end), or `end`: where a line stops.
const char* findLineStop(const char* from, const char* end) noexcept;

namespace detail {

// Bit i set when byte i of a 64-byte block is CR, LF or NUL, four bytes at a time in ordinary
// registers: for processors without vector instructions, and the reference for the vector one.
inline std::uint64_t stopMaskByWords(const char* block) noexcept {
    // High bit of each byte set exactly where the byte is 0.
    const auto zeros = [](std::uint32_t word) {
        return ~(((word & 0x7F7F7F7Fu) + 0x7F7F7F7Fu) | word | 0x7F7F7F7Fu);
    };
    std::uint64_t mask = 0;
    for (int i = 0; i < 16; ++i) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(block + 4 * i);
        const std::uint32_t word = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                   (static_cast<std::uint32_t>(bytes[3]) << 24);
        const std::uint32_t stops =
            (zeros(word) | zeros(word ^ 0x0D0D0D0Du) | zeros(word ^ 0x0A0A0A0Au)) >> 7;
        // The four flags (bits 0, 8, 16, 24) gathered at bits 21 to 24 by one multiplication:
        // the four shifted copies of each flag land on distinct bits, so nothing carries.
        mask |= static_cast<std::uint64_t>(((stops * 0x00204081u) >> 21) & 0xF) << (4 * i);
    }
    return mask;
}

// The same mask, with vector compares where the processor has them.
inline std::uint64_t stopMask(const char* block) noexcept {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    std::uint64_t mask = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
        const __m128i stops =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                         _mm_cmpeq_epi8(bytes, nul));
        mask |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(stops)))
                << (16 * i);
    }
    return mask;
#else
    return stopMaskByWords(block);
#endif
}

} // namespace detail

// Cuts a text that arrives in pieces (as a file is read) into the lines LineBuffer would give
// for the whole text: a line ends at CR LF, CR or LF, a NUL byte ends the text, and no empty
// line follows a final line end. Only a line that spans two pieces is copied, into a carry
// that is kept for the next line that needs it.
class LineCutter {
public:
    // Hands every line completed by `piece` to `take`. False once a NUL byte has ended the text:
    // nothing after it is a line.
    template <class Take> bool feed(std::string_view piece, Take&& take);
    // Hands on the last line when the text ends without a line end, and starts over.
    template <class Take> void finish(Take&& take);
    void reset() noexcept {
        carry_.clear();
        afterCr_ = false;
        ended_ = false;
    }

private:
    static constexpr std::ptrdiff_t blockSize = 64;

    // Hands on the line from `at` to the `stop` byte; returns where the next line starts, or
    // nullptr once the stop was a NUL byte.
    template <class Take>
    const char* cut(const char* at, const char* stop, const char* end, Take& take);

    std::string carry_;    // the start of a line that the last piece did not end
    bool afterCr_ = false; // the last piece ended with CR: an LF at the next one's head is its pair
    bool ended_ = false;   // a NUL byte ended the text
};

template <class Take> bool LineCutter::feed(std::string_view piece, Take&& take) {
    if (ended_) {
        return false;
    }
    const char* at = piece.data();
    const char* const end = at + piece.size();
    if (afterCr_ && at < end) {
        afterCr_ = false;
        if (*at == '\n') {
            ++at;
        }
    }
    // Whole blocks of 64 bytes, each with one mask of where its stops lie; a recorder line of
    // some 37 bytes then takes a few instructions to find. A stop before `at` is the LF of a
    // CR LF already passed.
    for (const char* block = at; end - block >= blockSize; block += blockSize) {
        for (std::uint64_t stops = detail::stopMask(block); stops != 0; stops &= stops - 1) {
            const char* const stop = block + std::countr_zero(stops);
            if (stop >= at) {
                at = cut(at, stop, end, take);
                if (at == nullptr) {
                    return false;
                }
            }
        }
    }
    // The rest after the last whole block.
    while (at < end) {
        const char* const stop = findLineStop(at, end);
        if (stop == end) {
            carry_.append(at, end);
            return true;
        }
        at = cut(at, stop, end, take);
        if (at == nullptr) {
            return false;
        }
    }
    return true;
}

template <class Take>
const char* LineCutter::cut(const char* at, const char* stop, const char* end, Take& take) {
    std::string_view line(at, static_cast<std::size_t>(stop - at));
    const bool carried = !carry_.empty();
    if (carried) {
        carry_.append(line);
        line = carry_;
    }
    if (*stop == '\0') {
        if (!line.empty()) {
            take(line);
        }
        carry_.clear();
        ended_ = true;
        return nullptr;
    }
    take(line);
    if (carried) {
        carry_.clear();
    }
    if (*stop != '\r') {
        return stop + 1;
    }
    if (stop + 1 == end) {
        afterCr_ = true;
        return end;
    }
    return stop + (stop[1] == '\n' ? 2 : 1);
}

template <class Take> void LineCutter::finish(Take&& take) {
    if (!ended_ && !carry_.empty()) {
        take(std::string_view(carry_));
    }
    reset();
}

} // namespace flugweg
