// The digits of four amounts below 10^8 haléřů in SSE2 registers, which every x86-64 processor
// has: the haléře split at 10^4, each half at 100, each part at 10, each division by a constant
// done by a multiplication (exact for the ranges that reach it). Elsewhere, and for greater
// amounts, each is written alone.
#include "HalerTexts.h"

#include "TextForms.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr uint64_t kEightDigits = 100'000'000;

uint64_t Magnitude(THaler amount) noexcept {
    return amount < 0 ? uint64_t{0} - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
}

#if defined(__SSE2__)
// Each 16-bit lane v below 100 as the two bytes of its digits, tens first.
__m128i TwoDigitBytes(__m128i v) noexcept {
    // v / 10 is (v * 103) >> 10 for v below 100.
    const __m128i tens = _mm_srli_epi16(_mm_mullo_epi16(v, _mm_set1_epi16(103)), 10);
    const __m128i ones = _mm_sub_epi16(v, _mm_mullo_epi16(tens, _mm_set1_epi16(10)));
    return _mm_or_si128(tens, _mm_slli_epi16(ones, 8));
}

// The eight digits of each of four numbers below 10^8, a byte each, the first digit in the lowest
// byte of its word, stored at `digits`; gives a mask of the zero bytes, a bit a byte. The numbers
// are moved into the register one by one: a vector load of words just stored one by one would
// wait for the stores to drain.
uint32_t FormDigits(uint32_t n0, uint32_t n1, uint32_t n2, uint32_t n3, uint64_t *digits) noexcept {
    const auto lane = [](uint32_t number) { return _mm_cvtsi32_si128(static_cast<int>(number)); };
    const __m128i n = _mm_unpacklo_epi64(_mm_unpacklo_epi32(lane(n0), lane(n1)),
                                         _mm_unpacklo_epi32(lane(n2), lane(n3)));
    // n / 10^4 is (n * 109951163) >> 40 for n below 10^8, in each 64-bit half.
    const __m128i magic = _mm_set1_epi32(109951163);
    const __m128i evenQuotients = _mm_srli_epi64(_mm_mul_epu32(n, magic), 40);
    const __m128i oddQuotients = _mm_srli_epi64(_mm_mul_epu32(_mm_srli_epi64(n, 32), magic), 40);
    const __m128i high = _mm_or_si128(evenQuotients, _mm_slli_epi64(oddQuotients, 32));
    // The quotients are below 2^15, so a 16-bit multiply-add forms each times 10^4.
    const __m128i low = _mm_sub_epi32(n, _mm_madd_epi16(high, _mm_set1_epi32(10'000)));
    // Four-digit halves in 16-bit lanes, the high half first: each split at 100, where v / 100 is
    // (v * 10486) >> 20 for v below 10^4.
    const __m128i halves = _mm_or_si128(high, _mm_slli_epi32(low, 16));
    const __m128i hundreds = _mm_srli_epi16(_mm_mulhi_epu16(halves, _mm_set1_epi16(10486)), 4);
    const __m128i rests = _mm_sub_epi16(halves, _mm_mullo_epi16(hundreds, _mm_set1_epi16(100)));
    const __m128i first = TwoDigitBytes(_mm_unpacklo_epi16(hundreds, rests));
    const __m128i second = TwoDigitBytes(_mm_unpackhi_epi16(hundreds, rests));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(digits), first);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(digits + 2), second);
    const __m128i zero = _mm_setzero_si128();
    const auto firstZeros = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(first, zero)));
    const auto secondZeros =
        static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(second, zero)));
    return firstZeros | secondZeros << 16;
}
#endif

} // namespace

THalerTexts::THalerTexts(const THaler *amounts, std::size_t count) noexcept : FAmounts(amounts) {
    for (std::size_t group = 0; group * GroupSize < count; ++group) {
        FFormed[group] = false;
#if defined(__SSE2__)
        const std::size_t first = group * GroupSize;
        const auto magnitude = [&](std::size_t i) {
            return first + i < count ? Magnitude(amounts[first + i]) : 0;
        };
        const uint64_t m0 = magnitude(0);
        const uint64_t m1 = magnitude(1);
        const uint64_t m2 = magnitude(2);
        const uint64_t m3 = magnitude(3);
        if (std::max({m0, m1, m2, m3}) >= kEightDigits)
            continue;
        FZeroDigits[group] =
            FormDigits(static_cast<uint32_t>(m0), static_cast<uint32_t>(m1),
                       static_cast<uint32_t>(m2), static_cast<uint32_t>(m3), &FDigits[first]);
        FFormed[group] = true;
#endif
    }
}
