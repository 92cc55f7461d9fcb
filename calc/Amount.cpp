// Whole-number conversions of Amounts with a defined outcome for every input.
#include "Amount.h"

#include "FloatErrors.h"

#include <cmath>

namespace {

// Rounds in the current rounding mode, which the program keeps at nearest with ties to even. The
// x87 instruction is used directly: the library call and a cast, which switches the rounding mode
// for each conversion, both cost several times more.
int64_t RoundInCurrentMode(Amount value) noexcept {
#if defined(__x86_64__) || defined(__i386__)
    int64_t result;
    asm("fistpll %0" : "=m"(result) : "t"(value) : "st");
    return result;
#else
    return std::llrint(value);
#endif
}

} // namespace

int64_t RoundToInt64(Amount value) {
    // -2^63 - 0.5 would round to -2^63 but lies between two representable values; 2^63 - 0.5
    // rounds to 2^63, which no longer fits.
    if (!(value >= -0x1p63L && value < 0x1p63L - 0.5L))
        throw EInvalidOp();
    return RoundInCurrentMode(value);
}

int64_t TruncToInt64(Amount value) {
    if (!(value > -0x1p63L - 1.0L && value < 0x1p63L))
        throw EInvalidOp();
    // The nearest whole number is the truncation or its neighbour away from zero. Near the ends
    // of the range the nearest may not fit, and there the slower cast serves.
    if (value >= 0x1p62L || value <= -0x1p62L)
        return static_cast<int64_t>(value);
    const int64_t nearest = RoundInCurrentMode(value);
    if (value >= 0 && static_cast<Amount>(nearest) > value)
        return nearest - 1;
    if (value < 0 && static_cast<Amount>(nearest) < value)
        return nearest + 1;
    return nearest;
}
