#include "line_cutter.h"

namespace flugweg {

const char* findLineStop(const char* from, const char* end) noexcept {
#if defined(__SSE2__)
    // Sixteen bytes at a time: recorder lines are some 37 bytes long, so a line takes about
    // three steps, and no call per line end kind or per NUL search.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    while (end - from >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i stops =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                         _mm_cmpeq_epi8(bytes, nul));
        if (const int mask = _mm_movemask_epi8(stops)) {
            return from + std::countr_zero(static_cast<unsigned>(mask));
        }
        from += 16;
    }
#else
    // Without vector compares, whole 64-byte blocks by words.
    while (end - from >= 64) {
        if (const std::uint64_t mask = detail::stopMaskByWords(from)) {
            return from + std::countr_zero(mask);
        }
        from += 64;
    }
#endif
    for (; from < end; ++from) {
        if (*from == '\r' || *from == '\n' || *from == '\0') {
            return from;
        }
    }
    return end;
}

} // namespace flugweg
