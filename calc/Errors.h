// The errors that the program's arithmetic and conversions raise. Each carries the text that the
// error box shows, in UTF-8.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

/// Root of the program's errors.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string &message)
        : std::runtime_error(message), FMessage(std::make_shared<const std::string>(message)) {}
    explicit Exception(const char *message) : Exception(std::string(message)) {}

    /// The whole message. what() ends at the first NUL, which a quoted pasted text may hold.
    const std::string &Message() const noexcept { return *FMessage; }

private:
    // Shared, so that copying the error, as throwing does, cannot fail.
    std::shared_ptr<const std::string> FMessage;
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
