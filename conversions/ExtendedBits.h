// The fields of an x87 extended value, for the conversions that work on its exact binary value.
#pragma once

#include "Amount.h"

#include <cstdint>
#include <cstring>

struct TExtendedBits {
    bool Negative;
    uint16_t BiasedExponent; // 0 for zero and subnormals, 0x7FFF for infinities and NaNs
    uint64_t Significand;    // the explicit integer bit is bit 63
};

constexpr int ExtendedBias = 16383;
constexpr uint16_t ExtendedSpecialExponent = 0x7FFF;
constexpr uint64_t ExtendedIntegerBit = uint64_t{1} << 63;
/// The exponent of a subnormal's lowest bit, 2^-16445.
constexpr int64_t SubnormalLowestBit = 1 - ExtendedBias - 63;

inline TExtendedBits SplitExtended(Amount value) {
    unsigned char bytes[sizeof(Amount)];
    std::memcpy(bytes, &value, sizeof(Amount));
    uint64_t significand;
    uint16_t signAndExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    return {(signAndExponent & 0x8000) != 0, static_cast<uint16_t>(signAndExponent & 0x7FFF),
            significand};
}

inline Amount JoinExtended(const TExtendedBits &bits) {
    unsigned char bytes[sizeof(Amount)] = {};
    const auto signAndExponent =
        static_cast<uint16_t>((bits.Negative ? 0x8000 : 0) | bits.BiasedExponent);
    std::memcpy(bytes, &bits.Significand, 8);
    std::memcpy(bytes + 8, &signAndExponent, 2);
    Amount value;
    std::memcpy(&value, bytes, sizeof(Amount));
    return value;
}
