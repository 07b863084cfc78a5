/*
 * Checks how quiz::FieldScanner splits text into fields, and which line each field begins on.
 * Fields end at commas and line ends, and quotes keep commas and line breaks inside one field. The
 * helper fields drains a scanner by calling next until atEnd. The parameterised suite compares
 * that list with each case's expected fields. PrintTo and the name lambda make googletest report
 * each case under its own name.
 */
#include "quiz/fieldscanner.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Collects fields by calling next until atEnd is true. An empty text therefore yields an empty
// list, and a final line break adds no extra empty field, as ThreeLinesWithFinalBreak shows.
std::vector<std::string> fields(std::string_view text) {
    quiz::FieldScanner scanner(text);
    std::vector<std::string> result;
    while (!scanner.atEnd()) {
        result.push_back(scanner.next());
    }
    return result;
}

// One row of the table: a name that becomes the test's name, the input text, and the fields
// expected in order.
struct Case {
    const char* name;
    std::string_view text;
    std::vector<std::string> expected;
};

// Lets googletest print a failing case by its name rather than by the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class FieldScannerTest : public testing::TestWithParam<Case> {};

TEST_P(FieldScannerTest, SplitsIntoFields) {
    EXPECT_EQ(fields(GetParam().text), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Syntax, FieldScannerTest, testing::Values(
    Case{"ThreeLinesWithFinalBreak",   "one\ntwo\nthree\n",        {"one", "two", "three"}},
    Case{"ThreeLinesWithoutFinalBreak","one\ntwo\nthree",          {"one", "two", "three"}},
    Case{"EmptyText",                  "",                         {}},
    Case{"UnquotedCommaSplits",        "one, two\nthree\n",        {"one", "two", "three"}},
    Case{"EmptyLineIsAnEmptyField",    "one\n\ntwo\n",             {"one", "", "two"}},
    Case{"LoneLineBreak",              "\n",                       {""}},
    Case{"QuotesKeepCommas",           "\"a, b, c\"\nd\n",         {"a, b, c", "d"}},
    Case{"QuotedThenComma",            "\"a\",b\n",                {"a", "b"}},
    Case{"CrLfEndsLines",              "one\r\ntwo\r\n",           {"one", "two"}},
    Case{"CrAloneEndsLines",           "one\rtwo\r",               {"one", "two"}},
    Case{"MixedLineEnds",              "a\r\nb\nc\rd",             {"a", "b", "c", "d"}},
    Case{"LeadingBlanksSkipped",       "  \t one\n",               {"one"}},
    Case{"TrailingBlanksDropped",      "one \t \ntwo  ,three\n",   {"one", "two", "three"}},
    Case{"InnerBlanksKept",            "a  b\n",                   {"a  b"}},
    Case{"QuotedKeepsItsBlanks",       "\"  a  \"\n",              {"  a  "}},
    Case{"QuotedOverLineBreaks",       "\"a\r\nb\rc\"\nd\n",       {"a\nb\nc", "d"}},
    Case{"UnclosedQuoteRunsToEnd",     "\"a, b\nc\n",              {"a, b\nc\n"}},
    Case{"AfterClosingQuoteDropped",   "\"a\" junk, b\n",          {"a", "b"}},
    Case{"QuoteInsideUnquotedKept",    "say \"hi\" now\n",         {"say \"hi\" now"}},
    Case{"TrailingCommaAtEnd",         "a,",                       {"a"}},
    Case{"BlanksAfterLastDelimiter",   "a\n  ",                    {"a", ""}},
    Case{"CommaThenLineBreak",         "a,\nb\n",                  {"a", "", "b"}},
    Case{"EmptyQuotedField",           "\"\"\n",                   {""}},
    Case{"OnlyAnOpeningQuote",         "\"",                       {""}}
), [](const testing::TestParamInfo<Case>& info) { return info.param.name; });
// clang-format on

TEST(FieldScanner, LineIsWhereTheNextFieldBegins) {
    quiz::FieldScanner scanner("a, b\n\"c\nd\"\r\ne\n");
    std::vector<int> lines;
    while (!scanner.atEnd()) {
        // line is read before next, so it reports where the coming field starts, not where the
        // last one ended.
        lines.push_back(scanner.line());
        scanner.next();
    }
    EXPECT_EQ(lines, (std::vector<int>{1, 1, 2, 4}));
}

} // namespace
