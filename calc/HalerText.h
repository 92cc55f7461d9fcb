// Exact text forms of THaler: a reader of crowns with up to two decimals and a writer with two.
// Integer-only, independent of any locale.
#pragma once

#include "Garnishment.h"

#include <optional>
#include <string>
#include <string_view>

/// Reads crowns as written by a user or a file: an optional '-', digits, and optionally a ',' or
/// a '.' followed by one or two digits ("1234", "1234,5", "1234.56", "-0.50"). No spaces, no
/// digit grouping, at least one digit before the separator. Gives nothing for any other text and
/// for an amount whose haléře do not fit THaler.
std::optional<THaler> ReadHaler(std::string_view text) noexcept;

/// Writes crowns with exactly two decimals and the given separator ("1234.56", "-0.50", "0.00").
std::string HalerText(THaler amount, char decimalSeparator = '.');
