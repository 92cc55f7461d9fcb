// Amount: a money value in crowns in the x87 80-bit extended format, and the whole-number
// conversions of the calculation.
#pragma once

#include <cstdint>
#include <limits>

using Amount = long double;
static_assert(std::numeric_limits<Amount>::digits == 64,
              "Amount must be the 80-bit extended format with a 64-bit significand");
static_assert(std::numeric_limits<Amount>::is_iec559);

/// Nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
/// Raises EInvalidOp when the result does not fit a signed 64-bit integer or the value is NaN.
int64_t RoundToInt64(Amount value);

/// Whole part toward zero (2.7 -> 2, -2.7 -> -2).
/// Raises EInvalidOp when the result does not fit a signed 64-bit integer or the value is NaN.
int64_t TruncToInt64(Amount value);
