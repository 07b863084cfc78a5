#include "quizdeck.h"

#include "fieldscanner.h"
#include "quizerror.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace quiz {

namespace {

[[noreturn]] void throwCannotRead(const std::filesystem::path& path, int error) {
    throw QuizError(ErrorKind::FileOpen,
                    "The quiz file \"" + path.string() +
                        "\" could not be read: " + std::generic_category().message(error) + ".");
}

// The whole file as it stands on disk; the file is open only while it is read.
std::string readBytes(const std::filesystem::path& path) {
    errno = 0;
#if defined(_WIN32)
    std::FILE* const opened = _wfopen(path.c_str(), L"rb");
#else
    std::FILE* const opened = std::fopen(path.c_str(), "rb");
#endif
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(opened, &std::fclose);
    if (!file) {
        throwCannotRead(path, errno);
    }
    std::string bytes;
    std::error_code sizeUnknown;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeUnknown);
    if (!sizeUnknown) {
        bytes.reserve(static_cast<std::size_t>(size));
    }
    std::array<char, 1 << 16> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0) {
        bytes.append(buffer.data(), got);
    }
    if (std::ferror(file.get()) != 0) {
        throwCannotRead(path, errno != 0 ? errno : EIO);
    }
    return bytes;
}

[[noreturn]] void throwTooManyFields(const std::filesystem::path& path, int line) {
    throw QuizError(ErrorKind::SubscriptOutOfRange,
                    "The quiz file \"" + path.string() + "\" holds more than " +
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

DecodedText readQuizFile(const std::filesystem::path& path) {
    return decodeQuizText(readBytes(path));
}

int readFieldFile(const std::filesystem::path& path, SlotList& list, FieldFileReport* report) {
    const DecodedText text = readQuizFile(path);
    if (report != nullptr) {
        report->encoding = text.encoding;
        report->fieldLines.clear();
    }
    FieldScanner scanner(text.utf8);
    int count = 0;
    while (!scanner.atEnd()) {
        ++count;
        if (count > DeckCapacity) {
            throwTooManyFields(path, scanner.line());
        }
        if (report != nullptr) {
            report->fieldLines.push_back(scanner.line());
        }
        list.set(count, scanner.next());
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
