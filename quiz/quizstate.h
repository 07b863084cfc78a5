#pragma once

#include "quizdeck.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quiz {

// The two halves of an answer: its words and the reference from the "(" on.
struct AnswerParts {
    std::string answerText;
    std::string referenceText;

    bool operator==(const AnswerParts&) const = default;
};

// An answer cut at its first "(": the answer words before it and the
// reference from the "(" on. The character just before the "(" (the blank of
// a well-formed answer) belongs to neither part; an answer without a "(" is
// all answer words.
AnswerParts splitAnswer(std::string_view answer);

// A number as decimal digits, with one leading blank when it is 0 or more.
std::string numberText(int n);

// Which question of a deck is on show, and the operations behind the buttons.
// The deck must outlive the state; the state never changes it.
class QuizState {
public:
    explicit QuizState(const QuizDeck& deck) : deck_(&deck) {}

    // 0 until the first stepNext, then the number of the question on show.
    std::int16_t position() const { return position_; }

    // Moves to the next question, back to the first after the last, and
    // returns its text.
    const std::string& stepNext();

    // Moves to the first question and returns its text.
    const std::string& restart();

    // The answer on show, split by quiz::splitAnswer.
    AnswerParts splitAnswer() const;

    // The counter, e.g. " 4 / 120".
    std::string progressText() const;

private:
    const QuizDeck* deck_;
    std::int16_t position_ = 0;
};

} // namespace quiz
