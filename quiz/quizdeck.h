#pragma once

#include "fieldscanner.h"
#include "quizfile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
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

// Reads the questions file and then the answers file (filenames.h) from
// `programDirectory`.
QuizDeck loadDeck(const std::filesystem::path& programDirectory);

// One quiz file as read: where it lies, its text, and its entries with how
// each was written. The deck and the check of a quiz both take it from here,
// so that a quiz on show is read once.
struct FileContents {
    std::filesystem::path path;
    DecodedText text;
    std::vector<Entry> entries;      // at most DeckCapacity
    std::optional<int> pastCapacity; // the line where one more begins, if there is one
};

// Reads the quiz file at `path`. Throws QuizError(FileOpen) when it cannot
// be read; one with too many entries is read up to DeckCapacity of them.
FileContents readContents(const std::filesystem::path& path);

// The two files of a quiz folder, as read.
struct QuizContents {
    FileContents questions;
    FileContents answers;
};

// Reads the questions file and then the answers file from `folder`, each once, and
// fails as loadDeck does: the answers file is not opened when the questions
// file cannot be read or holds too many entries.
QuizContents readQuiz(const std::filesystem::path& folder);

// The deck of a quiz that has been read; takes the entries' texts.
QuizDeck deckOf(QuizContents&& quiz);

} // namespace quiz
