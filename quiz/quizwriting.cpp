#include "quizwriting.h"

#include "quizsource.h"
#include "quizstate.h"
#include "table.h"
#include "text.h"

namespace quiz {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view RowEnd = "\r\n";

bool has(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool hasBlankAtAnEnd(std::string_view text) {
    return !text.empty() && (isBlank(text.front()) || isBlank(text.back()));
}

// The reference cell of a reference as shown: without the parentheses that
// reading the cell puts back, where reading it does ("(Book)"), and whole
// where it would not ("((a))", "()", "( (a) )").
std::string referenceCell(std::string_view shown) {
    if (shown.size() >= 2 && shown.front() == '(' && shown.back() == ')') {
        std::string inner(shown.substr(1, shown.size() - 2));
        if (referenceText(inner) == shown) {
            return inner;
        }
    }
    return std::string(shown);
}

// Quoted when it holds any separator a reader may take the table for, so
// that the table's own is the one its rows agree on.
std::string cellText(std::string_view cell) {
    if (cell.find_first_of(",;\t\"\r\n") == std::string_view::npos && !hasBlankAtAnEnd(cell)) {
        return std::string(cell);
    }
    std::string quoted = "\"";
    for (const char c : cell) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

std::string replaced(std::string text, char from, char to) {
    for (char& c : text) {
        c = c == from ? to : c;
    }
    return text;
}

// One entry as a line of a quiz file, and what it could not carry, said of
// `what` ("its question") into `changes`.
std::string entryLine(std::string text, const std::string& what, std::vector<std::string>& said) {
    if (has(text, "\n") || has(text, "\r")) {
        text = replaced(replaced(std::move(text), '\r', ' '), '\n', ' ');
        said.push_back(what + " holds a line break, which ends an entry in a quiz file: "
                              "written on one line");
    }
    const bool comma = has(text, ",");
    if (has(text, "\"") && (comma || text.front() == '"')) {
        text = withCurlyQuotes(text);
        said.push_back(what + " holds straight double quotes" +
                       (comma ? std::string(" and a comma") : std::string(" from its start")) +
                       ", which a quiz file cannot hold together: written with curly quotes, "
                       "\xE2\x80\x9C \xE2\x80\x9D");
    }
    if (has(text, ",") || hasBlankAtAnEnd(text)) {
        return "\"" + text + "\"";
    }
    return text;
}

std::string pairName(std::size_t k) {
    return "question " + std::to_string(k);
}

} // namespace

SavedForm savedFormOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    const std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot);
    if (sameIgnoringCase(extension, ".csv")) {
        return SavedForm::Csv;
    }
    return sameIgnoringCase(extension, ".tsv") ? SavedForm::Tsv : SavedForm::TwoFiles;
}

std::vector<QuizRow> rowsOf(const QuizDeck& deck) {
    std::vector<QuizRow> rows;
    QuizState state(deck);
    for (int k = 1; k <= deck.questionCount; ++k) {
        const std::string& question = state.stepNext();
        AnswerParts answer = state.splitAnswer();
        rows.push_back({question, std::move(answer.answerText), std::move(answer.referenceText)});
    }
    return rows;
}

std::string tableText(const std::vector<QuizRow>& rows, SavedForm form) {
    const char separator = form == SavedForm::Tsv ? '\t' : ',';
    // An empty pair is written with its question quoted, so that it is not
    // taken for a blank row and left out.
    const auto line = [&](std::string_view a, std::string_view b, std::string_view c) {
        const std::string first = a.empty() && b.empty() && c.empty() ? "\"\"" : cellText(a);
        return first + separator + cellText(b) + separator + cellText(c) + std::string(RowEnd);
    };
    std::string text(ByteOrderMark);
    text += line("Question", "Answer", "Reference");
    for (const QuizRow& row : rows) {
        text += line(row.question, row.answer, referenceCell(row.reference));
    }
    return text;
}

TwoFiles twoFilesText(const std::vector<QuizRow>& rows) {
    TwoFiles files;
    for (std::size_t k = 1; k <= rows.size(); ++k) {
        const QuizRow& row = rows[k - 1];
        std::vector<std::string> said;
        std::string words = row.answer;
        if (has(words, "(") || has(words, ")")) {
            words = replaced(replaced(std::move(words), '(', '['), ')', ']');
            said.emplace_back("its answer holds \"(\", which the answers file takes for the "
                              "start of a reference: written with [ ] for ( )");
        }
        const std::string space = words.empty() || row.reference.empty() ? "" : " ";
        files.questions += entryLine(row.question, "its question", said) + "\n";
        files.answers += entryLine(words + space + row.reference, "its answer", said) + "\n";
        for (const std::string& change : said) {
            files.changes.push_back(pairName(k) + ": " + change + ".");
        }
    }
    return files;
}

} // namespace quiz
