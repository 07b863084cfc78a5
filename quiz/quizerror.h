#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quiz {

// The two ways the quiz core can fail. The window shows each in a report;
// then a quiz that fails at start-up, or in a command, ends the program,
// while one opened or reloaded in its place leaves the quiz on show.
enum class ErrorKind {
    FileOpen,            // a quiz file cannot be opened or read
    SubscriptOutOfRange, // an entry number outside 1 to DeckCapacity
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
