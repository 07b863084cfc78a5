/*
 * Builds the CheckSheet a window shows from a CheckReport and the deck it was checked against: the
 * summary sentence, one row for each finding that is not a note, and one row for each pair. runsOf
 * splits a text that names invisible characters between NameOpening and NameClosing into plain
 * runs and name runs, so a window can set the names apart. SheetCell turns the runs back into text
 * or into a direction for each line. The text to copy reuses the window report and pairsText, so
 * it leaves out notes just as the list does.
 */
#include "checksheet.h"

#include "characters.h"
#include "checkreport.h"

#include "quiz/quizstate.h"
#include "quiz/table.h"
#include "quiz/text.h"

#include <algorithm>
#include <utility>

namespace check {

namespace {

// The longest name written between them, "medium mathematical space U+205F".
constexpr std::size_t LongestName = 48;

// "answers.txt, line 12, column 41", "answers.txt".
std::string placeOf(const Diagnostic& diagnostic) {
    std::string place = fileNameOf(diagnostic.file);
    if (diagnostic.line > 0) {
        place += ", line " + std::to_string(diagnostic.line);
    }
    // A column is added even when the line is 0, as in the dialog text.
    if (diagnostic.column > 0) {
        place += ", column " + std::to_string(diagnostic.column);
    }
    return place;
}

SheetCell cellOf(std::string_view shown) {
    return {runsOf(shown), quiz::directionOf(shown)};
}

// A text of the program's, in which a quoted line may name characters,
// ending in `end` (a full stop, or a colon before the line it introduces).
SheetCell sentenceCell(const std::string& text, char end = '.') {
    std::string sentence = capitalised(text);
    // The end mark is added only when the text ends in neither a full stop nor a colon. These are
    // the program's own sentences, so the cell always reads left to right.
    if (!sentence.empty() && !sentence.ends_with('.') && !sentence.ends_with(':')) {
        sentence += end;
    }
    return {runsOf(sentence), quiz::Direction::LeftToRight};
}

FindingRow findingRow(const Diagnostic& diagnostic) {
    FindingRow row{.severity = diagnostic.severity,
                   .severityWord = severityHeading(diagnostic.severity),
                   .place = placeOf(diagnostic),
                   .problem = sentenceCell(diagnostic.message),
                   .fix = {},
                   .fixToCopy = diagnostic.fix,
                   .pair = diagnostic.pair};
    // With a rewrite, the fix sentence ends in a colon and the rewrite follows after a newline
    // run. Copy then takes the raw rewrite instead of the fix sentence, while the cell shows it
    // through visibleText so that its invisible characters appear as names.
    const std::optional<std::string> line = diagnostic.rewrite();
    if (!diagnostic.fix.empty()) {
        row.fix = sentenceCell(diagnostic.fix, line ? ':' : '.');
    }
    if (line) {
        row.fix.runs.push_back({"\n", false});
        for (TextRun& run : runsOf(visibleText(*line))) {
            row.fix.runs.push_back(std::move(run));
        }
        row.fixToCopy = *line;
    }
    return row;
}

PairRow pairRow(const quiz::QuizDeck& deck, int k, int answerCount) {
    PairRow row;
    row.number = k;
    // A row past the last question keeps an empty question cell and is marked never shown.
    if (k <= deck.questionCount) {
        row.question = cellOf(visibleText(deck.questions.at(k)));
    } else {
        row.neverShown = true;
    }
    // A row past the answer count keeps empty answer and reference cells.
    if (k > answerCount) {
        return row;
    }
    quiz::AnswerParts parts{deck.answers.at(k), {}};
    // With references, the answer is its whole text and the reference comes from the deck's list;
    // without them, splitAnswer takes the reference out of the answer text itself.
    if (deck.references) {
        parts.referenceText = quiz::referenceText(deck.references->at(k));
    } else {
        parts = quiz::splitAnswer(deck.answers.at(k));
    }
    row.answer = cellOf(visibleText(parts.answerText));
    row.reference = cellOf(visibleText(parts.referenceText));
    return row;
}

std::vector<PairRow> pairRows(const CheckReport& report, const quiz::QuizDeck& deck) {
    // Answers are capped at DeckCapacity before any rows are made. Only the row at outOfStepFrom
    // is marked, as the first pair out of step; the rows after it carry no mark.
    const int answers = std::min(report.answerCount.value_or(0), quiz::DeckCapacity);
    const int last = std::max<int>(deck.questionCount, answers);
    std::vector<PairRow> rows;
    rows.reserve(static_cast<std::size_t>(last));
    for (int k = 1; k <= last; ++k) {
        rows.push_back(pairRow(deck, k, answers));
        rows.back().outOfStep = report.pairing == Pairing::OutOfStep && k == report.outOfStepFrom;
    }
    return rows;
}

} // namespace

std::string SheetCell::text() const {
    std::string text;
    for (const TextRun& run : runs) {
        text +=
            run.isName ? std::string(NameOpening) + run.text + std::string(NameClosing) : run.text;
    }
    return text;
}

std::vector<quiz::Direction> SheetCell::lineDirections() const {
    std::vector<std::string> lines(1);
    for (const TextRun& run : runs) {
        // Names take no part in a line's direction, and only plain text is split at each newline.
        // E.g. runs "Write:", "\n" and a right-to-left line give two lines: the first takes the
        // cell's direction and the second its own.
        std::string_view text = run.isName ? std::string_view() : run.text;
        for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;
             text.remove_prefix(end + 1)) {
            lines.back() += text.substr(0, end);
            lines.emplace_back();
        }
        lines.back() += text;
    }
    std::vector<quiz::Direction> directions{direction};
    for (std::size_t line = 1; line < lines.size(); ++line) {
        directions.push_back(quiz::directionOf(lines[line]));
    }
    return directions;
}

