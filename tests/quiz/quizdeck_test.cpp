#include "quizdeck.h"
#include "quizerror.h"
#include "quizfiles.h"

#include <gtest/gtest.h>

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

TEST(ReadFieldFile, FillsSlotsInFileOrder) {
    const QuizDirectory dir;
    quiz::SlotList list;
    quiz::FieldFileReport report;
    const int count =
        quiz::readFieldFile(dir.write("q.txt", "one\n\"two, too\"\n\nfour"), list, &report);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(list.at(1), "one");
    EXPECT_EQ(list.at(2), "two, too");
    EXPECT_EQ(list.at(3), "");
    EXPECT_EQ(list.at(4), "four");
    EXPECT_EQ(list.at(5), "");
    EXPECT_EQ(report.encoding, quiz::Encoding::Utf8);
    EXPECT_EQ(report.fieldLines, (std::vector<int>{1, 2, 3, 4}));
}

TEST(ReadFieldFile, ReadsWindows1252AsUtf8) {
    const QuizDirectory dir;
    quiz::SlotList list;
    quiz::FieldFileReport report;
    quiz::readFieldFile(dir.write("q.txt", "Z\xFCrich\n"), list, &report);
    EXPECT_EQ(list.at(1), "Z\xC3\xBCrich");
    EXPECT_EQ(report.encoding, quiz::Encoding::Windows1252);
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
}

TEST(ReadFieldFile, UnreadableFilesAreFileOpenErrors) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows gives \"Permission denied\" for a directory opened as a file";
#endif
    const QuizDirectory dir;
    quiz::SlotList list;
    struct Case {
        std::filesystem::path path;
        const char* reason;
    };
    const Case cases[] = {
        {dir.path() / "missing.txt", "No such file or directory"},
        {dir.path(), "Is a directory"},
    };
    for (const Case& c : cases) {
        const std::string message =
            errorMessage(ErrorKind::FileOpen, [&] { quiz::readFieldFile(c.path, list); });
        EXPECT_NE(message.find(c.path.string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
}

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
