/*
 * Reads quiz files into decks by two routes. readFieldFile and loadDeck put each entry straight
 * into a SlotList. readContents keeps a file's text and its entries with their forms as
 * FileContents, which readQuiz refuses when too long and deckOf then moves into slots. Both routes
 * read at most DeckCapacity entries. When a file holds more, both throw one SubscriptOutOfRange
 * error that names the line where entry DeckCapacity + 1 begins and the shared lines that
 * SharedLines gathers.
 */
#include "quizdeck.h"

#include "filenames.h"
#include "quizerror.h"
#include "quizfile.h"
#include "text.h"

#include <optional>
#include <string>
#include <utility>

namespace quiz {

namespace {

// The lines that hold more than one entry, up to a few of them: each entry
// past its line's first, in order, hands its line to add().
class SharedLines {
public:
    void add(int line) {
        // Entries of one line arrive in a row, so a line handed again right after itself is not
        // counted twice. Only the first Listed lines are kept; the others only raise count_.
        if (lines_.empty() || lines_.back() != line) {
            ++count_;
            if (lines_.size() < Listed) {
                lines_.push_back(line);
            }
        }
    }

    // " Line 12 holds more than one entry: ...", or "" for none.
    std::string text() const {
        if (count_ == 0) {
            return "";
        }
        std::vector<std::string> numbers;
        for (const int line : lines_) {
            numbers.push_back(std::to_string(line));
        }
        // Lines past the three listed are summed up: with five shared lines, the last two appear
        // as "2 more".
        if (count_ > lines_.size()) {
            numbers.push_back(std::to_string(count_ - lines_.size()) + " more");
        }
        return (count_ == 1 ? " Line " : " Lines ") + listText(numbers) +
               (count_ == 1 ? " holds" : " hold") +
               " more than one entry: a comma outside double quotes ends an entry.";
    }

private:
    static constexpr std::size_t Listed = 3;
    std::vector<int> lines_;
    std::size_t count_ = 0;
};

[[noreturn]] void throwTooManyFields(const std::string& name, int line, const SharedLines& shared) {
    throw QuizError(ErrorKind::SubscriptOutOfRange,
                    "The quiz file \"" + name + "\" holds more than " +
                        std::to_string(DeckCapacity) + " entries: entry " +
                        std::to_string(DeckCapacity + 1) + " begins on line " +
                        std::to_string(line) + "." + shared.text());
}

// Refuses a file that holds too many entries.
FileContents refuseTooMany(FileContents contents) {
    if (contents.pastCapacity) {
        SharedLines shared;
        // Starting at 1 compares each entry with the one before it; two entries on one line mark
        // that line as shared.
        for (std::size_t i = 1; i < contents.entries.size(); ++i) {
            if (contents.entries[i].line == contents.entries[i - 1].line) {
                shared.add(contents.entries[i].line);
            }
        }
        // pastCapacity is set only after DeckCapacity entries were read, so entries is not empty
        // here. The entry past capacity was not read, so when it begins on the last entry's line,
        // that line is shared too.
        if (contents.entries.back().line == *contents.pastCapacity) {
            shared.add(*contents.pastCapacity);
        }
        throwTooManyFields(contents.name, *contents.pastCapacity, shared);
    }
    return contents;
}

int fillSlots(std::vector<Entry>& entries, SlotList& list) {
    int slot = 0;
    for (Entry& entry : entries) {
        // Slots are filled from 1 in file order, so entry k lands in slot k; the returned count is
        // the last slot filled.
        list.set(++slot, std::move(entry.text));
    }
    return slot;
}

} // namespace

std::size_t SlotList::index(int slot) const {
    // Slot numbers run from 1, so slot 1 maps to index 0 and slot 0 throws like any other number
    // out of range.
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
    // Lines count from 1, so starting at 0 keeps the first entry from being taken as sharing a
    // line.
    int lastLine = 0;
    SharedLines shared;
    const std::optional<int> pastCapacity =
        forEachEntry(readQuizFile(path).utf8, DeckCapacity,
                     [&](int line, std::string entry, const FieldForm& /*form*/) {
                         // An entry that begins on the line of the entry before it shares that
                         // line.
                         if (line == lastLine) {
                             shared.add(line);
                         }
                         lastLine = line;
                         list.set(++count, std::move(entry));
                     });
    if (pastCapacity) {
        // The unread entry past capacity shares a line when it begins on the last entry's line.
        if (*pastCapacity == lastLine) {
            shared.add(lastLine);
        }
        throwTooManyFields(pathText(path), *pastCapacity, shared);
    }
    return count;
}

QuizDeck loadDeck(const std::filesystem::path& programDirectory) {
    QuizDeck deck;
    // The narrowing cast holds because readFieldFile returns at most DeckCapacity, that is 1500.
    deck.questionCount = static_cast<std::int16_t>(
        readFieldFile(quizFileIn(programDirectory, QuestionsFile), deck.questions));
    readFieldFile(quizFileIn(programDirectory, AnswersFile), deck.answers);
    return deck;
}

namespace {

FileContents contentsOf(std::string name, DecodedText text) {
    // Scanning stops at DeckCapacity entries and records where one more begins without throwing;
    // refuseTooMany decides whether to refuse.
    EntryList list = scanEntries(text.utf8, DeckCapacity);
    return {std::move(name), std::move(text), std::move(list.entries), list.pastCapacity};
}

} // namespace

FileContents readContents(const std::filesystem::path& path) {
    return contentsOf(utf8Path(path), readQuizFile(path));
}

FileContents readContents(const QuizFile& file) {
    return contentsOf(file.name, decodeQuizText(file.bytes));
}

FileContents readDeckFile(const QuizFile& file) {
    return refuseTooMany(readContents(file));
}

QuizContents readQuiz(const std::filesystem::path& folder) {
    // The questions are read and refused in a statement of their own, so the answers file is not
    // opened when the questions file fails.
    FileContents questions = refuseTooMany(readContents(quizFileIn(folder, QuestionsFile)));
    return {std::move(questions), refuseTooMany(readContents(quizFileIn(folder, AnswersFile)))};
}

QuizContents readQuiz(const QuizFile& questions, const QuizFile& answers) {
    // As in the folder form, the questions are read first in their own statement, so a failure
    // there leaves the answers unread.
    FileContents read = readDeckFile(questions);
    return {std::move(read), readDeckFile(answers)};
}

QuizDeck deckOf(QuizContents&& quiz) {
    QuizDeck deck;
    // At most DeckCapacity entries reach here, so the count fits in int16_t.
    deck.questionCount =
        static_cast<std::int16_t>(fillSlots(quiz.questions.entries, deck.questions));
    fillSlots(quiz.answers.entries, deck.answers);
    return deck;
}

} // namespace quiz
