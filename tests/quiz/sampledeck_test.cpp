#include "quizfiles.h"

#include "quiz/quizdeck.h"
#include "quiz/quizstate.h"

#include <fstream>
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

// Saved as "Unicode" by an old editor: UTF-16 LE with a byte-order mark and
// CR LF line ends. The sample quiz is ASCII, so each byte becomes a unit.
TEST(SampleQuiz, ReadsTheSameSavedAsUtf16) {
    const std::filesystem::path sample = std::filesystem::path(PELLUCOR_SAMPLE_DIR) / "answers.txt";
    std::ifstream in(sample, std::ios::binary);
    std::string utf16 = "\xFF\xFE";
    for (char c; in.get(c);) {
        if (c == '\n') {
            utf16.append("\r\0", 2);
        }
        utf16.append({c, '\0'});
    }
    const QuizDirectory dir;
    quiz::SlotList expected;
    quiz::SlotList read;
    const int count = quiz::readFieldFile(sample, expected);
    EXPECT_EQ(quiz::readFieldFile(dir.write("answers.txt", utf16), read), count);
    for (int slot = 1; slot <= count; ++slot) {
        EXPECT_EQ(read.at(slot), expected.at(slot)) << "answer " << slot;
    }
}
