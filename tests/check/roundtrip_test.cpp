#include "quiz/quizerror.h"
#include "quiz/quizsource.h"
#include "quiz/quizwriting.h"
#include "quiz/table.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<quiz::QuizRow> rowsOfTable(const std::string& bytes,
                                       quiz::SavedForm form = quiz::SavedForm::Csv) {
    const char* name = form == quiz::SavedForm::Tsv ? "saved.tsv" : "saved.csv";
    return quiz::rowsOf(quiz::deckOf(quiz::readTable({name, bytes})));
}

std::vector<quiz::QuizRow> rowsOfFiles(const quiz::TwoFiles& files) {
    return quiz::rowsOf(quiz::deckOf(
        quiz::readQuiz({"questions.txt", files.questions}, {"answers.txt", files.answers})));
}

// Every quiz the checker is tried on, saved as a table and as two files
// and read back, shows the same pairs; a table saved again is the same
// bytes. Where the two files cannot carry a text, the change is said.
TEST(SavedQuiz, ReadsBackAsTheSamePairs) {
    int tried = 0;
    for (const fs::directory_entry& folder : fs::directory_iterator(PELLUCOR_CHECK_FIXTURES)) {
        std::vector<quiz::QuizRow> rows;
        try {
            const quiz::QuizSource source = quiz::readSource(folder.path(), {});
            rows = quiz::rowsOf(quiz::deckOf(quiz::readQuiz(source.files[0], source.files[1])));
        } catch (const quiz::QuizError&) {
            continue; // a quiz that does not open
        }
        SCOPED_TRACE(folder.path().filename().string());
        ++tried;
        for (const quiz::SavedForm form : {quiz::SavedForm::Csv, quiz::SavedForm::Tsv}) {
            const std::string table = quiz::tableText(rows, form);
            EXPECT_EQ(rowsOfTable(table, form), rows);
            EXPECT_EQ(quiz::tableText(rowsOfTable(table, form), form), table);
        }
        const quiz::TwoFiles files = quiz::twoFilesText(rows);
        if (files.changes.empty()) {
            EXPECT_EQ(rowsOfFiles(files), rows);
        }
        const quiz::TwoFiles again = quiz::twoFilesText(rowsOfFiles(files));
        EXPECT_EQ(again.questions, files.questions);
        EXPECT_EQ(again.answers, files.answers);
    }
    EXPECT_GT(tried, 20);
}

// What a table holds that the two files cannot carry is named, and what
// is written instead still reads back as one pair a row.
TEST(SavedQuiz, NamesWhatTheTwoFilesCannotCarry) {
    const std::vector<quiz::QuizRow> rows{
        {"Plain?", "Yes", "(Book)"},
        {"print(\"a,b\".split(\",\"))", "['a', 'b']", ""},
        {"Two\nlines?", "Nile (long)", "(Atlas)"},
        {"\"Quoted\" first?", "x", ""},
        {"a;b;c", "d;e", "(f\tg)"},
    };
    const quiz::TwoFiles files = quiz::twoFilesText(rows);
    ASSERT_EQ(files.changes.size(), 4U);
    EXPECT_NE(files.changes[0].find("question 2: its question holds straight double quotes"),
              std::string::npos)
        << files.changes[0];
    EXPECT_NE(files.changes[1].find("question 3: its answer holds \"(\""), std::string::npos);
    EXPECT_NE(files.changes[2].find("question 3: its question holds a line break"),
              std::string::npos);
    const std::vector<quiz::QuizRow> read = rowsOfFiles(files);
    ASSERT_EQ(read.size(), rows.size());
    EXPECT_EQ(read[0], rows[0]);
    EXPECT_EQ(read[1].question, "print(\xE2\x80\x9C"
                                "a,b\xE2\x80\x9D.split(\xE2\x80\x9C,\xE2\x80\x9D))");
    EXPECT_EQ(read[2].answer, "Nile [long]");
    EXPECT_EQ(read[2].reference, "(Atlas)");
    EXPECT_EQ(rowsOfTable(quiz::tableText(rows, quiz::SavedForm::Csv)), rows);
}

// A reference whose cell would read back otherwise without its parentheses
// keeps them in the table; an answer whose lines are indented by tabs
// leaves a ".csv" table split by its commas.
TEST(SavedQuiz, TableReadsBackAsShown) {
    const std::vector<std::vector<quiz::QuizRow>> tables{
        {{"Q?", "A", "(Book)"}},  {{"Q?", "A", "((Book))"}},
        {{"Q?", "A", "()"}},      {{"Q?", "A", "( (Ch) )"}},
        {{"Q?", "A", "(a) (b)"}}, {{"Q1?", "A1", ""}, {"Q2?", "Lines:\n\tone\n\ttwo\n\tthree", ""}},
    };
    for (const std::vector<quiz::QuizRow>& rows : tables) {
        for (const quiz::SavedForm form : {quiz::SavedForm::Csv, quiz::SavedForm::Tsv}) {
            EXPECT_EQ(rowsOfTable(quiz::tableText(rows, form), form), rows)
                << rows.back().answer << " " << rows.back().reference;
        }
    }
}

} // namespace
