#include "quizdeck.h"

#include "fieldscanner.h"
#include "quizerror.h"

#include <optional>
#include <string>
#include <utility>

namespace quiz {

namespace {

[[noreturn]] void throwTooManyFields(const std::filesystem::path& path, int line) {
    throw QuizError(ErrorKind::SubscriptOutOfRange,
                    "The quiz file \"" + pathText(path) + "\" holds more than " +
                        std::to_string(DeckCapacity) + " entries: entry " +
                        std::to_string(DeckCapacity + 1) + " begins on line " +
                        std::to_string(line) + ".");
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
    deck.questionCount = static_cast<std::int16_t>(
        readFieldFile(programDirectory / "questions.txt", deck.questions));
    readFieldFile(programDirectory / "answers.txt", deck.answers);
    return deck;
}

} // namespace quiz
