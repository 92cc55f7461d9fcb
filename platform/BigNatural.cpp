// Schoolbook arithmetic on 64-bit limbs. The numbers here stay below some 70 000 bits, so nothing
// cleverer pays off.
#include "BigNatural.h"

#include <algorithm>
#include <bit>
#include <cstddef>

TBigNatural::TBigNatural(UInt128 value) {
    while (value != 0) {
        FLimbs.push_back(static_cast<uint64_t>(value));
        value >>= 64;
    }
}

TBigNatural TBigNatural::PowerOfFive(int64_t exponent) {
    TBigNatural result(1);
    result.MultiplyByPowerOfFive(exponent);
    return result;
}

void TBigNatural::MultiplyByPowerOfFive(int64_t exponent) {
    constexpr uint64_t FivePow27 = 7450580596923828125u; // the largest power of five below 2^64
    for (; exponent >= 27; exponent -= 27)
        MultiplyAdd(FivePow27, 0);
    uint64_t rest = 1;
    for (; exponent > 0; --exponent)
        rest *= 5;
    MultiplyAdd(rest, 0);
}

int64_t TBigNatural::BitLength() const {
    if (FLimbs.empty())
        return 0;
    return static_cast<int64_t>(FLimbs.size()) * 64 - std::countl_zero(FLimbs.back());
}

UInt128 TBigNatural::Low128() const {
    UInt128 result = 0;
    if (!FLimbs.empty())
        result = FLimbs[0];
    if (FLimbs.size() > 1)
        result |= static_cast<UInt128>(FLimbs[1]) << 64;
    return result;
}

void TBigNatural::MultiplyAdd(uint64_t factor, uint64_t addend) {
    UInt128 carry = addend;
    for (uint64_t &limb : FLimbs) {
        const UInt128 product = static_cast<UInt128>(limb) * factor + carry;
        limb = static_cast<uint64_t>(product);
        carry = product >> 64;
    }
    if (carry != 0)
        FLimbs.push_back(static_cast<uint64_t>(carry));
    Trim();
}

void TBigNatural::ShiftLeft(int64_t bits) {
    if (FLimbs.empty() || bits == 0)
        return;
    const auto limbs = static_cast<size_t>(bits / 64);
    const int rest = static_cast<int>(bits % 64);
    if (rest != 0) {
        uint64_t carry = 0;
        for (uint64_t &limb : FLimbs) {
            const uint64_t next = limb >> (64 - rest);
            limb = (limb << rest) | carry;
            carry = next;
        }
        if (carry != 0)
            FLimbs.push_back(carry);
    }
    FLimbs.insert(FLimbs.begin(), limbs, 0);
}

bool TBigNatural::ShiftRight(int64_t bits) {
    if (bits <= 0)
        return false;
    const auto limbs = static_cast<size_t>(bits / 64);
    const int rest = static_cast<int>(bits % 64);
    if (limbs >= FLimbs.size()) {
        const bool dropped = !FLimbs.empty();
        FLimbs.clear();
        return dropped;
    }
    bool dropped = std::any_of(FLimbs.begin(), FLimbs.begin() + static_cast<std::ptrdiff_t>(limbs),
                               [](uint64_t limb) { return limb != 0; });
    FLimbs.erase(FLimbs.begin(), FLimbs.begin() + static_cast<std::ptrdiff_t>(limbs));
    if (rest != 0) {
        dropped = dropped || (FLimbs[0] & ((uint64_t{1} << rest) - 1)) != 0;
        for (size_t i = 0; i + 1 < FLimbs.size(); ++i)
            FLimbs[i] = (FLimbs[i] >> rest) | (FLimbs[i + 1] << (64 - rest));
        FLimbs.back() >>= rest;
    }
    Trim();
    return dropped;
}

UInt128 TBigNatural::DivideSmallQuotient(const TBigNatural &divisor, int bits) {
    // Bit by bit: the quotients wanted here have at most 128 bits, while the operands may have
    // thousands, so a long division by limbs would not be faster by much.
    UInt128 quotient = 0;
    TBigNatural shifted = divisor;
    shifted.ShiftLeft(bits - 1);
    for (int bit = bits - 1; bit >= 0; --bit) {
        if (Compare(shifted) >= 0) {
            Subtract(shifted);
            quotient |= static_cast<UInt128>(1) << bit;
        }
        shifted.ShiftRight(1);
    }
    return quotient;
}

int TBigNatural::Compare(const TBigNatural &other) const {
    if (FLimbs.size() != other.FLimbs.size())
        return FLimbs.size() < other.FLimbs.size() ? -1 : 1;
    for (size_t i = FLimbs.size(); i-- > 0;) {
        if (FLimbs[i] != other.FLimbs[i])
            return FLimbs[i] < other.FLimbs[i] ? -1 : 1;
    }
    return 0;
}

void TBigNatural::Trim() {
    while (!FLimbs.empty() && FLimbs.back() == 0)
        FLimbs.pop_back();
}

void TBigNatural::Subtract(const TBigNatural &other) {
    uint64_t borrow = 0;
    for (size_t i = 0; i < FLimbs.size(); ++i) {
        const uint64_t subtrahend = i < other.FLimbs.size() ? other.FLimbs[i] : 0;
        const uint64_t difference = FLimbs[i] - subtrahend - borrow;
        borrow = (FLimbs[i] < subtrahend || (FLimbs[i] == subtrahend && borrow != 0)) ? 1 : 0;
        FLimbs[i] = difference;
        if (borrow == 0 && i >= other.FLimbs.size())
            break;
    }
    Trim();
}
