/*
 * Exercises quiz::QuizState as it walks a QuizDeck. stepNext advances and returns the question,
 * and restart goes back to the first. position and progressText report where it stands, and
 * splitAnswer divides the current slot's answer into answer text and reference. deckOf fills slots
 * 1..n with "Q1".."Qn" and sets questionCount, so a returned question's text tells which slot was
 * shown. The position is 0 before any step and wraps after the last question. A state built with a
 * seeded generator walks shuffled rounds instead.
 */
#include "quiz/quizerror.h"
#include "quiz/quizstate.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using quiz::AnswerParts;

// Answers stay empty unless a test sets them. questionCount is narrowed to int16_t, which holds
// every count up to DeckCapacity, the slot that "Q1500" fills in the full-deck test.
quiz::QuizDeck deckOf(int questionCount) {
    quiz::QuizDeck deck;
    for (int slot = 1; slot <= questionCount; ++slot) {
        deck.questions.set(slot, "Q" + std::to_string(slot));
    }
    deck.questionCount = static_cast<std::int16_t>(questionCount);
    return deck;
}

// Steps `steps` times and records the position after each step, not the question text returned.
std::vector<int> positionsAfterSteps(quiz::QuizState& state, int steps) {
    std::vector<int> positions;
    for (int i = 0; i < steps; ++i) {
        state.stepNext();
        positions.push_back(state.position());
    }
    return positions;
}

TEST(QuizState, StepNextCyclesThroughTheQuestions) {
    const quiz::QuizDeck deck = deckOf(3);
    quiz::QuizState state(deck);
    EXPECT_EQ(state.position(), 0);
    // Five steps on three questions go 1, 2, 3 and then wrap to 1, 2, so the sixth step lands on
    // slot 3.
    EXPECT_EQ(positionsAfterSteps(state, 5), (std::vector<int>{1, 2, 3, 1, 2}));
    EXPECT_EQ(state.stepNext(), "Q3");
}

TEST(QuizState, RestartGoesBackToTheFirstQuestion) {
    const quiz::QuizDeck deck = deckOf(3);
    quiz::QuizState state(deck);
    positionsAfterSteps(state, 3);
    EXPECT_EQ(state.restart(), "Q1");
    EXPECT_EQ(state.position(), 1);
    EXPECT_EQ(state.stepNext(), "Q2");
}

TEST(QuizState, FullDeckWrapsAfterItsLastQuestion) {
    const quiz::QuizDeck deck = deckOf(quiz::DeckCapacity);
    quiz::QuizState state(deck);
    // After DeckCapacity - 1 steps the next step shows the last slot, and the one after wraps to
    // Q1.
    positionsAfterSteps(state, quiz::DeckCapacity - 1);
    EXPECT_EQ(state.stepNext(), "Q1500");
    EXPECT_EQ(state.stepNext(), "Q1");
}

