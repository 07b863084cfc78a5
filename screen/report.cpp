/*
 * Turns a caught exception into a Report for the user. The heading comes from the exception's
 * type, and the body is its message followed by what happens next.
 */
#include "report.h"

#include "quiz/quizerror.h"

#include <new>

namespace screen {

namespace {

std::string headingOf(const std::exception& error) {
    // A quiz error is headed by the text of its kind with a full stop added; only other exceptions
    // fall through to the general headings below.
    if (const auto* quizError = dynamic_cast<const quiz::QuizError*>(&error)) {
        return std::string(quiz::kindText(quizError->kind())) + '.';
    }
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return "Pellucor ran out of memory.";
    }
    return "Pellucor met an unexpected error.";
}

} // namespace

Report reportOf(const std::exception& error, AfterReport after) {
    // The last sentence of the body follows `after`, so the reader learns whether the program
    // closes or the quiz stays.
    return {headingOf(error),
            std::string(error.what()) + (after == AfterReport::Close
                                             ? "\n\nPellucor will now close."
                                             : "\n\nThe quiz on show stays."),
            after};
}

} // namespace screen
