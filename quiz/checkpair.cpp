#include "checkpair.h"

#include "text.h"

#include <algorithm>
#include <iterator>

namespace check {

namespace {

using quiz::countOf;
using quiz::listText;

// A place where a file stops holding one entry to a line, which moves every
// entry after it to another line than its partner's.
struct Shift {
    enum Kind { Split, Empty, Span };
    Kind kind = Split;
    int line = 0;
    int entry = 0; // the number of the first entry there
};

// The places where a file stops holding one entry to a line.
std::vector<Shift> shiftsOf(const CheckedFile& file) {
    std::vector<Shift> shifts;
    for (const LineGroup& group : lineGroups(file.entries())) {
        const quiz::Entry& entry = file.entries()[group.first];
        const int number = static_cast<int>(group.first) + 1;
        if (group.size() > 1) {
            shifts.push_back({Shift::Split, group.line, number});
        } else if (entry.text.empty()) {
            shifts.push_back({Shift::Empty, group.line, number});
        }
        for (std::size_t i = group.first; i < group.last; ++i) {
            if (lastLineOf(file.entries()[i]) > file.entries()[i].line) {
                shifts.push_back({Shift::Span, file.entries()[i].line, static_cast<int>(i) + 1});
            }
        }
    }
    return shifts;
}

std::string shiftVerb(Shift::Kind kind, bool one) {
    switch (kind) {
    case Shift::Split:
        return one ? "holds more than one entry" : "hold more than one entry";
    case Shift::Empty:
        return one ? "is empty" : "are empty";
    default:
        return one ? "begins an entry over several lines" : "begin entries over several lines";
    }
}

// "questions.txt lines 5, 11 and 15 hold more than one entry".
std::string shiftClause(const std::string& file, const std::vector<Shift>& shifts,
                        Shift::Kind kind) {
    std::vector<std::string> lines;
    for (const Shift& shift : shifts) {
        if (shift.kind == kind) {
            lines.push_back(std::to_string(shift.line));
        }
    }
    if (lines.empty()) {
        return {};
    }
    const bool one = lines.size() == 1;
    return file + (one ? " line " : " lines ") + listText(lines) + " " + shiftVerb(kind, one);
}

std::vector<std::string> shiftClauses(const CheckedFile& file, const std::vector<Shift>& shifts) {
    std::vector<std::string> clauses;
    for (const Shift::Kind kind : {Shift::Split, Shift::Empty, Shift::Span}) {
        if (std::string clause = shiftClause(file.fileName(), shifts, kind); !clause.empty()) {
            clauses.push_back(std::move(clause));
        }
    }
    return clauses;
}

// For each entry, the number of the line group it belongs to: the place it
// would have if every line held one entry, an entry over several lines
// taking one place.
std::vector<std::size_t> placesOf(const CheckedFile& file) {
    std::vector<std::size_t> places;
    const std::vector<LineGroup> groups = lineGroups(file.entries());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        places.insert(places.end(), groups[g].size(), g);
    }
    return places;
}

// The first pair whose question and answer come from different places, if any.
std::optional<std::size_t> firstPairOutOfStep(const CheckedFile& questions,
                                              const CheckedFile& answers) {
    const std::vector<std::size_t> questionPlaces = placesOf(questions);
    const std::vector<std::size_t> answerPlaces = placesOf(answers);
    const std::size_t pairs = std::min(questionPlaces.size(), answerPlaces.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        if (questionPlaces[i] != answerPlaces[i]) {
            return i;
        }
    }
    return std::nullopt;
}

// With nothing out of place, the longer file simply goes on past the end of
// the shorter one.
Diagnostic surplus(const CheckedFile& questions, const CheckedFile& answers) {
    const bool moreQuestions = questions.count() > answers.count();
    const CheckedFile& longer = moreQuestions ? questions : answers;
    const int first = std::min(questions.count(), answers.count()) + 1;
    return {
        longer.name, longer.entries()[static_cast<std::size_t>(first - 1)].line, Severity::Error,
        (moreQuestions ? "questions from entry " : "answers from entry ") + std::to_string(first) +
            (moreQuestions ? " on have no answer (" : " on have no question (") +
            countOf(questions.count(), "question", "questions") + ", " +
            countOf(answers.count(), "answer", "answers") + ")"};
}

} // namespace

std::optional<Diagnostic> comparePair(const CheckedFile& questions, const CheckedFile& answers) {
    if (questions.contents->pastCapacity || answers.contents->pastCapacity) {
        return std::nullopt; // the entries were not all read, and the quiz does not load
    }
    const std::optional<std::size_t> outOfStep = firstPairOutOfStep(questions, answers);
    if (!outOfStep && questions.count() == answers.count()) {
        return std::nullopt;
    }
    const std::vector<Shift> inQuestions = shiftsOf(questions);
    const std::vector<Shift> inAnswers = shiftsOf(answers);
    if (inQuestions.empty() && inAnswers.empty()) {
        return surplus(questions, answers);
    }
    std::vector<std::string> clauses = shiftClauses(questions, inQuestions);
    const std::vector<std::string> answerClauses = shiftClauses(answers, inAnswers);
    clauses.insert(clauses.end(), answerClauses.begin(), answerClauses.end());
    const bool answersFirst =
        inQuestions.empty() || (!inAnswers.empty() && inAnswers[0].entry < inQuestions[0].entry);
    const CheckedFile& at = answersFirst ? answers : questions;
    std::string message = countOf(questions.count(), "question", "questions") + ", " +
                          countOf(answers.count(), "answer", "answers");
    if (outOfStep) {
        message += ", out of step from entry " + std::to_string(*outOfStep + 1);
    }
    return Diagnostic{at.name, (answersFirst ? inAnswers : inQuestions)[0].line, Severity::Error,
                      message + ": " + listText(clauses)};
}

} // namespace check
