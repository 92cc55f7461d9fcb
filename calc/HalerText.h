// Exact text forms of THaler: a reader of crowns with up to two decimals, and the one writer of an
// amount with two, which every front end uses. Integer-only, independent of any locale.
#pragma once

#include "Garnishment.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

/// The most crowns that ReadHaler reads: any amount up to them and 99 haléřů fits THaler.
inline constexpr THaler MaxHalerCrowns = (std::numeric_limits<THaler>::max() - 99) / HalerPerCrown;

/// Reads crowns as written by a user or a file: an optional '-', digits, and optionally a ',' or
/// a '.' followed by one or two digits ("1234", "1234,5", "1234.56", "-0.50"). No spaces, no
/// digit grouping, at least one digit before the separator. Gives nothing for any other text and
/// for an amount whose haléře do not fit THaler.
std::optional<THaler> ReadHaler(std::string_view text) noexcept;

/// ReadHaler into `amount`, which is left unchanged where it gives false. A batch reads its
/// amounts this way: a flag beside the value, as the optional has it, is stored and loaded again
/// on its way back, which costs more than the reading itself.
bool ReadHaler(std::string_view text, THaler &amount) noexcept;

/// The longest text of an amount: a sign, 17 digits of crowns, the separator and two decimals.
inline constexpr std::size_t MaxHalerTextLength = 21;

/// Writes crowns with exactly two decimals and the given separator ("1234.56", "-0.50", "0.00")
/// at `out`, which has room for MaxHalerTextLength bytes, and gives the end. A batch writes a
/// dozen a line, so no string is made.
char *WriteHaler(char *out, THaler amount, char decimalSeparator = '.') noexcept;

/// The text that WriteHaler writes, as a string.
std::string HalerText(THaler amount, char decimalSeparator = '.');
