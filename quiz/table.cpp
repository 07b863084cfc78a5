#include "table.h"

#include "quizerror.h"
#include "quizwriting.h"
#include "text.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace quiz {

namespace {

// How many rows decide which separator a table uses.
constexpr int RowsToDecide = 100;

constexpr std::array<HeaderWords, 22> Headers{{
    {"English", "question|questions", "answer|answers", "reference|source"},
    {"German", "frage|fragen", "antwort|antworten|l\xC3\xB6sung", "quelle|referenz|verweis"},
    {"Spanish", "pregunta|preguntas", "respuesta|respuestas", "fuente|referencia"},
    {"French", "question|questions", "r\xC3\xA9ponse|r\xC3\xA9ponses|reponse",
     "source|r\xC3\xA9"
     "f\xC3\xA9rence|reference"},
    {"Italian", "domanda|domande", "risposta|risposte", "fonte|riferimento"},
    {"Portuguese", "pergunta|perguntas|quest\xC3\xA3o", "resposta|respostas",
     "fonte|refer\xC3\xAAncia"},
    {"Dutch", "vraag|vragen", "antwoord|antwoorden", "bron|referentie"},
    {"Polish", "pytanie|pytania", "odpowied\xC5\xBA|odpowiedzi",
     "\xC5\xB9r\xC3\xB3"
     "d\xC5\x82o|\xC5\xBAr\xC3\xB3"
     "d\xC5\x82o"},
    {"Czech", "ot\xC3\xA1zka", "odpov\xC4\x9B\xC4\x8F", "zdroj"},
    {"Swedish", "fr\xC3\xA5ga|fr\xC3\xA5gor", "svar", "k\xC3\xA4lla"},
    {"Danish and Norwegian", "sp\xC3\xB8rgsm\xC3\xA5l|sp\xC3\xB8rsm\xC3\xA5l", "svar", "kilde"},
    {"Finnish", "kysymys", "vastaus", "l\xC3\xA4hde"},
    {"Hungarian", "k\xC3\xA9rd\xC3\xA9s", "v\xC3\xA1lasz", "forr\xC3\xA1s"},
    {"Turkish", "soru", "cevap|yan\xC4\xB1t", "kaynak"},
    {"Russian",
     "\xD0\x92\xD0\xBE\xD0\xBF\xD1\x80\xD0\xBE\xD1\x81|\xD0\xB2\xD0\xBE\xD0\xBF\xD1\x80\xD0\xBE\xD1"
     "\x81",
     "\xD0\x9E\xD1\x82\xD0\xB2\xD0\xB5\xD1\x82|\xD0\xBE\xD1\x82\xD0\xB2\xD0\xB5\xD1\x82",
     "\xD0\x98\xD1\x81\xD1\x82\xD0\xBE\xD1\x87\xD0\xBD\xD0\xB8\xD0\xBA|\xD0\xB8\xD1\x81\xD1\x82\xD0"
     "\xBE\xD1\x87\xD0\xBD\xD0\xB8\xD0\xBA"},
    {"Ukrainian",
     "\xD0\x9F\xD0\xB8\xD1\x82\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8F|\xD0\xBF\xD0\xB8\xD1\x82\xD0\xB0\xD0"
     "\xBD\xD0\xBD\xD1\x8F",
     "\xD0\x92\xD1\x96\xD0\xB4\xD0\xBF\xD0\xBE\xD0\xB2\xD1\x96\xD0\xB4\xD1\x8C|\xD0\xB2\xD1\x96\xD0"
     "\xB4\xD0\xBF\xD0\xBE\xD0\xB2\xD1\x96\xD0\xB4\xD1\x8C",
     "\xD0\x94\xD0\xB6\xD0\xB5\xD1\x80\xD0\xB5\xD0\xBB\xD0\xBE|\xD0\xB4\xD0\xB6\xD0\xB5\xD1\x80\xD0"
     "\xB5\xD0\xBB\xD0\xBE"},
    {"Greek", "\xCE\x95\xCF\x81\xCF\x8E\xCF\x84\xCE\xB7\xCF\x83\xCE\xB7",
     "\xCE\x91\xCF\x80\xCE\xAC\xCE\xBD\xCF\x84\xCE\xB7\xCF\x83\xCE\xB7",
     "\xCE\xA0\xCE\xB7\xCE\xB3\xCE\xAE"},
    {"Hebrew", "\xD7\xA9\xD7\x90\xD7\x9C\xD7\x94", "\xD7\xAA\xD7\xA9\xD7\x95\xD7\x91\xD7\x94",
     "\xD7\x9E\xD7\xA7\xD7\x95\xD7\xA8"},
    {"Arabic", "\xD8\xB3\xD8\xA4\xD8\xA7\xD9\x84|\xD8\xA7\xD9\x84\xD8\xB3\xD8\xA4\xD8\xA7\xD9\x84",
     "\xD8\xAC\xD9\x88\xD8\xA7\xD8\xA8|\xD8\xA5\xD8\xAC\xD8\xA7\xD8\xA8\xD8\xA9|"
     "\xD8\xA7\xD9\x84\xD8"
     "\xA5\xD8\xAC\xD8\xA7\xD8\xA8\xD8\xA9",
     "\xD9\x85\xD8\xB5\xD8\xAF\xD8\xB1|\xD8\xA7\xD9\x84\xD9\x85\xD8\xB5\xD8\xAF\xD8\xB1"},
    {"Japanese", "\xE8\xB3\xAA\xE5\x95\x8F|\xE5\x95\x8F\xE9\xA1\x8C",
     "\xE7\xAD\x94\xE3\x81\x88|\xE5\x9B\x9E\xE7\xAD\x94|\xE8\xA7\xA3\xE7\xAD\x94",
     "\xE5\x87\xBA\xE5\x85\xB8"},
    {"Chinese", "\xE9\x97\xAE\xE9\xA2\x98|\xE5\x95\x8F\xE9\xA1\x8C", "\xE7\xAD\x94\xE6\xA1\x88",
     "\xE6\x9D\xA5\xE6\xBA\x90|\xE4\xBE\x86\xE6\xBA\x90"},
    {"Romanian",
     "\xC3\x8E"
     "ntrebare|\xC3\xAE"
     "ntrebare",
     "r\xC4\x83spuns", "surs\xC4\x83"},
}};

// Whether `cell`, without blanks or a closing colon, is one of `forms`,
// ASCII letters in either case. Words in other scripts are listed in the
// cases a header has them in.
bool names(std::string_view cell, std::string_view forms) {
    cell = trimBlanks(cell);
    if (!cell.empty() && cell.back() == ':') {
        cell = trimBlanks(cell.substr(0, cell.size() - 1));
    }
    while (!forms.empty()) {
        const std::size_t bar = std::min(forms.find('|'), forms.size());
        if (sameIgnoringCase(cell, forms.substr(0, bar))) {
            return true;
        }
        forms.remove_prefix(std::min(bar + 1, forms.size()));
    }
    return false;
}

// Reads a table's text row by row, for one separator.
class RowReader {
public:
    RowReader(std::string_view text, char separator) : text_(text), separator_(separator) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    std::optional<int> openQuote() const { return openQuote_; }

