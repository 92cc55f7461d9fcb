// Kept in a translation unit of its own: the calls must stay where the guarded code puts them.
#include "FloatChecks.h"

#include "Errors.h"

#include <cfenv>
#include <cstdint>

namespace {
constexpr int CheckedFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

void InitFloatEnvironment() {
    std::fesetround(FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__)
    // Precision control (bits 8-9) to 11: round every x87 result to 64 significand bits.
    uint16_t control;
    asm volatile("fnstcw %0" : "=m"(control));
    control = static_cast<uint16_t>(control | 0x0300);
    asm volatile("fldcw %0" : : "m"(control));
#endif
    std::feclearexcept(CheckedFlags);
}

void ClearFloatErrors() noexcept {
    if (std::fetestexcept(CheckedFlags))
        std::feclearexcept(CheckedFlags);
}

void RaiseFloatErrors() {
    const int raised = std::fetestexcept(CheckedFlags);
    if (!raised)
        return;
    std::feclearexcept(CheckedFlags);
    if (raised & FE_INVALID)
        throw EInvalidOp();
    if (raised & FE_DIVBYZERO)
        throw EZeroDivide();
    throw EOverflow();
}
