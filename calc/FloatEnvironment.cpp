// Start-up settings of the x87 unit, and the errors for results that are not finite.
#include "FloatEnvironment.h"

#include "FloatErrors.h"

#include <cfenv>
#include <cmath>
#include <cstdint>

void InitFloatEnvironment() {
    std::fesetround(FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__)
    // Precision control (bits 8-9) to 11: every x87 result is rounded to 64 significand bits.
    uint16_t control;
    asm volatile("fnstcw %0" : "=m"(control));
    control = static_cast<uint16_t>(control | 0x0300);
    asm volatile("fldcw %0" : : "m"(control));
#endif
}

void RaiseNonFinite(Amount value) {
    if (std::isnan(value))
        throw EInvalidOp();
    throw EOverflow();
}
