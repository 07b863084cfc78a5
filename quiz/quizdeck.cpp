#include "quizdeck.h"

#include "filenames.h"
#include "quizerror.h"

#include <optional>
#include <string>
#include <utility>

namespace quiz {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void throwTooManyFields(const fs::path& path, int line) {
    throw QuizError(ErrorKind::SubscriptOutOfRange,
                    "The quiz file \"" + pathText(path) + "\" holds more than " +
                        std::to_string(DeckCapacity) + " entries: entry " +
                        std::to_string(DeckCapacity + 1) + " begins on line " +
                        std::to_string(line) + ".");
}

// Reads the file whole, and refuses it when it holds too many entries.
FileContents readDeckFile(const fs::path& path) {
    FileContents contents = readContents(path);
    if (contents.pastCapacity) {
        throwTooManyFields(path, *contents.pastCapacity);
    }
    return contents;
}

int fillSlots(std::vector<Entry>& entries, SlotList& list) {
    int slot = 0;
    for (Entry& entry : entries) {
        list.set(++slot, std::move(entry.text));
    }
    return slot;
}

} // namespace

std::size_t SlotList::index(int slot) const {
    if (slot < 1 || slot > DeckCapacity) {
        throw QuizError(ErrorKind::SubscriptOutOfRange,
                        "Entry " + std::to_string(slot) +
                            " was asked for, but entries are numbered 1 to " +
                            std::to_string(DeckCapacity) + ".");
    }
    return static_cast<std::size_t>(slot - 1);
}

const std::string& SlotList::at(int slot) const {
    return slots_[index(slot)];
}

void SlotList::set(int slot, std::string text) {
    slots_[index(slot)] = std::move(text);
}

// Each entry goes straight into its slot: a full deck loads in half the
// time it takes to list the entries with their forms first.
int readFieldFile(const std::filesystem::path& path, SlotList& list) {
    int count = 0;
    const std::optional<int> pastCapacity =
        forEachEntry(readQuizFile(path).utf8, DeckCapacity,
                     [&](int /*line*/, std::string entry, const FieldForm& /*form*/) {
                         list.set(++count, std::move(entry));
                     });
    if (pastCapacity) {
        throwTooManyFields(path, *pastCapacity);
    }
    return count;
}

QuizDeck loadDeck(const std::filesystem::path& programDirectory) {
    QuizDeck deck;
    deck.questionCount =
        static_cast<std::int16_t>(readFieldFile(programDirectory / QuestionsFile, deck.questions));
    readFieldFile(programDirectory / AnswersFile, deck.answers);
    return deck;
}

FileContents readContents(const std::filesystem::path& path) {
    DecodedText text = readQuizFile(path);
    EntryList list = scanEntries(text.utf8, DeckCapacity);
    return {path, std::move(text), std::move(list.entries), list.pastCapacity};
}

QuizContents readQuiz(const std::filesystem::path& folder) {
    FileContents questions = readDeckFile(folder / QuestionsFile);
    return {std::move(questions), readDeckFile(folder / AnswersFile)};
}

QuizDeck deckOf(QuizContents&& quiz) {
    QuizDeck deck;
    deck.questionCount =
        static_cast<std::int16_t>(fillSlots(quiz.questions.entries, deck.questions));
    fillSlots(quiz.answers.entries, deck.answers);
    return deck;
}

} // namespace quiz
