#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quiz {

// The three ways the quiz core can fail. Every one of them ends the program
// after the window has shown its report.
enum class ErrorKind {
    FileOpen,            // a quiz file cannot be opened or read
    SubscriptOutOfRange, // an entry number outside 1 to DeckCapacity
    InvalidArgument,     // an argument the operation cannot work with
};

// Plain words for a kind, fit for the heading of an error report.
std::string_view kindText(ErrorKind kind);

class QuizError : public std::runtime_error {
public:
    QuizError(ErrorKind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind) {}

    ErrorKind kind() const noexcept { return kind_; }

private:
    ErrorKind kind_;
};

} // namespace quiz
