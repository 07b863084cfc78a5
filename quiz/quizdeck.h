#pragma once

#include "quizfile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quiz {

// How many questions, and how many answers, a deck can hold.
inline constexpr int DeckCapacity = 1500;

// DeckCapacity text slots numbered from 1, each empty until it is filled.
class SlotList {
public:
    SlotList() : slots_(DeckCapacity) {}

    // Throws QuizError(SubscriptOutOfRange) for a slot outside 1 to DeckCapacity.
    const std::string& at(int slot) const;
    void set(int slot, std::string text);

private:
    std::size_t index(int slot) const;

    std::vector<std::string> slots_;
};

// Every question and answer of the quiz: the answer to question k is answer k.
struct QuizDeck {
    SlotList questions;
    SlotList answers;
    std::int16_t questionCount = 0;
};

// Reads the fields of the quiz file at `path` into slots 1, 2, ... of `list`
// and returns how many there were. Throws QuizError(FileOpen) when the file
// cannot be read, and QuizError(SubscriptOutOfRange) when it holds more than
// DeckCapacity fields.
int readFieldFile(const std::filesystem::path& path, SlotList& list);

// Reads "questions.txt" and then "answers.txt" from `programDirectory`.
QuizDeck loadDeck(const std::filesystem::path& programDirectory);

} // namespace quiz
