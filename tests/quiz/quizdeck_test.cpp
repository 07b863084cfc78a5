#include "quizfiles.h"

#include "quiz/fieldscanner.h"
#include "quiz/quizdeck.h"
#include "quiz/quizerror.h"
#include "quiz/quizsource.h"
#include "quiz/text.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using quiz::ErrorKind;
using quiz::QuizError;

// Runs `action`, expecting a QuizError of `kind`; returns its message.
template <typename Action> std::string errorMessage(ErrorKind kind, Action action) {
    try {
        action();
    } catch (const QuizError& error) {
        EXPECT_EQ(error.kind(), kind);
        return error.what();
    }
    ADD_FAILURE() << "no QuizError was thrown";
    return {};
}

TEST(SlotList, HoldsEmptySlotsOneToCapacity) {
    quiz::SlotList list;
    EXPECT_EQ(list.at(1), "");
    EXPECT_EQ(list.at(quiz::DeckCapacity), "");
    list.set(quiz::DeckCapacity, "last");
    EXPECT_EQ(list.at(quiz::DeckCapacity), "last");
    for (const int slot : {0, -1, quiz::DeckCapacity + 1}) {
        const std::string message =
            errorMessage(ErrorKind::SubscriptOutOfRange, [&] { (void)list.at(slot); });
        EXPECT_NE(message.find(std::to_string(slot)), std::string::npos) << message;
        errorMessage(ErrorKind::SubscriptOutOfRange, [&] { list.set(slot, "x"); });
    }
}

// The lines the fields begin on, as the checker takes them from the text.
std::vector<int> fieldLines(std::string_view text) {
    quiz::FieldScanner scanner(text);
    std::vector<int> lines;
    while (!scanner.atEnd()) {
        lines.push_back(scanner.line());
        scanner.skip();
    }
    return lines;
}

TEST(ReadFieldFile, FillsSlotsInFileOrder) {
    const QuizDirectory dir;
    quiz::SlotList list;
    const auto file = dir.write("q.txt", "one\n\"two, too\"\n\nfour");
    const int count = quiz::readFieldFile(file, list);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(list.at(1), "one");
    EXPECT_EQ(list.at(2), "two, too");
    EXPECT_EQ(list.at(3), "");
    EXPECT_EQ(list.at(4), "four");
    EXPECT_EQ(list.at(5), "");
    const quiz::DecodedText text = quiz::readQuizFile(file);
    EXPECT_EQ(text.encoding, quiz::Encoding::Utf8);
    EXPECT_EQ(fieldLines(text.utf8), (std::vector<int>{1, 2, 3, 4}));
}

TEST(ReadFieldFile, ReadsWindows1252AsUtf8) {
    const QuizDirectory dir;
    quiz::SlotList list;
    const auto file = dir.write("q.txt", "Z\xFCrich\n");
    quiz::readFieldFile(file, list);
    EXPECT_EQ(list.at(1), "Z\xC3\xBCrich");
    EXPECT_EQ(quiz::readQuizFile(file).encoding, quiz::Encoding::Windows1252);
}

TEST(ReadFieldFile, HoldsExactlyCapacityFields) {
    const QuizDirectory dir;
    quiz::SlotList list;
    const auto file = dir.write("q.txt", numberedLines(quiz::DeckCapacity, "q"));
    EXPECT_EQ(quiz::readFieldFile(file, list), quiz::DeckCapacity);
    EXPECT_EQ(list.at(quiz::DeckCapacity), "q1500");
}

TEST(ReadFieldFile, OneFieldTooManyNamesFileLimitAndLine) {
    const QuizDirectory dir;
    quiz::SlotList list;
    // Two fields share the first line, so entry 1501 begins on line 1500.
    const auto file = dir.write("q.txt", "a, b\n" + numberedLines(quiz::DeckCapacity - 1, "q"));
    const std::string message =
        errorMessage(ErrorKind::SubscriptOutOfRange, [&] { quiz::readFieldFile(file, list); });
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find("1500 entries"), std::string::npos) << message;
    EXPECT_NE(message.find("line 1500"), std::string::npos) << message;
    EXPECT_NE(message.find("Line 1 holds more than one entry"), std::string::npos) << message;
}

