// The amount text: an extended value written with a precision and a number of decimals, exact
// for every value. The value is first taken to 18 significant digits (nearest, ties to even), by
// 128-bit arithmetic for the values a wage calculator meets and by big numbers for the rest; the
// cut to the shown digits then rounds that digit string once more, halves away from zero. The
// haléře of a text with two decimals come from the same figures.
#include "BigNatural.h"
#include "Conversions.h"
#include "Digits.h"
#include "ExtendedBits.h"
#include "HalerText.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace {

constexpr int SignificantDigits = 18;

/// Where the part of a value below the kept digits lies, measured in units of the last kept digit.
enum class TRest { Zero, BelowHalf, Half, AboveHalf };

TRest RestOf(bool halfBit, bool lowerBits) {
    if (halfBit)
        return lowerBits ? TRest::AboveHalf : TRest::Half;
    return lowerBits ? TRest::BelowHalf : TRest::Zero;
}

/// floor(value * 10^scale) with the rest, for value = significand * 2^exponent.
struct TScaled {
    uint64_t Whole;
    TRest Rest;
};

TScaled ScaleExactly(uint64_t significand, int64_t exponent, int64_t scale) {
    if (exponent < 0 && scale >= 0 && scale < static_cast<int64_t>(PowersOfTen.size()) &&
        exponent > -128) {
        // From about 0.01 to 2^63: one 64 by 64-bit product holds value * 10^scale * 2^shift.
        const UInt128 product = static_cast<UInt128>(significand) * PowersOfTen[scale];
        const int shift = static_cast<int>(-exponent);
        const UInt128 half = static_cast<UInt128>(1) << (shift - 1);
        const UInt128 rest = product & ((half << 1) - 1);
        return {static_cast<uint64_t>(product >> shift),
                RestOf((rest & half) != 0, (rest & (half - 1)) != 0)};
    }
    // value * 10^scale = significand * 5^scale * 2^(exponent + scale)
    const int64_t binaryShift = exponent + scale;
    if (scale >= 0) {
        TBigNatural number = TBigNatural::PowerOfFive(scale);
        number.MultiplyAdd(significand, 0);
        if (binaryShift >= 0) {
            number.ShiftLeft(binaryShift);
            return {static_cast<uint64_t>(number.Low128()), TRest::Zero};
        }
        const bool lowerBits = number.ShiftRight(-binaryShift - 1);
        const bool halfBit = (number.Low128() & 1) != 0;
        number.ShiftRight(1);
        return {static_cast<uint64_t>(number.Low128()), RestOf(halfBit, lowerBits)};
    }
    TBigNatural number(significand);
    TBigNatural divisor = TBigNatural::PowerOfFive(-scale);
    if (binaryShift >= 0)
        number.ShiftLeft(binaryShift);
    else
        divisor.ShiftLeft(-binaryShift);
    const auto whole = static_cast<uint64_t>(number.DivideSmallQuotient(divisor));
    if (number.IsZero())
        return {whole, TRest::Zero};
    number.ShiftLeft(1);
    const int half = number.Compare(divisor);
    return {whole, half < 0 ? TRest::BelowHalf : half == 0 ? TRest::Half : TRest::AboveHalf};
}

/// A nonzero magnitude as Digits * 10^(Exponent - 18), Digits having exactly 18 digits: Exponent
/// is the number of digits before the decimal point.
struct TDecimal {
    uint64_t Digits;
    int64_t Exponent;
};

TDecimal ToDecimal(uint64_t significand, int64_t exponent) {
    const int64_t binaryMagnitude = 63 - std::countl_zero(significand) + exponent;
    // floor(binaryMagnitude * log10(2)), exact over the whole extended range; the true digit
    // count is this plus one or plus two.
    constexpr int64_t Log10Of2 = 0x4D104D427DE7FBCC; // log10(2) * 2^64
    const auto estimate =
        static_cast<int64_t>((static_cast<__int128>(binaryMagnitude) * Log10Of2) >> 64) + 1;
    TScaled scaled = ScaleExactly(significand, exponent, SignificantDigits - estimate);
    TDecimal result{scaled.Whole, estimate};
    if (scaled.Whole >= PowersOfTen[SignificantDigits]) {
        const uint64_t dropped = scaled.Whole % 10;
        result.Digits = scaled.Whole / 10;
        ++result.Exponent;
        if (dropped == 0)
            scaled.Rest = scaled.Rest == TRest::Zero ? TRest::Zero : TRest::BelowHalf;
        else if (dropped == 5)
            scaled.Rest = scaled.Rest == TRest::Zero ? TRest::Half : TRest::AboveHalf;
        else
            scaled.Rest = dropped < 5 ? TRest::BelowHalf : TRest::AboveHalf;
    }
    if (scaled.Rest == TRest::AboveHalf || (scaled.Rest == TRest::Half && result.Digits % 2 != 0))
        ++result.Digits;
    if (result.Digits == PowersOfTen[SignificantDigits]) {
        result.Digits = PowersOfTen[SignificantDigits - 1];
        ++result.Exponent;
    }
    return result;
}

/// The figures that an amount text shows of a finite value: Figures[0..Kept) are its significant
/// digits once cut, without trailing zeros, and Exponent is the number of digits before the
/// decimal point. Kept is 0 where the text shows zero.
struct TShown {
    char16_t Figures[SignificantDigits];
    int Kept;
    int64_t Exponent;
};