    TableRow next() {
        TableRow row;
        row.row = ++rows_;
        row.line = line_;
        for (;;) {
            row.cells.push_back(cell());
            if (atEnd() || text_[pos_] != separator_) {
                break;
            }
            ++pos_;
        }
        row.lastLine = line_;
        row.quoted = quoted_;
        quoted_ = false;
        consumeLineEnd();
        return row;
    }

private:
    bool atLineEnd() const { return text_[pos_] == '\n' || text_[pos_] == '\r'; }
    bool atCellEnd() const { return atEnd() || text_[pos_] == separator_ || atLineEnd(); }

    void consumeLineEnd() {
        if (atEnd()) {
            return;
        }
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') {
            ++pos_;
        }
        ++pos_;
        ++line_;
    }

    void skipSpaces() {
        while (!atEnd() && text_[pos_] == ' ' && separator_ != ' ') {
            ++pos_;
        }
    }

    std::string cell() {
        skipSpaces();
        if (!atEnd() && text_[pos_] == '"') {
            return quotedCell();
        }
        const std::size_t start = pos_;
        while (!atCellEnd()) {
            ++pos_;
        }
        return std::string(trimBlanks(text_.substr(start, pos_ - start)));
    }

    // "" is one quote; what follows the closing quote up to the separator is
    // kept, as spreadsheets keep it.
    std::string quotedCell() {
        const int opened = line_;
        quoted_ = true;
        ++pos_;
        std::string cell;
        for (;;) {
            const std::size_t quote = text_.find('"', pos_);
            const std::size_t end = quote == std::string_view::npos ? text_.size() : quote;
            takeQuoted(cell, end);
            if (quote == std::string_view::npos) {
                openQuote_ = openQuote_.value_or(opened);
                return cell;
            }
            pos_ = quote + 1;
            if (pos_ < text_.size() && text_[pos_] == '"') {
                cell += '"';
                ++pos_;
                continue;
            }
            break;
        }
        const std::size_t rest = pos_;
        while (!atCellEnd()) {
            ++pos_;
        }
        cell += trimBlanks(text_.substr(rest, pos_ - rest));
        return cell;
    }

    // The text up to `end`, every line end in it one "\n".
    void takeQuoted(std::string& cell, std::size_t end) {
        for (; pos_ < end; ++pos_) {
            const char c = text_[pos_];
            if (c == '\r' || c == '\n') {
                if (c == '\r' && pos_ + 1 < end && text_[pos_ + 1] == '\n') {
                    ++pos_;
                }
                cell += '\n';
                ++line_;
            } else {
                cell += c;
            }
        }
    }

    std::string_view text_;
    char separator_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int rows_ = 0;
    bool quoted_ = false; // in the row being read
    std::optional<int> openQuote_;
};

