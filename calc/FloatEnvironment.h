// The floating-point environment of the calculation, and the check that keeps infinities and NaNs
// out of it. The engine uses only addition, subtraction, multiplication and comparison, so from
// finite inputs an overflow always leaves an infinity and an invalid operation a NaN; checking each
// result costs a register comparison, where reading the x87 status word would stall the unit.
#pragma once

#include "Amount.h"

#include <cmath>
#include <limits>

/// Sets rounding to nearest with ties to even and the x87 precision to the full 64-bit
/// significand. Called once at start-up; the environment is kept for the whole run.
void InitFloatEnvironment();

/// Raises EOverflow for an infinity and EInvalidOp for a NaN.
[[noreturn]] void RaiseNonFinite(Amount value);

/// Raises EOverflow or EInvalidOp unless the value is finite.
inline void CheckFinite(Amount value) {
    if (!(std::fabs(value) <= std::numeric_limits<Amount>::max())) [[unlikely]]
        RaiseNonFinite(value);
}
