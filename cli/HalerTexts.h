// Many amounts written at once: a result line has a dozen, and forming the digits of four
// together in vector registers costs far less than forming each alone.
#pragma once

#include "Garnishment.h"
#include "TextForms.h"

#include <array>
#include <cstddef>
#include <bit>
#include <cstdint>
#include <cstring>

/// The texts of up to Capacity amounts, formed together; Write gives each as WriteHaler writes
/// it. The amounts must outlive it.
class THalerTexts {
public:
    static constexpr std::size_t Capacity = 16;

    THalerTexts(const THaler *amounts, std::size_t count) noexcept;

    /// Writes the i-th amount at `out`, which has room for MaxHalerTextLength bytes, and gives
    /// the end.
    char *Write(char *out, std::size_t i) const noexcept;

private:
    static constexpr std::size_t GroupSize = 4;

    const THaler *FAmounts;
    /// Each amount's eight decimal digits of haléře, one a byte, the first in the lowest; formed
    /// for the groups of four amounts all below 1 000 000 Kč, left unset for the others.
    std::array<uint64_t, Capacity> FDigits;
    /// For each group, a bit for each digit byte that is zero, eight bits an amount.
    std::array<uint32_t, Capacity / GroupSize> FZeroDigits;
    std::array<bool, Capacity / GroupSize> FFormed;
};

// Inline, since a line writes a dozen amounts one after another.
inline char *THalerTexts::Write(char *out, std::size_t i) const noexcept {
    if (!FFormed[i / GroupSize])
        return WriteHaler(out, FAmounts[i]);
    if (FAmounts[i] < 0)
        *out++ = '-';
    static_assert(std::endian::native == std::endian::little);
    const uint64_t text = FDigits[i] + 0x3030'3030'3030'3030;
    // The leading zeros among the six digits of crowns; the last stays however many lead.
    const unsigned zeros = static_cast<unsigned>(
        std::countr_one(FZeroDigits[i / GroupSize] >> (8 * (i % GroupSize)) & 0x1F));
    // Six digits of crowns less the leading zeros, then the point and the two of haléře.
    const uint64_t crowns = (text & 0xFFFF'FFFF'FFFF) >> (8 * zeros);
    std::memcpy(out, &crowns, sizeof crowns);
    out += 6 - zeros;
    const auto tail = static_cast<uint32_t>('.' | (text >> 48) << 8);
    std::memcpy(out, &tail, sizeof tail);
    return out + 3;
}
