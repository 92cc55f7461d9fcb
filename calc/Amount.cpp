// Whole-number conversions of Amounts with a defined outcome for every input.
#include "Amount.h"

#include "Errors.h"

#include <cmath>

int64_t RoundToInt64(Amount value) {
    // -2^63 - 0.5 rounds to -2^63 (even) and is not representable anyway; 2^63 - 0.5 rounds to
    // 2^63, which no longer fits.
    if (!(value >= -0x1p63L && value < 0x1p63L - 0.5L))
        throw EInvalidOp();
    return std::llrint(value);
}

int64_t TruncToInt64(Amount value) {
    if (!(value > -0x1p63L - 1.0L && value < 0x1p63L))
        throw EInvalidOp();
    return static_cast<int64_t>(value);
}
