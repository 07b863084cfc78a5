#pragma once

#include "quizdeck.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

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
// The questions come in file order, or shuffled: then each round walks every
// question once in an order of its own, and the position counts through the
// round. The deck must outlive the state; the state never changes it.
class QuizState {
public:
    explicit QuizState(const QuizDeck& deck) : deck_(&deck) {}
    // Shuffled rounds, drawn from `random`.
    QuizState(const QuizDeck& deck, std::mt19937 random);

    // 0 until the first stepNext, then how far through the round the quiz is:
    // in file order, the number of the question on show.
    std::int16_t position() const { return position_; }

    // Moves to the next question, back to the first after the last, and
    // returns its text.
    const std::string& stepNext();

    // Moves to the first question of the round and returns its text.
    const std::string& restart();

    // The text of the question on show.
    const std::string& question() const;

    // Whether the place on show still stands once the deck has been read
    // anew, having held `previousCount` questions before: in file order when
    // the deck still has the question on show, shuffled when it has as many
    // questions as before (the round's order then stays too).
    bool placeStands(int previousCount) const;

    // The answer on show, split by quiz::splitAnswer.
    AnswerParts splitAnswer() const;

    // The counter, e.g. " 4 / 120".
    std::string progressText() const;

private:
    // The order of one shuffled round, and where the next one comes from.
    struct Shuffle {
        std::mt19937 random;
        std::vector<std::int16_t> order; // slot numbers
    };

    int slot() const;
    void shuffleRound();

    const QuizDeck* deck_;
    std::int16_t position_ = 0;
    std::optional<Shuffle> shuffle_;
};

} // namespace quiz
