// The number conversions of the program: the amount text that a number field shows and the
// haléře it shows, the reading of typed text as an Amount, whole numbers as text and the lenient
// reading of a count. They
// follow the regional decimal separator, which the platform layer reads from the regional settings
// (RegionalSettings.h). No Amount passes through double on the way, and nothing here needs Qt.
#pragma once

#include "Amount.h"
#include "Exception.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A text that does not read as a number. The message quotes the whole text:
/// "'<text>' is not a valid floating point value".
class EConvertError final : public Exception {
public:
    explicit EConvertError(std::u16string_view text);
};

/// The regional decimal separator that every conversion uses; ',' until set otherwise.
char16_t DecimalSeparator();

/// Replaces the regional decimal separator.
void SetDecimalSeparator(char16_t separator);

/// The amount text of `value` in real mode: `digits` is the precision (held within 2 to 18),
/// `decimals` the number of decimals (negative counts as 0, more than 18 as 18). The value is
/// first taken to 18 significant digits (nearest, ties to even), then cut with halves away from
/// zero; past the precision the scientific form "1,2E02" is written. Infinities and NaN, which
/// the checked arithmetic never produces, give "INF", "-INF" and "NAN"; so do the x87 encodings
/// that the hardware treats as invalid operands (unnormals, pseudo-infinities, pseudo-NaNs).
std::u16string FloatToText(Amount value, int digits, int decimals);

/// The whole haléře that the amount text of `value` with two decimals shows, FloatToText(value,
/// 18, 2) read as crowns, with the same rounding; nothing for a text that is not an amount whose
/// crowns ReadHaler reads (INF, NAN, the scientific form, 92 233 720 368 547 758 crowns or more).
std::optional<int64_t> AmountToHaler(Amount value);

/// Decimal digits with a leading '-' when negative, no separators.
std::u16string IntegerToText(int64_t value);

/// Reads an amount: spaces (32 only) around, an optional sign, digits with an optional decimal
/// separator (at least a digit or the separator), an optional exponent "E"/"e" with an optional
/// sign and optional digits (none counts as 0). The result is the nearest extended value, ties to
/// even; values below the subnormal range become a zero of the text's sign, and "-0" gives -0.
/// Raises EConvertError for any other text and for a value beyond the extended range.
Amount TextToAmount(std::u16string_view text);

/// Reads a count, never failing: spaces (32) at the start, an optional sign, "$", "x", "X", "0x"
/// or "0X" for hexadecimal, then digits to the end. A text that stops at another character gives
/// the value of the digits before it without the sign; no digits give 0. A magnitude beyond 32
/// bits saturates: to 2147483647, or to -2147483648 for a negative text read to its end.
int32_t TextToCount(std::u16string_view text);
