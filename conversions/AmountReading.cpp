// Reading a typed text as an Amount: the text's grammar, then the nearest extended value of the
// decimal number it spells (ties to even), subnormals included. Short numbers go through 128-bit
// integers, the rest through big numbers; no floating-point operation takes part, so the result
// does not depend on the rounding mode or the precision control of the moment.
#include "BigNatural.h"
#include "Conversions.h"
#include "Digits.h"
#include "ExtendedBits.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace {

/// Any decimal number halfway between two adjacent extended values has fewer significant digits
/// than this (at most 11 516, reached near the smallest subnormals). Digits past it can change the
/// result only by not all being zero, and then act as a sticky bit.
constexpr int64_t MaxSignificantDigits = 12000;
/// 0.1 * 10^4934 already exceeds the largest extended value, about 1.19e4932.
constexpr int64_t OverflowDecimalExponent = 4934;
/// 0.999... * 10^-4951 lies below half the smallest subnormal, about 1.82e-4951.
constexpr int64_t UnderflowDecimalExponent = -4951;
/// Far beyond both limits; saturating at it keeps a very long exponent from overflowing.
constexpr int64_t ExponentCap = 1'000'000'000'000'000;

int BitLength(UInt128 value) {
    const auto high = static_cast<uint64_t>(value >> 64);
    if (high != 0)
        return 128 - std::countl_zero(high);
    return 64 - std::countl_zero(static_cast<uint64_t>(value));
}

/// The extended value nearest to (scaled + sticky * epsilon) * 2^-binaryScale, where scaled > 0
/// and, if sticky, scaled has at least 66 bits. Empty when it overflows the extended range.
std::optional<Amount> RoundToExtended(UInt128 scaled, bool sticky, int64_t binaryScale,
                                      bool negative) {
    const int64_t magnitude = BitLength(scaled) - 1 - binaryScale;
    int64_t lowestBit = std::max(magnitude - 63, SubnormalLowestBit);
    const int64_t shift = lowestBit + binaryScale;
    uint64_t significand = 0;
    bool roundBit = false;
    if (shift <= 0) {
        significand = static_cast<uint64_t>(scaled << -shift);
    } else if (shift > 128) {
        sticky = true;
    } else {
        if (shift < 128)
            significand = static_cast<uint64_t>(scaled >> shift);
        const UInt128 half = static_cast<UInt128>(1) << (shift - 1);
        roundBit = (scaled & half) != 0;
        sticky = sticky || (scaled & (half - 1)) != 0;
    }
    if (roundBit && (sticky || (significand & 1) != 0)) {
        if (significand == UINT64_MAX) {
            significand = ExtendedIntegerBit;
            ++lowestBit;
        } else {
            ++significand;
        }
    }
    if ((significand & ExtendedIntegerBit) == 0)
        return JoinExtended({negative, 0, significand});
    const int64_t biased = lowestBit + 63 + ExtendedBias;
    if (biased >= ExtendedSpecialExponent)
        return std::nullopt;
    return JoinExtended({negative, static_cast<uint16_t>(biased), significand});
}

/// The significant digits of the text, without the leading and trailing zeros.
class TDigits {
public:
    TDigits(std::u16string_view integer, std::u16string_view fraction)
        : FInteger(integer), FFraction(fraction) {}

    int64_t Size() const { return static_cast<int64_t>(FInteger.size() + FFraction.size()); }
    int64_t IntegerSize() const { return static_cast<int64_t>(FInteger.size()); }
    char16_t At(int64_t index) const {
        const auto position = static_cast<size_t>(index);
        return position < FInteger.size() ? FInteger[position]
                                          : FFraction[position - FInteger.size()];
    }
    /// The digits from `begin` to before `end`, at most 19 of them, as a whole number.
    uint64_t Value(int64_t begin, int64_t end) const {
        uint64_t value = 0;
        for (int64_t i = begin; i < end; ++i)
            value = value * 10 + static_cast<uint64_t>(At(i) - u'0');
        return value;
    }

private:
    std::u16string_view FInteger;
    std::u16string_view FFraction;
};

