// The digits of four amounts of at most eight digits of haléře in SSE2 registers, which every
// x86-64 processor has: the haléře split at 10^4, each half at 100, each part at 10, each division
// by a constant done by a multiplication (exact for the ranges that reach it). Elsewhere, and for
// other amounts, each is written alone.
#include "HalerTexts.h"

#include "TextForms.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#if defined(__SSE2__)
// Each 16-bit lane v below 100 as the two bytes of its digits, tens first.
__m128i TwoDigitBytes(__m128i v) noexcept {
    // v / 10 is (v * 103) >> 10 for v below 100.
    const __m128i tens = _mm_srli_epi16(_mm_mullo_epi16(v, _mm_set1_epi16(103)), 10);
    const __m128i ones = _mm_sub_epi16(v, _mm_mullo_epi16(tens, _mm_set1_epi16(10)));
    return _mm_or_si128(tens, _mm_slli_epi16(ones, 8));
}

// The texts of four amounts of at most eight digits of haléře: the six digits of crowns as
// characters at `crowns`, the first in the lowest byte of its word, and the point and the two
// digits of haléře at `tails`; gives a mask of the digits that are zero, a bit a digit. The
// numbers are moved into the register one by one: a vector load of words just stored one by one
// would wait for the stores to drain.
uint32_t FormTexts(uint32_t n0, uint32_t n1, uint32_t n2, uint32_t n3, uint64_t *crowns,
                   uint64_t *tails) noexcept {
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
    const __m128i zeroCharacters = _mm_set1_epi8('0');
    const __m128i crownsMask = _mm_set1_epi64x(0xFFFF'FFFF'FFFF);
    const __m128i point = _mm_set1_epi64x('.');
    const auto store = [&](__m128i digits, std::size_t at) {
        const __m128i text = _mm_add_epi8(digits, zeroCharacters);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(crowns + at), _mm_and_si128(text, crownsMask));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(tails + at),
                         _mm_or_si128(_mm_slli_epi64(_mm_srli_epi64(text, 48), 8), point));
    };
    store(first, 0);
    store(second, 2);
    const __m128i zero = _mm_setzero_si128();
    const auto firstZeros = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(first, zero)));
    const auto secondZeros =
        static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(second, zero)));
    return firstZeros | secondZeros << 16;
}
#endif

} // namespace

void THalerTexts::Form(std::size_t group, THaler a0, THaler a1, THaler a2, THaler a3) noexcept {
    FFormed[group] = false;
#if defined(__SSE2__)
    // A negative amount has its top bit set, so one test finds any amount out of the range.
    constexpr int rangeBits = 26;
    static_assert(uint64_t{1} << rangeBits <= 100'000'000);
    const auto bits = [](THaler amount) { return static_cast<uint64_t>(amount); };
    if (((bits(a0) | bits(a1) | bits(a2) | bits(a3)) >> rangeBits) != 0)
        return;
    const std::size_t first = group * GroupSize;
    FZeroDigits[group] = FormTexts(static_cast<uint32_t>(a0), static_cast<uint32_t>(a1),
                                   static_cast<uint32_t>(a2), static_cast<uint32_t>(a3),
                                   &FCrowns[first], &FTails[first]);
    FFormed[group] = true;
#endif
}
