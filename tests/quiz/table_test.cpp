/*
 * Tests the reading of question tables from delimited text. isTableFile decides from a file's name
 * and bytes whether it is a table. readTable decodes the file, picks a separator, spots an
 * optional header row and returns the non-blank rows with their cells, and deckOf turns those rows
 * into a QuizDeck. fixture loads sample exports from PELLUCOR_TABLES_DIR as raw bytes. rowsOf
 * strips each TableRow down to its cells so whole tables compare at once. scanTable reports the
 * line of a quote left open.
 */
#include "quiz/quizerror.h"
#include "quiz/quizsource.h"
#include "quiz/quizstate.h"
#include "quiz/table.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Cells = std::vector<std::string>;

// Reads in binary mode so CR LF pairs, byte-order marks and UTF-16 bytes reach readTable
// unchanged. A missing file yields an empty string, which the ASSERT below catches.
std::string fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(PELLUCOR_TABLES_DIR) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Drops the line and row numbers so expected rows can be written as plain lists of strings.
std::vector<Cells> rowsOf(const quiz::TableContents& table) {
    std::vector<Cells> rows;
    for (const quiz::TableRow& row : table.rows) {
        rows.push_back(row.cells);
    }
    return rows;
}

// Tables as LibreOffice Calc saves them (make-tables.sh): each is found to
// be a table by its name and bytes, its separator and header row found,
// and every hard cell read as the spreadsheet held it.
TEST(Table, ReadsSpreadsheetExports) {
    // These are the rows every five-row export must yield, already in UTF-8 whatever the file's
    // encoding. The third holds a line break inside its question cell, and empty trailing cells.
    const Cells kto{"Kto napisa\xc5\x82 \"Pana Tadeusza\"?", "Adam Mickiewicz", "Literatura",
                    "epos"};
    const Cells wisla{"Kt\xc3\xb3re jest wi\xc4\x99ksze, Wis\xc5\x82\x61 czy Odra?",
                      "Wis\xc5\x82\x61 (1047 km)", "Geografia, rzeki", ""};
    const Cells wiersz{"Wiersz\nw dw\xc3\xb3\x63h wierszach?", "Tak", "", ""};
    const struct {
        std::string file;
        char separator;
        quiz::Encoding encoding;
        std::size_t rows;
    } exports[] = {
        {"comma-utf8.csv", ',', quiz::Encoding::Utf8, 5},
        {"semicolon-utf8.csv", ';', quiz::Encoding::Utf8, 5},
        {"tab-utf16.txt", '\t', quiz::Encoding::Utf16Le, 5},
        {"tab-utf8.tsv", '\t', quiz::Encoding::Utf8, 5},
        {"semicolon-1252.csv", ';', quiz::Encoding::Windows1252, 3},
    };
    for (const auto& row : exports) {
        SCOPED_TRACE(row.file);
        const quiz::QuizFile file{row.file, fixture(row.file)};
        ASSERT_FALSE(file.bytes.empty());
        EXPECT_TRUE(quiz::isTableFile(file.name, file.bytes));
        const quiz::TableContents table = quiz::readTable(file);
        EXPECT_EQ(table.separator, row.separator);
        EXPECT_EQ(table.text.encoding, row.encoding);
        EXPECT_TRUE(table.header.has_value());
        EXPECT_EQ(table.rows.size(), row.rows);
        EXPECT_EQ(table.openQuote, std::nullopt);
        // line and row are checked separately because a quoted line break makes the text's lines
        // and the table's rows diverge.
        if (row.rows == 5) {
            EXPECT_EQ(table.rows[1].cells, kto);
            EXPECT_EQ(table.rows[2].cells, wisla);
            EXPECT_EQ(table.rows[3].cells, wiersz);
            EXPECT_EQ(table.rows[3].line, 5);
            EXPECT_EQ(table.rows[4].row, 6);
        } else {
            EXPECT_EQ(table.rows[1].cells, (Cells{"Gr\xc3\xb6\xc3\x9f\x65r, Rhein oder Main?",
                                                  "Rhein", "Geografie: Fl\xc3\xbcsse"}));
        }
    }
}

