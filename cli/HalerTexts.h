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

    template <std::size_t N> explicit THalerTexts(const std::array<THaler, N> &amounts) noexcept;

    /// Writes the i-th amount at `out`, which has room for MaxHalerTextLength bytes, and gives
    /// the end.
    char *Write(char *out, std::size_t i) const noexcept;

private:
    static constexpr std::size_t GroupSize = 4;

    /// Forms the texts of one group, where all four amounts are from 0 to below 2^26 haléřů
    /// (671 088,64 Kč), the range that eight digits and one test of their bits cover.
    void Form(std::size_t group, THaler a0, THaler a1, THaler a2, THaler a3) noexcept;

    const THaler *FAmounts;
    /// Formed for the groups of four amounts all in the range of Form, left unset for the others:
    /// each amount's six digits of crowns as characters, the first in the lowest byte, and its
    /// point and two digits of haléře.
    std::array<uint64_t, Capacity> FCrowns;
    std::array<uint64_t, Capacity> FTails;
    /// For each group, a bit for each digit byte that is zero, eight bits an amount.
    std::array<uint32_t, Capacity / GroupSize> FZeroDigits;
    std::array<bool, Capacity / GroupSize> FFormed;
};

// The count is known when this is compiled, so that the groups' amounts are passed straight on.
template <std::size_t N>
THalerTexts::THalerTexts(const std::array<THaler, N> &amounts) noexcept : FAmounts(amounts.data()) {
    static_assert(N <= Capacity);
    const auto at = [&](std::size_t i) { return i < N ? amounts[i] : 0; };
    for (std::size_t group = 0; group * GroupSize < N; ++group) {
        const std::size_t first = group * GroupSize;
        Form(group, at(first), at(first + 1), at(first + 2), at(first + 3));
    }
}

// Inline, since a line writes a dozen amounts one after another.
inline char *THalerTexts::Write(char *out, std::size_t i) const noexcept {
    if (!FFormed[i / GroupSize])
        return WriteHaler(out, FAmounts[i]);
    static_assert(std::endian::native == std::endian::little);
    // The leading zeros among the six digits of crowns; the last stays however many lead.
    const unsigned zeros = static_cast<unsigned>(
        std::countr_one(FZeroDigits[i / GroupSize] >> (8 * (i % GroupSize)) & 0x1F));
    // Six digits of crowns less the leading zeros, then the point and the two of haléře.
    const uint64_t crowns = FCrowns[i] >> (8 * zeros);
    std::memcpy(out, &crowns, sizeof crowns);
    out += 6 - zeros;
    const auto tail = static_cast<uint32_t>(FTails[i]);
    std::memcpy(out, &tail, sizeof tail);
    return out + 3;
}
