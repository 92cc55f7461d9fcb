// Schoolbook arithmetic on 64-bit limbs. The numbers here stay below some 70 000 bits, so nothing
// cleverer pays off.
#include "BigNatural.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <utility>

TBigNatural::TBigNatural(UInt128 value) {
    while (value != 0) {
        FLimbs.push_back(static_cast<uint64_t>(value));
        value >>= 64;
    }
}

TBigNatural TBigNatural::PowerOfFive(int64_t exponent) {
    // Powers 5^(256 k) up to the largest exponent that the conversions need (some 17 000), built
    // once; the rest of the exponent is multiplied in limb by limb.
    constexpr int64_t Step = 256;
    constexpr int64_t Largest = 18000;
    static const std::vector<TBigNatural> table = [] {
        std::vector<TBigNatural> powers{TBigNatural(1)};
        for (int64_t k = Step; k <= Largest; k += Step) {
            powers.push_back(powers.back());
            powers.back().MultiplyByPowerOfFive(Step);
        }
        return powers;
    }();
    const auto index = std::min(static_cast<size_t>(exponent / Step), table.size() - 1);
    TBigNatural result = table[index];
    result.MultiplyByPowerOfFive(exponent - static_cast<int64_t>(index) * Step);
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

void TBigNatural::Multiply(const TBigNatural &other) {
    if (IsZero() || other.IsZero()) {
        FLimbs.clear();
        return;
    }
    std::vector<uint64_t> product(FLimbs.size() + other.FLimbs.size(), 0);
    for (size_t i = 0; i < FLimbs.size(); ++i) {
        uint64_t carry = 0;
        for (size_t j = 0; j < other.FLimbs.size(); ++j) {
            const UInt128 sum =
                static_cast<UInt128>(FLimbs[i]) * other.FLimbs[j] + product[i + j] + carry;
            product[i + j] = static_cast<uint64_t>(sum);
            carry = static_cast<uint64_t>(sum >> 64);
        }
        product[i + other.FLimbs.size()] = carry;
    }
    FLimbs = std::move(product);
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

UInt128 TBigNatural::DivideSmallQuotient(const TBigNatural &divisor) {
    // Long division by limbs (Knuth's algorithm D). With the divisor shifted so that its top bit
    // is set, each estimated quotient limb is at most two too large.
    const int normalization = std::countl_zero(divisor.FLimbs.back());
    TBigNatural normalized = divisor;
    normalized.ShiftLeft(normalization);
    ShiftLeft(normalization);
    const std::vector<uint64_t> &d = normalized.FLimbs;
    const size_t n = d.size();
    if (FLimbs.size() < n)
        FLimbs.resize(n);
    FLimbs.push_back(0);
    UInt128 quotient = 0;
    for (size_t j = FLimbs.size() - n; j-- > 0;) {
        const UInt128 top = (static_cast<UInt128>(FLimbs[j + n]) << 64) | FLimbs[j + n - 1];
        auto digit = static_cast<uint64_t>(std::min<UInt128>(top / d[n - 1], UINT64_MAX));
        uint64_t carry = 0;
        bool borrow = false;
        for (size_t i = 0; i <= n; ++i) {
            const UInt128 product = static_cast<UInt128>(digit) * (i < n ? d[i] : 0) + carry;
            carry = static_cast<uint64_t>(product >> 64);
            const auto low = static_cast<uint64_t>(product);
            const uint64_t limb = FLimbs[j + i];
            FLimbs[j + i] = limb - low - (borrow ? 1 : 0);
            borrow = limb < low || (limb == low && borrow);
        }
        // A borrow out of the window means the digit was too large: add the divisor back until
        // the window wraps round to a non-negative value.
        while (borrow) {
            --digit;
            bool addCarry = false;
            for (size_t i = 0; i <= n; ++i) {
                const UInt128 sum =
                    static_cast<UInt128>(FLimbs[j + i]) + (i < n ? d[i] : 0) + (addCarry ? 1 : 0);
                FLimbs[j + i] = static_cast<uint64_t>(sum);
                addCarry = (sum >> 64) != 0;
            }
            borrow = !addCarry;
        }
        quotient = (quotient << 64) | digit;
    }
    Trim();
    ShiftRight(normalization);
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