// A row with nothing in it, unless its author quoted an empty cell.
bool isBlankRow(const TableRow& row) {
    return !row.quoted &&
           std::all_of(row.cells.begin(), row.cells.end(),
                       [](const std::string& cell) { return trimBlanks(cell).empty(); });
}

// The separators in the order a tie between them goes: a semicolon over a
// comma (commas inside cells), and in a ".csv" file both over a tab (a
// cell's lines indented by tabs split as evenly by tabs), elsewhere a tab
// first.
std::array<char, 3> separatorsFor(std::string_view name) {
    if (savedFormOf(name) == SavedForm::Csv) {
        return {';', ',', '\t'};
    }
    return {'\t', ';', ','};
}

// The separator that splits the first row into a header of the columns'
// names, if one does; else the one most of the first rows are split by,
// into the same number of cells: a comma when none splits them. (A quoted
// cell's lines, read with another separator, may split as evenly.)
char separatorOf(std::string_view text, std::string_view name) {
    char best = ',';
    int bestScore = 0;
    for (const char separator : separatorsFor(name)) {
        RowReader reader(text, separator);
        std::map<std::size_t, int> widths;
        bool first = true;
        for (int read = 0; read < RowsToDecide && !reader.atEnd(); ++read) {
            const TableRow row = reader.next();
            if (isBlankRow(row)) {
                continue;
            }
            if (first && row.cells.size() > 1 && isHeaderRow(row.cells)) {
                return separator;
            }
            first = false;
            if (row.cells.size() > 1) {
                ++widths[row.cells.size()];
            }
        }
        int score = 0;
        for (const auto& [width, rows] : widths) {
            score = std::max(score, rows);
        }
        if (score > bestScore) {
            best = separator;
            bestScore = score;
        }
    }
    return best;
}

[[noreturn]] void throwTooManyRows(const TableContents& table) {
    throw QuizError(ErrorKind::SubscriptOutOfRange,
                    "The quiz file \"" + table.name + "\" holds more than " +
                        std::to_string(DeckCapacity) + " questions: row " +
                        std::to_string(DeckCapacity + 1) + " of them begins on line " +
                        std::to_string(*table.pastCapacity) + ".");
}

} // namespace

const std::string& TableRow::cell(std::size_t column) const {
    static const std::string none;
    return column >= 1 && column <= cells.size() ? cells[column - 1] : none;
}

std::span<const HeaderWords> knownHeaders() {
    return Headers;
}

bool isHeaderRow(const std::vector<std::string>& cells) {
    return std::any_of(Headers.begin(), Headers.end(), [&](const HeaderWords& words) {
        return (!cells.empty() && names(cells[0], words.question)) ||
               (cells.size() > 1 && names(cells[1], words.answer));
    });
}

namespace {

// The table in `file`, up to `limit` question rows; the line where the row
// past them begins, if there is one, is pastCapacity.
TableContents scanRows(const QuizFile& file, std::size_t limit) {
    TableContents table;
    table.name = file.name;
    table.text = decodeQuizText(file.bytes);
    const std::string_view text = table.text.utf8;
    table.separator = separatorOf(text, table.name);
    RowReader reader(text, table.separator);
    while (!reader.atEnd()) {
        TableRow row = reader.next();
        if (isBlankRow(row)) {
            ++table.blankRows;
        } else if (!table.header && table.rows.empty() && isHeaderRow(row.cells)) {
            table.header = std::move(row);
        } else if (table.rows.size() == limit) {
            table.pastCapacity = row.line;
            break;
        } else {
            table.rows.push_back(std::move(row));
        }
    }
    table.openQuote = reader.openQuote();
    return table;
}

} // namespace

TableContents scanTable(const QuizFile& file) {
    return scanRows(file, static_cast<std::size_t>(DeckCapacity));
}

TableContents scanTableStart(const QuizFile& file, std::size_t rows) {
    TableContents table = scanRows(file, rows);
    table.pastCapacity.reset(); // the rows past these are not counted
    return table;
}

TableContents readTable(const QuizFile& file) {
    TableContents table = scanTable(file);
    if (table.pastCapacity) {
        throwTooManyRows(table);
    }
    return table;
}

std::string referenceText(std::string_view cell) {
    cell = trimBlanks(cell);
    if (cell.empty() || cell.front() == '(') {
        return std::string(cell);
    }
    return "(" + std::string(cell) + ")";
}

QuizDeck deckOf(const TableContents& table) {
    QuizDeck deck;
    deck.references.emplace();
    int slot = 0;
    for (const TableRow& row : table.rows) {
        ++slot;
        deck.questions.set(slot, row.cell(QuestionColumn));
        deck.answers.set(slot, row.cell(AnswerColumn));
        deck.references->set(slot, row.cell(ReferenceColumn));
    }
    deck.questionCount = static_cast<std::int16_t>(slot);
    return deck;
}

} // namespace quiz
