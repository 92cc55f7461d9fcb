// The root of every error that the program raises: each carries its text, in UTF-8, as the error
// box or the command line shows it.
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
