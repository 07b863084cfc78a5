#include "quizdeck.h"
#include "quizstate.h"

#include <gtest/gtest.h>

// The quiz that ships with the program.
TEST(SampleQuiz, LoadsWithAnAnswerAndReferenceForEveryQuestion) {
    const quiz::QuizDeck deck = quiz::loadDeck(PELLUCOR_SAMPLE_DIR);
    quiz::SlotList answers;
    const int answerCount =
        quiz::readFieldFile(std::filesystem::path(PELLUCOR_SAMPLE_DIR) / "answers.txt", answers);
    EXPECT_GE(deck.questionCount, 100);
    EXPECT_EQ(answerCount, deck.questionCount);
    for (int slot = 1; slot <= deck.questionCount; ++slot) {
        const std::string& answer = deck.answers.at(slot);
        const std::size_t bracket = answer.find('(');
        EXPECT_FALSE(deck.questions.at(slot).empty()) << "question " << slot;
        ASSERT_NE(bracket, std::string::npos) << "answer " << slot << ": " << answer;
        EXPECT_GT(bracket, 1U) << "answer " << slot << ": " << answer;
        EXPECT_EQ(answer[bracket - 1], ' ') << "answer " << slot << ": " << answer;
        EXPECT_EQ(answer.back(), ')') << "answer " << slot << ": " << answer;
    }
}