bool IsSpecialText(const TExtendedBits &bits) {
    const bool invalidOperand =
        bits.BiasedExponent != 0 && (bits.Significand & ExtendedIntegerBit) == 0;
    return bits.BiasedExponent == ExtendedSpecialExponent || invalidOperand;
}

/// The value taken to 18 significant digits, then cut to `precision` digits and `places`
/// decimals, halves away from zero.
TShown ShownFigures(const TExtendedBits &bits, int precision, int places) {
    TShown shown{};
    if (bits.Significand == 0)
        return shown;
    // Subnormals (and the pseudo-denormals that the hardware reads alike) scale as exponent 1.
    const int64_t exponent = std::max<int64_t>(bits.BiasedExponent, 1) - ExtendedBias - 63;
    const TDecimal decimal = ToDecimal(bits.Significand, exponent);
    if (decimal.Exponent + places < 0)
        return shown;
    shown.Exponent = decimal.Exponent;
    char16_t *const figures = shown.Figures;
    WriteDigits(std::end(shown.Figures), decimal.Digits, SignificantDigits);
    auto kept = static_cast<int>(std::min<int64_t>(decimal.Exponent + places, precision));
    if (kept < SignificantDigits && figures[kept] >= u'5') {
        int position = kept - 1;
        while (position >= 0 && figures[position] == u'9')
            figures[position--] = u'0';
        if (position >= 0) {
            ++figures[position];
        } else {
            figures[0] = u'1';
            kept = 1;
            ++shown.Exponent;
        }
    }
    while (kept > 0 && figures[kept - 1] == u'0')
        --kept;
    shown.Kept = kept;
    return shown;
}

std::u16string ZeroText(int decimals) {
    std::u16string text(u"0");
    if (decimals > 0) {
        text += DecimalSeparator();
        text.append(static_cast<size_t>(decimals), u'0');
    }
    return text;
}

void AppendUnsigned(std::u16string &text, uint64_t value, int minimumDigits) {
    char16_t buffer[20];
    text.append(WriteDigits(std::end(buffer), value, minimumDigits), std::end(buffer));
}

} // namespace

std::u16string FloatToText(Amount value, int digits, int decimals) {
    const TExtendedBits bits = SplitExtended(value);
    if (IsSpecialText(bits)) {
        if (bits.Significand == ExtendedIntegerBit)
            return bits.Negative ? u"-INF" : u"INF";
        return u"NAN";
    }
    const int precision = std::clamp(digits, 2, SignificantDigits);
    const int places = std::clamp(decimals, 0, SignificantDigits);
    const TShown shown = ShownFigures(bits, precision, places);
    if (shown.Kept == 0)
        return ZeroText(places);
    const char16_t *const figures = shown.Figures;
    const int kept = shown.Kept;

    std::u16string text;
    text.reserve(static_cast<size_t>(precision + places + 8));
    if (bits.Negative)
        text += u'-';
    if (shown.Exponent > precision) {
        text += figures[0];
        if (kept > 1) {
            text += DecimalSeparator();
            text.append(figures + 1, figures + kept);
        }
        text += u'E';
        AppendUnsigned(text, static_cast<uint64_t>(shown.Exponent - 1), places <= 4 ? places : 1);
        return text;
    }
    const auto integerDigits = static_cast<int>(std::max<int64_t>(shown.Exponent, 0));
    if (integerDigits == 0)
        text += u'0';
    for (int i = 0; i < integerDigits; ++i)
        text += i < kept ? figures[i] : u'0';
    if (places > 0) {
        text += DecimalSeparator();
        const auto leadingZeros = static_cast<int>(std::max<int64_t>(-shown.Exponent, 0));
        text.append(static_cast<size_t>(leadingZeros), u'0');
        int written = leadingZeros;
        for (int i = integerDigits; i < kept; ++i, ++written)
            text += figures[i];
        text.append(static_cast<size_t>(places - written), u'0');
    }
    return text;
}

std::optional<int64_t> AmountToHaler(Amount value) {
    const TExtendedBits bits = SplitExtended(value);
    if (IsSpecialText(bits))
        return std::nullopt;
    constexpr int places = 2;
    const TShown shown = ShownFigures(bits, SignificantDigits, places);
    if (shown.Kept == 0)
        return 0;
    // Crowns of 18 digits or more, and the scientific form, are beyond what a THaler holds.
    constexpr int64_t mostCrownDigits = 17;
    if (shown.Exponent > mostCrownDigits)
        return std::nullopt;
    // The figures with zeros after them up to the second decimal, which the cut never passes:
    // below 10^19, so within 64 bits.
    uint64_t haler = 0;
    for (int i = 0; i < shown.Kept; ++i)
        haler = haler * 10 + (shown.Figures[i] - u'0');
    haler *= PowersOfTen[static_cast<size_t>(shown.Exponent + places - shown.Kept)];
    if (haler / HalerPerCrown > static_cast<uint64_t>(MaxHalerCrowns))
        return std::nullopt;
    const auto magnitude = static_cast<int64_t>(haler);
    return bits.Negative ? -magnitude : magnitude;
}