std::optional<Amount> Convert(const TDigits &digits, int64_t exponent, bool negative) {
    const Amount zero = negative ? -0.0L : 0.0L;
    int64_t first = 0;
    while (first < digits.Size() && digits.At(first) == u'0')
        ++first;
    if (first == digits.Size())
        return zero;
    int64_t last = digits.Size() - 1;
    while (digits.At(last) == u'0')
        --last;
    // The value is 0.d1d2d3... * 10^pointPosition.
    const int64_t pointPosition = digits.IntegerSize() - first + exponent;
    if (pointPosition >= OverflowDecimalExponent)
        return std::nullopt;
    if (pointPosition < UnderflowDecimalExponent)
        return zero;
    int64_t count = last - first + 1;
    const bool sticky = count > MaxSignificantDigits;
    count = std::min(count, MaxSignificantDigits);
    // From here the value is (whole + sticky * epsilon) * 10^decimalScale.
    const int64_t decimalScale = pointPosition - count;

    if (count <= 19) {
        const uint64_t whole = digits.Value(first, first + count);
        if (decimalScale >= 0 && decimalScale <= 19)
            return RoundToExtended(static_cast<UInt128>(whole) *
                                       PowersOfTen[static_cast<size_t>(decimalScale)],
                                   false, 0, negative);
        if (decimalScale < 0 && decimalScale >= -18) {
            const uint64_t divisor = PowersOfTen[static_cast<size_t>(-decimalScale)];
            // Enough bits for the significand, a round bit and one more, so that the remainder
            // can stand for everything below.
            const int binaryScale = 66 + BitLength(divisor) - BitLength(whole);
            const UInt128 numerator = static_cast<UInt128>(whole) << binaryScale;
            return RoundToExtended(numerator / divisor, numerator % divisor != 0, binaryScale,
                                   negative);
        }
    }

    TBigNatural number;
    constexpr int ChunkDigits = 19;
    for (int64_t i = first; i < first + count;) {
        const int64_t chunkEnd = std::min(i + ChunkDigits, first + count);
        number.MultiplyAdd(PowersOfTen[static_cast<size_t>(chunkEnd - i)],
                           digits.Value(i, chunkEnd));
        i = chunkEnd;
    }
    if (decimalScale >= 0) {
        // 10^scale = 5^scale * 2^scale; the power of two goes into the binary scale.
        number.Multiply(TBigNatural::PowerOfFive(decimalScale));
        const int64_t excess = std::max<int64_t>(number.BitLength() - 128, 0);
        const bool dropped = number.ShiftRight(excess);
        return RoundToExtended(number.Low128(), sticky || dropped, -decimalScale - excess,
                               negative);
    }
    TBigNatural divisor = TBigNatural::PowerOfFive(-decimalScale);
    // 10^-scale = 5^-scale * 2^-scale: divide by the power of five, with the power of two and
    // enough extra bits for a quotient of 66 or 67 bits in the binary scale.
    const int64_t extraBits = 66 + divisor.BitLength() - number.BitLength();
    if (extraBits >= 0)
        number.ShiftLeft(extraBits);
    else
        divisor.ShiftLeft(-extraBits);
    const UInt128 quotient = number.DivideSmallQuotient(divisor);
    return RoundToExtended(quotient, sticky || !number.IsZero(), extraBits - decimalScale,
                           negative);
}

} // namespace

Amount TextToAmount(std::u16string_view text) {
    const char16_t separator = DecimalSeparator();
    const size_t size = text.size();
    size_t i = 0;
    while (i < size && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < size && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const size_t integerBegin = i;
    while (i < size && IsDigit(text[i]))
        ++i;
    const std::u16string_view integer = text.substr(integerBegin, i - integerBegin);
    std::u16string_view fraction;
    bool hasSeparator = false;
    if (i < size && text[i] == separator) {
        hasSeparator = true;
        const size_t fractionBegin = ++i;
        while (i < size && IsDigit(text[i]))
            ++i;
        fraction = text.substr(fractionBegin, i - fractionBegin);
    }
    if (integer.empty() && !hasSeparator)
        throw EConvertError(text);
    int64_t exponent = 0;
    if (i < size && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < size && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        for (; i < size && IsDigit(text[i]); ++i)
            exponent = std::min(exponent * 10 + (text[i] - u'0'), ExponentCap);
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < size && text[i] == u' ')
        ++i;
    if (i != size)
        throw EConvertError(text);
    const std::optional<Amount> value = Convert(TDigits(integer, fraction), exponent, negative);
    if (!value)
        throw EConvertError(text);
    return *value;
}
