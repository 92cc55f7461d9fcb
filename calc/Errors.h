// The errors that the program's arithmetic and conversions raise. Each carries the text that the
// error box shows, in UTF-8.
#pragma once

#include <stdexcept>
#include <string>

/// Root of the program's errors.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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