// Hard cells and rows, each written as a spreadsheet or a hand may write them.
TEST(Table, ReadsHardCells) {
    // Each case holds the bytes of a t.csv file and whether a header is expected. It also gives
    // the expected cells once blank rows are dropped and any header row is left out. Text after a
    // closing quote is joined to the cell here, giving "ab", whereas FieldScanner drops it. A row
    // of quoted empty cells is kept.
    const struct {
        std::string what;
        std::string bytes;
        std::vector<Cells> rows;
        bool header;
    } cases[] = {
        {"quotes doubled inside a quoted cell",
         "\"Say \"\"hi\"\"\",Hi\r\n",
         {{"Say \"hi\"", "Hi"}},
         false},
        {"a CR LF inside a quoted cell, CR LF rows",
         "\"a\r\nb\",c\r\nd,e\r\n",
         {{"a\nb", "c"}, {"d", "e"}},
         false},
        {"blank rows left out", "a;b\n\n;;\nc;d\n", {{"a", "b"}, {"c", "d"}}, false},
        {"blanks around plain cells", "  a , b \n", {{"a", "b"}}, false},
        {"a byte-order mark and a German header",
         "\xef\xbb\xbf"
         "Frage;Antwort\nx;y\n",
         {{"x", "y"}},
         true},
        {"a Russian header, by its answer column",
         "\xd0\xb2\xd0\xbe\xd0\xbf\xd1\x80\xd0\xbe\xd1\x81,"
         "\xd0\x9e\xd1\x82\xd0\xb2\xd0\xb5\xd1\x82\n"
         "x,y\n",
         {{"x", "y"}},
         true},
        {"a Hebrew header",
         "\xd7\xa9\xd7\x90\xd7\x9c\xd7\x94\t\xd7\xaa\xd7\xa9\xd7\x95\xd7\x91\xd7\x94\nx\ty\n",
         {{"x", "y"}},
         true},
        {"a header with a colon, in capitals", "QUESTION:,ANSWER:\nx,y\n", {{"x", "y"}}, true},
        {"a question that is not a header",
         "What is a question?,A sentence\n",
         {{"What is a question?", "A sentence"}},
         false},
        {"semicolons win over commas inside cells",
         "a, b;c\nd, e;f\n",
         {{"a, b", "c"}, {"d, e", "f"}},
         false},
        {"a header settles the separator, whatever a quoted cell's lines hold",
         "Question,Answer\n\"x\",\"a\nb;c\nd;e\"\n",
         {{"x", "a\nb;c\nd;e"}},
         true},
        {"text after a closing quote kept", "\"a\" b,c\n", {{"ab", "c"}}, false},
        {"an empty row quoted on purpose", "a,b\n\"\",,\n", {{"a", "b"}, {"", "", ""}}, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // Every case is named t.csv, yet the separator still comes from the bytes: semicolons and
        // tabs are chosen as well as commas.
        const quiz::TableContents table = quiz::readTable({"t.csv", row.bytes});
        EXPECT_EQ(rowsOf(table), row.rows);
        EXPECT_EQ(table.header.has_value(), row.header);
    }
    const quiz::TableContents open = quiz::scanTable({"t.csv", "a,b\n\"c,d\ne,f\n"});
    EXPECT_EQ(open.openQuote, 2);
}

// A .csv or .tsv name in any letter case is enough, even with no bytes. A .txt name needs
// tab-separated lines. A questions.txt or answers.txt name is never a table, whatever its tabs,
// folder or letter case.
TEST(Table, IsFoundByNameOrTabs) {
    EXPECT_TRUE(quiz::isTableFile("quiz.CSV", ""));
    EXPECT_TRUE(quiz::isTableFile("quiz.tsv", ""));
    EXPECT_TRUE(quiz::isTableFile("quiz.txt", "a\tb\nc\td\n"));
    EXPECT_FALSE(quiz::isTableFile("quiz.txt", "a, b\nc\n"));
    EXPECT_FALSE(quiz::isTableFile("questions.txt", "a\tb\nc\td\n"));
    EXPECT_FALSE(quiz::isTableFile("rivers/Answers.TXT", "a\tb\n"));
}

// The answer cell shows whole, the reference in parentheses; the deck holds
// no more rows than it takes.
TEST(Table, MakesADeck) {
    // A table row keeps its answer cell whole, and its third cell becomes the reference. That cell
    // is wrapped in parentheses unless it already is, and a missing third cell gives an empty
    // reference.
    const quiz::QuizDeck deck = quiz::deckOf(
        quiz::readTable({"t.csv", "Q1,Nile (Africa),Rivers\nQ2,Lima,(Capitals)\nQ3,x\n"}));
    quiz::QuizState state(deck);
    EXPECT_EQ(deck.questionCount, 3);
    const std::vector<quiz::AnswerParts> answers{
        {"Nile (Africa)", "(Rivers)"}, {"Lima", "(Capitals)"}, {"x", ""}};
    for (const quiz::AnswerParts& answer : answers) {
        state.stepNext();
        EXPECT_EQ(state.splitAnswer(), answer);
    }
    std::string rows;
    for (int k = 0; k <= quiz::DeckCapacity; ++k) {
        rows += "q,a\n";
    }
    try {
        (void)quiz::readTable({"big.csv", rows});
        ADD_FAILURE() << "a table of too many rows was read";
    } catch (const quiz::QuizError& error) {
        EXPECT_EQ(error.kind(), quiz::ErrorKind::SubscriptOutOfRange);
        EXPECT_NE(std::string(error.what()).find("line 1501"), std::string::npos) << error.what();
    }
}

} // namespace
