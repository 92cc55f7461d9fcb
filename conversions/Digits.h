// What the conversions share about decimal digits: the powers of ten below 2^64, the test for a
// decimal digit and the writing of a number's digits.
#pragma once

#include <array>
#include <cstdint>

/// 10^0 to 10^19.
inline constexpr std::array<uint64_t, 20> PowersOfTen = [] {
    std::array<uint64_t, 20> powers{};
    uint64_t power = 1;
    for (uint64_t &entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

inline bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

/// Writes the decimal digits of `value`, with leading zeros to at least `minimumDigits` of them, so
/// that they end just before `end`, and returns where they begin. Up to 20 digits, or
/// `minimumDigits`, are written.
inline char16_t *WriteDigits(char16_t *end, uint64_t value, int minimumDigits) {
    char16_t *begin = end;
    do {
        *--begin = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (end - begin < minimumDigits)
        *--begin = u'0';
    return begin;
}