// With questionCount 0 the position still counts up to DeckCapacity, and progressText shows it
// against 0. Only at capacity does it wrap to slot 1, whose empty text is returned.
TEST(QuizState, EmptyDeckCountsUpAndWrapsAtCapacity) {
    const quiz::QuizDeck deck = deckOf(0);
    quiz::QuizState state(deck);
    EXPECT_EQ(positionsAfterSteps(state, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(state.progressText(), " 3 / 0");
    positionsAfterSteps(state, quiz::DeckCapacity - 3);
    EXPECT_EQ(state.position(), quiz::DeckCapacity);
    EXPECT_EQ(state.stepNext(), ""); // back to slot 1 instead of off the deck
    EXPECT_EQ(state.position(), 1);
}

TEST(QuizState, ProgressText) {
    const quiz::QuizDeck deck = deckOf(120);
    quiz::QuizState state(deck);
    EXPECT_EQ(state.progressText(), " 0 / 120");
    positionsAfterSteps(state, 3);
    EXPECT_EQ(state.progressText(), " 3 / 120");
    // The blank numberText puts before 3 keeps " 3 / 120" at eight characters.
    EXPECT_EQ(state.progressText().size(), 8U);
}

// Each shuffled round shows every question once, counting 1 to n; RESET goes
// back to the round's first question, and ANSWER goes with the question shown.
TEST(QuizState, ShuffledRoundsShowEveryQuestionOnce) {
    quiz::QuizDeck deck = deckOf(5);
    for (int slot = 1; slot <= 5; ++slot) {
        deck.answers.set(slot, "A" + std::to_string(slot) + " (ref)");
    }
    // Seeding the generator with 7 fixes the shuffled order for the run, so the comparisons
    // between rounds below can be repeated.
    quiz::QuizState state(deck, std::mt19937(7));
    std::vector<std::vector<std::string>> rounds(3);
    for (auto& round : rounds) {
        for (int step = 1; step <= 5; ++step) {
            const std::string question = state.stepNext();
            EXPECT_EQ(state.position(), step);
            // Slot k's answer is "Ak (ref)", so its answer text equals "A" plus the digits after
            // "Q" only if splitAnswer reads the slot the question came from.
            EXPECT_EQ(state.splitAnswer().answerText, "A" + question.substr(1));
            round.push_back(question);
        }
    }
    EXPECT_NE(rounds[0], rounds[1]);
    EXPECT_NE(rounds[1].front(), rounds[0].back()); // never the same question twice running
    for (auto round : rounds) {
        std::sort(round.begin(), round.end());
        EXPECT_EQ(round, (std::vector<std::string>{"Q1", "Q2", "Q3", "Q4", "Q5"}));
    }
    // restart returns the first question of the current, third round and sets the position back to
    // 1.
    EXPECT_EQ(state.restart(), rounds[2].front());
    EXPECT_EQ(state.progressText(), " 1 / 5");
}

// Non-negative numbers get a leading blank where a sign would stand; -7 carries its minus sign
// there instead.
TEST(NumberText, BlankBeforeNonNegativeNumbers) {
    EXPECT_EQ(quiz::numberText(0), " 0");
    EXPECT_EQ(quiz::numberText(1500), " 1500");
    EXPECT_EQ(quiz::numberText(-7), "-7");
}

struct SplitCase {
    const char* name;
    std::string answer;
    AnswerParts expected;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

// The reference runs from the first '(' to the end. The answer text is what comes before it minus
// one character, taken as the separating blank. So "Paris(Geo)" gives "Pari", and a two-byte
// letter before the bracket is dropped whole, giving "caf". Without '(' the whole answer is answer
// text and the reference is empty.
class SplitAnswerTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitAnswerTest, Splits) {
    quiz::QuizDeck deck = deckOf(1);
    deck.answers.set(1, GetParam().answer);
    quiz::QuizState state(deck);
    // One step moves from position 0 to slot 1, where the answer was stored.
    state.stepNext();
    EXPECT_EQ(state.splitAnswer(), GetParam().expected);
    EXPECT_EQ(state.splitAnswer(), GetParam().expected); // and again, unchanged
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Answers, SplitAnswerTest, testing::Values(
    SplitCase{"WordAndReference",   "Paris (Geograph)",  {"Paris", "(Geograph)"}},
    SplitCase{"LetterBeforeBracket","Paris(Geo)",        {"Pari", "(Geo)"}},
    SplitCase{"SecondCharBracket",  "x(ref)",            {"", "(ref)"}},
    SplitCase{"TwoBrackets",        "a (b) (c)",         {"a", "(b) (c)"}},
    SplitCase{"TextAfterReference", "a (b) c",           {"a", "(b) c"}},
    SplitCase{"MultibyteBeforeBracket", "caf\xC3\xA9(x)", {"caf", "(x)"}},
    SplitCase{"MultibyteWords",     "\xC3\xA9t\xC3\xA9 (\xE2\x82\xAC)", {"\xC3\xA9t\xC3\xA9", "(\xE2\x82\xAC)"}},
    // An answer that cannot be split shows what there is rather than failing.
    SplitCase{"NoReference",        "Paris",             {"Paris", ""}},
    SplitCase{"BracketFirst",       "(only a reference)",{"", "(only a reference)"}},
    SplitCase{"EmptyAnswer",        "",                  {"", ""}}
), [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });
// clang-format on

TEST(QuizState, NothingIsReadBeforeTheFirstQuestion) {
    // The position is still 0, which is no slot, so splitAnswer fails with SubscriptOutOfRange
    // instead of returning empty parts.
    const quiz::QuizDeck deck = deckOf(3);
    const quiz::QuizState state(deck);
    try {
        (void)state.splitAnswer();
        FAIL() << "no QuizError was thrown";
    } catch (const quiz::QuizError& error) {
        EXPECT_EQ(error.kind(), quiz::ErrorKind::SubscriptOutOfRange);
    }
}

} // namespace