std::vector<TextRun> runsOf(std::string_view shown) {
    std::vector<TextRun> runs;
    const auto addText = [&runs](std::string_view text) {
        if (text.empty()) {
            return;
        }
        // Plain pieces that follow each other are merged into one run, so a rejected marker does
        // not split the text.
        if (runs.empty() || runs.back().isName) {
            runs.push_back({std::string(text), false});
        } else {
            runs.back().text += text;
        }
    };
    while (!shown.empty()) {
        const std::size_t open = shown.find(NameOpening);
        // With no opening, close is npos too, so the test below stops at its first term and the
        // wrapped length is never used.
        const std::size_t close = open == std::string_view::npos
                                      ? open
                                      : shown.find(NameClosing, open + NameOpening.size());
        const std::size_t length = close - open - NameOpening.size();
        // Markers make a name only when a closing one exists, the gap holds 1 to LongestName bytes
        // and no other opening. Otherwise the text up to and including this opening stays plain
        // and the scan resumes after it, so the next opening is still tried: "⟨a⟨b⟩" gives plain
        // "⟨a" and name "b", while "⟨⟩" stays plain.
        if (close == std::string_view::npos || length == 0 || length > LongestName ||
            shown.substr(open + NameOpening.size(), length).find(NameOpening) !=
                std::string_view::npos) {
            const std::size_t past =
                open == std::string_view::npos ? shown.size() : open + NameOpening.size();
            addText(shown.substr(0, past));
            shown.remove_prefix(past);
            continue;
        }
        addText(shown.substr(0, open));
        runs.push_back({std::string(shown.substr(open + NameOpening.size(), length)), true});
        shown.remove_prefix(close + NameClosing.size());
    }
    return runs;
}

CheckSheet checkSheet(const CheckReport& report, const quiz::QuizDeck& deck) {
    CheckSheet sheet;
    // Findings leave out notes, as the dialog does. text passes the uncapped answer count, and
    // pairsText caps it itself.
    sheet.summary = capitalised(summaryLine(report)) + ".";
    for (const Diagnostic& diagnostic : report.diagnostics) {
        if (diagnostic.severity != Severity::Note) {
            sheet.findings.push_back(findingRow(diagnostic));
        }
    }
    sheet.pairs = pairRows(report, deck);
    sheet.text = reportText(report, ReportStyle::Window) + "\n" +
                 pairsText(deck, report.answerCount.value_or(0));
    return sheet;
}

} // namespace check
