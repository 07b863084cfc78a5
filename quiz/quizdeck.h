#pragma once

#include "fieldscanner.h"
#include "quizfile.h"
#include "quizsource.h"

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
    // A quiz read from a table keeps each answer's reference apart from its
    // words, so that an answer holding "(" shows whole: reference k goes with
    // answer k. None for a quiz of two files, whose answers carry their own.
    std::optional<SlotList> references;
};

// Reads the fields of the quiz file at `path` into slots 1, 2, ... of `list`
// and returns how many there were. Throws QuizError(FileOpen) when the file
// cannot be read, and QuizError(SubscriptOutOfRange) when it holds more than
// DeckCapacity fields.
int readFieldFile(const std::filesystem::path& path, SlotList& list);

// Reads the questions file and then the answers file (filenames.h) from
// `programDirectory`.
QuizDeck loadDeck(const std::filesystem::path& programDirectory);

// One quiz file as read: the name the user knows it by, its text, and its
// entries with how each was written. The deck and the check of a quiz both
// take it from here, so that a quiz on show is read once.
struct FileContents {
    std::string
        name; // as reports name it: "/home/ann/rivers/questions.txt", "rivers/questions.txt"
    DecodedText text;
    std::vector<Entry> entries;      // at most DeckCapacity
    std::optional<int> pastCapacity; // the line where one more begins, if there is one
};

// Reads the quiz file at `path`. Throws QuizError(FileOpen) when it cannot
// be read; one with too many entries is read up to DeckCapacity of them.
FileContents readContents(const std::filesystem::path& path);

// The quiz file `file`, read from its bytes as readContents reads a file.
FileContents readContents(const QuizFile& file);

// As readContents, but refuses a file that holds more entries than a deck
// takes: throws QuizError(SubscriptOutOfRange) naming the line where the
// entry past DeckCapacity begins.
FileContents readDeckFile(const QuizFile& file);

// The two files of a quiz folder, as read.
struct QuizContents {
    FileContents questions;
    FileContents answers;
};

// Reads the questions file and then the answers file from `folder`, each once, and
// fails as loadDeck does: the answers file is not opened when the questions
// file cannot be read or holds too many entries.
QuizContents readQuiz(const std::filesystem::path& folder);

// Reads the two files of a quiz that has come in as bytes, the questions
// first, failing as readQuiz does.
QuizContents readQuiz(const QuizFile& questions, const QuizFile& answers);

// The deck of a quiz that has been read; takes the entries' texts.
QuizDeck deckOf(QuizContents&& quiz);

} // namespace quiz
