// The floating-point environment of the calculation and the checks that turn the invalid,
// divide-by-zero and overflow flags into errors. A hardware trap would end the process, so the
// flags are tested instead: clear them before an operation, raise the error after it.
#pragma once

/// Sets rounding to nearest and the x87 precision to the full 64-bit significand.
void InitFloatEnvironment();

/// Clears the flags that RaiseFloatErrors looks at. Kept out of line, so that the compiler
/// cannot move the guarded arithmetic across it.
[[gnu::noinline]] void ClearFloatErrors() noexcept;

/// Raises EInvalidOp, EZeroDivide or EOverflow (in this precedence) if the matching flag has been
/// set since ClearFloatErrors, and clears the flags.
[[gnu::noinline]] void RaiseFloatErrors();

/// Runs one operation between ClearFloatErrors and RaiseFloatErrors.
template <typename Operation> void GuardFloat(Operation operation) {
    ClearFloatErrors();
    operation();
    RaiseFloatErrors();
}
