// Arbitrary-precision natural numbers, just what the exact conversions between binary extended
// values and decimal text need when 128-bit arithmetic no longer suffices.
#pragma once

#include <cstdint>
#include <vector>

using UInt128 = unsigned __int128;

class TBigNatural {
public:
    TBigNatural() = default;
    explicit TBigNatural(UInt128 value);

    static TBigNatural PowerOfFive(int64_t exponent);

    bool IsZero() const { return FLimbs.empty(); }
    int64_t BitLength() const;
    /// The lowest 128 bits.
    UInt128 Low128() const;

    /// this = this * factor + addend.
    void MultiplyAdd(uint64_t factor, uint64_t addend);
    void Multiply(const TBigNatural &other);
    void ShiftLeft(int64_t bits);
    /// Drops the lowest `bits` bits; tells whether any of them was set.
    bool ShiftRight(int64_t bits);

    /// Divides by a nonzero `divisor`, leaving the remainder in this. The quotient must fit in
    /// 128 bits.
    UInt128 DivideSmallQuotient(const TBigNatural &divisor);

    /// -1, 0 or 1.
    int Compare(const TBigNatural &other) const;

private:
    std::vector<uint64_t> FLimbs; // least significant first, no leading zero limb

    void Trim();
    void MultiplyByPowerOfFive(int64_t exponent);
};