// Reading stops soon after entry 1501 begins (and its first MiB), long before
// the end of the file.
TEST(ReadFieldFile, StopsReadingSoonAfterTheEntryPastCapacity) {
    const QuizDirectory dir;
    std::string entries;
    for (int i = 0; i <= quiz::DeckCapacity; ++i) {
        entries += "a,";
    }
    const auto file = dir.write("q.txt", entries);
    std::filesystem::resize_file(file, std::uintmax_t{60} * 1024 *
                                           1024); // the rest: a hole of zero bytes
    EXPECT_LT(quiz::readQuizFile(file).utf8.size(), 2U * 1024U * 1024U);
    quiz::SlotList list;
    const std::string message =
        errorMessage(ErrorKind::SubscriptOutOfRange, [&] { quiz::readFieldFile(file, list); });
    EXPECT_NE(message.find("line 1"), std::string::npos) << message;
}

// Anything but a regular file within the size limit is refused at once,
// without waiting on it or reading it.
TEST(ReadFieldFile, UnreadableFilesAreFileOpenErrors) {
    const QuizDirectory dir;
    quiz::SlotList list;
    const auto tooLarge = dir.write("large.txt", "");
    std::filesystem::resize_file(tooLarge, quiz::QuizFileSizeLimit + 1);
    struct Case {
        std::filesystem::path path;
        const char* reason;
    };
    std::vector<Case> cases = {
        {dir.path() / "missing.txt", "No such file or directory"},
        {dir.path(), "not a regular file: a directory"},
        {tooLarge, "it holds 67108865 bytes (64 MiB), more than the limit of 64 MiB"},
    };
#ifndef _WIN32
    const auto pipe = dir.path() / "pipe.txt";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const auto zero = dir.path() / "zero.txt";
    std::filesystem::create_symlink("/dev/zero", zero);
    cases.push_back({pipe, "not a regular file: a named pipe"});
    cases.push_back({zero, "not a regular file: a device"});
    // A regular file of the system's own state: a page made from it would
    // carry the user's environment.
    const auto environ = dir.path() / "environ.txt";
    std::filesystem::create_symlink("/proc/self/environ", environ);
    cases.push_back({environ, "no saved file but the system's own state, in /proc"});
    cases.push_back({"/proc/self/cmdline", "no saved file but the system's own state, in /proc"});
#endif
    for (const Case& c : cases) {
        for (const auto& read : {
                 std::function<void()>([&] { quiz::readFieldFile(c.path, list); }),
                 std::function<void()>([&] { (void)quiz::readQuizBytes(c.path); }),
             }) {
            const std::string message = errorMessage(ErrorKind::FileOpen, read);
            EXPECT_NE(message.find(c.path.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

// A folder deeper than the longest path the system takes whole opens from
// inside it, as ".".
TEST(ReadSource, OpensAFolderDeeperThanAPathCanName) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows enters no folder deeper than its longest path.";
#endif
    namespace fs = std::filesystem;
    const QuizDirectory dir;
    const fs::path before = fs::current_path();
    const std::string level(200, 'd');
    constexpr int Depth = 25; // 5025 bytes below the test's folder
    fs::current_path(dir.path());
    for (int depth = 0; depth < Depth; ++depth) {
        fs::create_directory(level);
        fs::current_path(level);
    }
    std::ofstream("questions.txt") << "Deep?\n";
    std::ofstream("answers.txt") << "Here (r)\n";
    std::optional<quiz::QuizSource> source;
    std::string failure;
    try {
        source = quiz::readSource(".", dir.path());
    } catch (const QuizError& error) {
        failure = error.what();
    }
    fs::remove("questions.txt");
    fs::remove("answers.txt");
    for (int depth = 0; depth < Depth; ++depth) {
        fs::current_path("..");
        fs::remove(level);
    }
    fs::current_path(before);
    ASSERT_TRUE(source) << failure;
    ASSERT_EQ(source->files.size(), 2U);
    EXPECT_EQ(source->files[0].bytes, "Deep?\n");
    EXPECT_EQ(source->files[1].bytes, "Here (r)\n");
    EXPECT_TRUE(source->files[0].name.ends_with("questions.txt")) << source->files[0].name;
}

// Messages name a file in full, as the system makes a path full: on Windows
// a share or a device path keeps its form.
TEST(PathText, NamesAFileInFullAsTheSystemDoes) {
    namespace fs = std::filesystem;
    const std::pair<fs::path, fs::path> paths[] = {
#ifdef _WIN32
        {LR"(\\server\share\quiz\questions.txt)", LR"(\\server\share\quiz\questions.txt)"},
        {LR"(\\?\Z:\quiz\questions.txt)", LR"(\\?\Z:\quiz\questions.txt)"},
        {LR"(C:\quiz\.\rivers\..\questions.txt)", LR"(C:\quiz\questions.txt)"},
        {L"C:/quiz/questions.txt", LR"(C:\quiz\questions.txt)"},
#else
        {"/quiz/./rivers/../questions.txt", "/quiz/questions.txt"},
#endif
        {"questions.txt", fs::current_path() / "questions.txt"},
    };
    for (const auto& [path, full] : paths) {
        EXPECT_EQ(quiz::pathText(path), quiz::utf8Path(full)) << path;
    }
}

#ifdef _WIN32
// A quiz named by a device path ("\\?\C:\quizzes\rivers") opens, and is
// named by it.
TEST(ReadSource, OpensAQuizByItsDevicePath) {
    const QuizDirectory dir;
    dir.write("questions.txt", "Q1\n");
    dir.write("answers.txt", "A1 (r)\n");
    const std::filesystem::path device =
        LR"(\\?\)" + std::filesystem::absolute(dir.path()).make_preferred().wstring();
    const quiz::QuizSource source = quiz::readSource(device, "C:\\nowhere");
    ASSERT_EQ(source.files.size(), 2U);
    EXPECT_EQ(source.files[0].bytes, "Q1\n");
    EXPECT_EQ(source.files[0].name, quiz::utf8Path(device / "questions.txt"));
    EXPECT_EQ(source.title, quiz::utf8Path(dir.path().filename()));
}
#endif

TEST(LoadDeck, ReadsBothFilesFromTheDirectory) {
    const QuizDirectory dir;
    dir.write("questions.txt", "Q1\nQ2\nQ3\n");
    dir.write("answers.txt", "A1 (r)\nA2 (r)\nA3 (r)\nA4 (r)\n");
    const quiz::QuizDeck deck = quiz::loadDeck(dir.path());
    EXPECT_EQ(deck.questionCount, 3);
    EXPECT_EQ(deck.questions.at(3), "Q3");
    EXPECT_EQ(deck.questions.at(4), "");
    EXPECT_EQ(deck.answers.at(4), "A4 (r)"); // extra answers load above the count
}

// The program reads a quiz once, keeping what the check needs; its deck is
// the one loadDeck gives, and it fails in the same order.
TEST(ReadQuiz, GivesLoadDecksDeckAndFailures) {
    const QuizDirectory dir;
    dir.write("questions.txt", "Q1\n\"Q, 2\"\n\n");
    dir.write("answers.txt", "A1 (r)\nA2 (r)\nA3 (r)\nA4 (r)");
    quiz::QuizContents contents = quiz::readQuiz(dir.path());
    EXPECT_EQ(contents.questions.entries.at(1).line, 2);
    const quiz::QuizDeck read = quiz::deckOf(std::move(contents));
    const quiz::QuizDeck loaded = quiz::loadDeck(dir.path());
    EXPECT_EQ(read.questionCount, loaded.questionCount);
    for (int slot = 1; slot <= 5; ++slot) {
        EXPECT_EQ(read.questions.at(slot), loaded.questions.at(slot)) << slot;
        EXPECT_EQ(read.answers.at(slot), loaded.answers.at(slot)) << slot;
    }
    // Too many questions is the error, though the answers file is missing too.
    dir.write("questions.txt", numberedLines(quiz::DeckCapacity + 1, "Q"));
    std::filesystem::remove(dir.path() / "answers.txt");
    errorMessage(ErrorKind::SubscriptOutOfRange, [&] { quiz::readQuiz(dir.path()); });
}

TEST(LoadDeck, ReadsAFolderWhoseNameIsNotAscii) {
    const QuizDirectory root;
    const std::filesystem::path folder = root.path() / u8"Été";
    std::filesystem::create_directory(folder);
    std::ofstream(folder / "questions.txt", std::ios::binary) << "Q1\r\n";
    const std::string message = errorMessage(ErrorKind::FileOpen, [&] { quiz::loadDeck(folder); });
    EXPECT_NE(message.find("\xC3\x89t\xC3\xA9"), std::string::npos) << message; // UTF-8
    std::ofstream(folder / "answers.txt", std::ios::binary) << "A1 (r)\r\n";
    EXPECT_EQ(quiz::loadDeck(folder).questions.at(1), "Q1");
}

// Names that differ only in case, from a zip made on Windows, are found on
// every system, as Windows finds them; the exact name comes first.
TEST(ReadQuiz, FindsQuizFilesWhoseNamesDifferOnlyInCase) {
    const QuizDirectory dir;
    dir.write("Questions.TXT", "Q1\n");
    dir.write("ANSWERS.txt", "A1 (r)\n");
    EXPECT_EQ(quiz::readQuiz(dir.path()).questions.entries.at(0).text, "Q1");
    EXPECT_EQ(quiz::loadDeck(dir.path()).answers.at(1), "A1 (r)");
    const quiz::QuizSource source = quiz::readSource(dir.path() / "Questions.TXT", {});
    ASSERT_EQ(source.files.size(), 2U);
    EXPECT_EQ(source.files[1].bytes, "A1 (r)\n");
#if !defined(_WIN32) // where names are told apart by case, the file is named as it lies
    EXPECT_TRUE(source.files[1].name.ends_with("ANSWERS.txt")) << source.files[1].name;
    dir.write("answers.txt", "A1 exact (r)\n");
    EXPECT_EQ(quiz::readQuiz(dir.path()).answers.entries.at(0).text, "A1 exact (r)");
#endif
}

TEST(LoadDeck, EmptyQuestionsFileGivesAnEmptyDeck) {
    const QuizDirectory dir;
    dir.write("questions.txt", "");
    dir.write("answers.txt", "");
    EXPECT_EQ(quiz::loadDeck(dir.path()).questionCount, 0);
}

TEST(LoadDeck, MissingFilesNameTheFile) {
    const QuizDirectory dir;
    std::string message = errorMessage(ErrorKind::FileOpen, [&] { quiz::loadDeck(dir.path()); });
    EXPECT_NE(message.find("questions.txt"), std::string::npos) << message;

    dir.write("questions.txt", "Q1\n");
    message = errorMessage(ErrorKind::FileOpen, [&] { quiz::loadDeck(dir.path()); });
    EXPECT_NE(message.find("answers.txt"), std::string::npos) << message;
}

TEST(LoadDeck, NeverWritesToTheQuizFiles) {
    const QuizDirectory dir;
    const std::string questions = "Q1\r\n\"Q, 2\"\r\n";
    const auto file = dir.write("questions.txt", questions);
    dir.write("answers.txt", "A (r)\n");
    const auto before = std::filesystem::last_write_time(file);
    quiz::loadDeck(dir.path());
    EXPECT_EQ(std::filesystem::last_write_time(file), before);
    EXPECT_EQ(std::filesystem::file_size(file), questions.size());
}

} // namespace
