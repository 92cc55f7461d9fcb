// The errors of a floating-point operation that went wrong: the amount would be a NaN or an
// infinity. The texts are those that the error box shows.
#pragma once

#include "Exception.h"

/// A floating-point operation that went wrong.
class EMathError : public Exception {
public:
    using Exception::Exception;
};

class EInvalidOp final : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EOverflow final : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};
