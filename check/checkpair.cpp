#include "checkpair.h"

#include "quiz/text.h"

#include <algorithm>

namespace check {

namespace {

using quiz::countOf;

// For each entry, the number of the place it begins in.
std::vector<std::size_t> placeOfEach(const CheckedFile& file, const std::vector<Place>& places) {
    std::vector<std::size_t> found;
    std::size_t place = 0;
    for (const quiz::Entry& entry : file.entries()) {
        while (place + 1 < places.size() && places[place + 1].line <= entry.line) {
            ++place;
        }
        found.push_back(place);
    }
    return found;
}

// How many places a file was laid out with, blank lines at its end left out.
std::size_t laidOut(const std::vector<Place>& places) {
    const auto last = std::find_if(places.rbegin(), places.rend(),
                                   [](const Place& place) { return !place.empty; });
    return static_cast<std::size_t>(places.rend() - last);
}

// The two files were laid out with different numbers of entries, and no
// line says where: the pairs go wrong from a place only the teacher can find.
Diagnostic unknownPlace(std::size_t laidQuestions, const CheckedFile& answers,
                        std::size_t laidAnswers) {
    const bool moreAnswers = laidAnswers > laidQuestions;
    const std::size_t apart =
        moreAnswers ? laidAnswers - laidQuestions : laidQuestions - laidAnswers;
    const std::string counts =
        moreAnswers
            ? "answers.txt has " +
                  countOf(static_cast<std::int64_t>(laidAnswers), "answer", "answers") +
                  " and questions.txt " +
                  countOf(static_cast<std::int64_t>(laidQuestions), "question", "questions")
            : "questions.txt has " +
                  countOf(static_cast<std::int64_t>(laidQuestions), "question", "questions") +
                  " and answers.txt " +
                  countOf(static_cast<std::int64_t>(laidAnswers), "answer", "answers");
    const bool one = apart == 1;
    const std::string why =
        moreAnswers ? (one ? "an answer is extra, or a question missing"
                           : std::to_string(apart) + " answers are extra, or questions missing")
                    : (one ? "a question is extra, or an answer missing"
                           : std::to_string(apart) + " questions are extra, or answers missing");
    return finding(answers, 0, Severity::Error,
                   counts + ", one to a line: " + why +
                       ", and from that place on every question gets the wrong answer" +
                       (moreAnswers ? "" : ", the last ones none"),
                   "find that place in the list of pairs (Check Quiz in the window, or "
                   "pellucor-check --pairs), and add or delete a line there");
}

// Blank lines after the last answer that has a question: the window never
// shows them.
Diagnostic neverShown(const CheckedFile& answers, std::size_t from) {
    const auto& entries = answers.entries();
    const std::size_t count = entries.size() - from;
    const int first = static_cast<int>(from) + 1;
    const std::string which = count == 1
                                  ? "answer " + std::to_string(first) + " (a blank line) comes"
                                  : "answers " + std::to_string(first) + " to " +
                                        std::to_string(entries.size()) + " (blank lines) come";
    Diagnostic found = finding(answers, entries[from].line, Severity::Warning,
                               which + " after the last question, and the window never shows " +
                                   (count == 1 ? "it" : "them"),
                               count == 1 ? "delete the blank line" : "delete the blank lines");
    for (std::size_t i = from; i < entries.size(); ++i) {
        found.edits.push_back({entries[i].line, std::nullopt});
    }
    return found;
}

// A line that holds nothing but a quote is an entry's place when the other
// file has an entry for it: then the fix is to write the entry there, not to
// delete the line. Otherwise it holds no place.
void settleDoubts(const CheckedFile& file, FileFindings& findings, std::size_t otherLaidOut) {
    std::vector<Place>& places = findings.places;
    if (std::none_of(places.begin(), places.end(), [](const Place& p) { return p.doubt; })) {
        return;
    }
    if (laidOut(places) != otherLaidOut) {
        places.erase(std::remove_if(places.begin(), places.end(),
                                    [](const Place& place) { return place.doubt; }),
                     places.end());
        return;
    }
    for (const Place& place : places) {
        for (Diagnostic& found : findings.findings) {
            if (place.doubt && found.line == place.line && found.edits.size() == 1 &&
                !found.edits.front().text) {
                found.fix = "write the " + file.noun() + " on this line in place of the quote";
                found.edits.clear();
            }
        }
    }
}

bool allEmpty(const std::vector<quiz::Entry>& entries, std::size_t from) {
    return std::all_of(entries.begin() + static_cast<std::ptrdiff_t>(from), entries.end(),
                       [](const quiz::Entry& entry) { return entry.text.empty(); });
}

} // namespace

PairFindings comparePair(const CheckedFile& questions, FileFindings& questionFindings,
                         const CheckedFile& answers, FileFindings& answerFindings) {
    PairFindings result;
    if (questions.contents->pastCapacity || answers.contents->pastCapacity) {
        return result; // the entries were not all read, and the quiz does not open
    }
    settleDoubts(questions, questionFindings, laidOut(answerFindings.places));
    settleDoubts(answers, answerFindings, laidOut(questionFindings.places));
    const std::vector<std::size_t> questionPlaces = placeOfEach(questions, questionFindings.places);
    const std::vector<std::size_t> answerPlaces = placeOfEach(answers, answerFindings.places);
    const std::size_t pairs = std::min(questionPlaces.size(), answerPlaces.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        if (questionPlaces[i] != answerPlaces[i]) {
            result.pairing = Pairing::OutOfStep;
            result.outOfStepFrom = static_cast<int>(i) + 1;
            break;
        }
    }
    const std::size_t laidQuestions = laidOut(questionFindings.places);
    const std::size_t laidAnswers = laidOut(answerFindings.places);
    if (laidQuestions != laidAnswers) {
        result.pairing = Pairing::Unknown;
        result.findings.push_back(unknownPlace(laidQuestions, answers, laidAnswers));
        return result;
    }
    if (result.pairing == Pairing::InStep && questionPlaces.size() != answerPlaces.size()) {
        const bool moreAnswers = answerPlaces.size() > questionPlaces.size();
        if (!allEmpty((moreAnswers ? answers : questions).entries(), pairs)) {
            result.pairing = Pairing::OutOfStep; // the lines a quote took in
            result.outOfStepFrom = static_cast<int>(pairs) + 1;
        } else if (moreAnswers) {
            result.findings.push_back(neverShown(answers, pairs));
        }
    }
    return result;
}

} // namespace check
