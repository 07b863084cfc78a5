#include "quizstate.h"

#include "textcodec.h"

#include <algorithm>

namespace quiz {

std::string numberText(int n) {
    std::string text = std::to_string(n);
    if (n >= 0) {
        text.insert(text.begin(), ' ');
    }
    return text;
}

const std::string& QuizState::stepNext() {
    position_ = static_cast<std::int16_t>(position_ + 1);
    // With no questions the count never matches again; wrap at the deck's
    // end instead of running off it.
    if (position_ == deck_->questionCount + 1 || position_ > DeckCapacity) {
        position_ = 1;
    }
    return deck_->questions.at(position_);
}

const std::string& QuizState::restart() {
    position_ = 1;
    return deck_->questions.at(position_);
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
    return quiz::splitAnswer(deck_->answers.at(position_));
}

std::string QuizState::progressText() const {
    return numberText(position_) + " /" + numberText(deck_->questionCount);
}

} // namespace quiz
