#include "quizstate.h"

#include "table.h"
#include "text.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace quiz {

std::string numberText(int n) {
    std::string text = std::to_string(n);
    if (n >= 0) {
        text.insert(text.begin(), ' ');
    }
    return text;
}

QuizState::QuizState(const QuizDeck& deck, std::mt19937 random)
    : deck_(&deck), shuffle_(Shuffle{random, {}}) {
    shuffle_->order.resize(static_cast<std::size_t>(std::max<int>(deck.questionCount, 0)));
    std::iota(shuffle_->order.begin(), shuffle_->order.end(), std::int16_t{1});
    shuffleRound();
}

// A new round in a new order. It does not open with the question that ended
// the round before, so no question is shown twice running.
void QuizState::shuffleRound() {
    std::vector<std::int16_t>& order = shuffle_->order;
    if (order.size() < 2) {
        return;
    }
    const std::int16_t last = order.back();
    std::shuffle(order.begin(), order.end(), shuffle_->random);
    if (order.front() == last) {
        std::swap(order.front(), order.back());
    }
}

// The slot of the question on show.
int QuizState::slot() const {
    if (shuffle_ && position_ >= 1 && position_ <= std::ssize(shuffle_->order)) {
        return shuffle_->order[static_cast<std::size_t>(position_ - 1)];
    }
    return position_;
}

const std::string& QuizState::stepNext() {
    position_ = static_cast<std::int16_t>(position_ + 1);
    // With no questions the count never matches again; wrap at the deck's
    // end instead of running off it.
    if (position_ == deck_->questionCount + 1 || position_ > DeckCapacity) {
        position_ = 1;
        if (shuffle_) {
            shuffleRound();
        }
    }
    return deck_->questions.at(slot());
}

const std::string& QuizState::restart() {
    position_ = 1;
    return deck_->questions.at(slot());
}

const std::string& QuizState::question() const {
    return deck_->questions.at(slot());
}

bool QuizState::placeStands(int previousCount) const {
    if (position_ < 1) {
        return false;
    }
    return shuffle_ ? deck_->questionCount == previousCount : position_ <= deck_->questionCount;
}

AnswerParts splitAnswer(std::string_view answer) {
    const std::int32_t bracket = charPosition(answer, '(');
    if (bracket == 0) {
        return {std::string(answer), ""}; // no reference at all
    }
    const std::int32_t leftLength = std::max(bracket - 2, 0);
    const std::int32_t rightLength = charCount(answer) - bracket + 1;
    return {std::string(firstChars(answer, leftLength)),
            std::string(lastChars(answer, rightLength))};
}

AnswerParts QuizState::splitAnswer() const {
    if (deck_->references) {
        return {deck_->answers.at(slot()), referenceText(deck_->references->at(slot()))};
    }
    return quiz::splitAnswer(deck_->answers.at(slot()));
}

std::string QuizState::progressText() const {
    return numberText(position_) + " /" + numberText(deck_->questionCount);
}

} // namespace quiz
