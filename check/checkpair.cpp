/*
 * Compares how a questions file and an answers file pair up, from the places each file's check
 * laid out and the entries read from it. A file that holds nothing is named, and pairing stops
 * there. Otherwise, lines holding only a quote are settled against the other file's count, and
 * each entry is mapped to the place it begins in. The first pair whose places differ is then
 * found. Unequal counts of places make the pairing unknown; equal places with unequal entries are
 * either out of step or, for blank answers past the last question, a warning.
 */
#include "checkpair.h"

#include "quiz/filenames.h"
#include "quiz/quizstate.h"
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
        while (place + 1 < places.size() && places[place + 1].line <= entry.line &&
               !(places[place + 1].joined && places[place + 1].line == entry.line)) {
            ++place;
        }
        found.push_back(place);
    }
    return found;
}

// The two files were laid out with different numbers of entries, and no
// line says where: the pairs go wrong from a place only the teacher can find.
Diagnostic unknownPlace(std::size_t laidQuestions, const CheckedFile& answers,
                        std::size_t laidAnswers) {
    const bool moreAnswers = laidAnswers > laidQuestions;
    // Example: 10 questions and 12 answers laid out give apart 2 and "... has 12 lines and ...
    // 10", with "2 lines are extra in" the answers file. The closing "the last ones none" is added
    // only when the questions file has more.
    const std::size_t apart =
        moreAnswers ? laidAnswers - laidQuestions : laidQuestions - laidAnswers;
    const std::string more(moreAnswers ? quiz::AnswersFile : quiz::QuestionsFile);
    const std::string fewer(moreAnswers ? quiz::QuestionsFile : quiz::AnswersFile);
    const std::string counts =
        more + " has " +
        countOf(static_cast<std::int64_t>(std::max(laidAnswers, laidQuestions)), "line", "lines") +
        " and " + fewer + " " + std::to_string(std::min(laidAnswers, laidQuestions));
    const std::string why =
        (apart == 1 ? "a line is extra in " : std::to_string(apart) + " lines are extra in ") +
        more + ", or missing in " + fewer;
    return finding(answers, 0, Severity::Error,
                   counts + ", one entry a line: " + why +
                       ", and from that place on every question gets the wrong answer" +
                       (moreAnswers ? "" : ", the last ones none"),
                   "find that place in the list of pairs (Check Quiz in the window, or "
                   "pellucor-check --pairs), and add or delete a line there");
}

// Blank lines after the last answer that has a question: the window never
// shows them.
Diagnostic neverShown(const CheckedFile& answers, std::size_t from) {
    const auto& entries = answers.entries();
    // Called only with `from` below the number of entries. A count of 1 picks the singular wording
    // and fix, and each blank line gets its own delete edit.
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
    // The count here includes the doubtful places. If it still differs from the other file's, they
    // are dropped as places, and their findings keep the fix that deletes the line.
    if (laidOut(places) != otherLaidOut) {
        places.erase(std::remove_if(places.begin(), places.end(),
                                    [](const Place& place) { return place.doubt; }),
                     places.end());
        return;
    }
    for (const Place& place : places) {
        // Only a finding on a doubtful line whose single edit deletes that line is turned into a
        // call to write the entry there. Its edit is cleared so that no rewrite deletes the line.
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

bool holdsNothing(const CheckedFile& file) {
    return std::all_of(file.entries().begin(), file.entries().end(),
                       [](const quiz::Entry& entry) { return entry.text.empty(); });
}

// A file that holds nothing is named as such, under its own name, with what
// the window shows then.
void reportNothing(const CheckedFile& questions, FileFindings& questionFindings,
                   const CheckedFile& answers, FileFindings& answerFindings) {
    const auto addFirst = [](FileFindings& to, Diagnostic found) {
        const auto after = std::find_if(to.findings.begin(), to.findings.end(),
                                        [](const Diagnostic& d) { return d.line > 0; });
        to.findings.insert(after, std::move(found));
    };
    const bool noAnswers = holdsNothing(answers);
    if (holdsNothing(questions)) {
        // The total NEXT counts up to comes from count(), which adds one past the entries read
        // when the file held more than the deck takes. ANSWER is mentioned only when the answers
        // file holds something.
        const std::string total = " /" + quiz::numberText(questions.count());
        addFirst(
            questionFindings,
            finding(
                questions, 0, Severity::Error,
                questions.fileName() + " holds no questions" +
                    (questions.entries().empty() ? "" : ", only blank lines") + ": NEXT counts 1" +
                    total + ", 2" + total + ", \u2026 and shows an " + "empty question each time" +
                    (noAnswers ? std::string()
                               : ", and ANSWER the answer of that number in " + answers.fileName()),
                "write the questions in " + questions.fileName() +
                    ", one a line, each on the line of its answer"));
    }
    if (noAnswers) {
        addFirst(answerFindings,
                 finding(answers, 0, Severity::Error,
                         answers.fileName() + " holds no answers" +
                             (answers.entries().empty() ? "" : ", only blank lines") +
                             ": ANSWER shows nothing for any question",
                         "write the answers in " + answers.fileName() +
                             ", one a line, each on the line of its question"));
    }
}

} // namespace

PairFindings comparePair(const CheckedFile& questions, FileFindings& questionFindings,
                         const CheckedFile& answers, FileFindings& answerFindings) {
    PairFindings result;
    // Both files are looked at, so when both are empty each gets its own finding, and no pairing
    // is attempted.
    if (holdsNothing(questions) || holdsNothing(answers)) {
        reportNothing(questions, questionFindings, answers, answerFindings);
        result.pairing = Pairing::Unknown;
        return result;
    }
    // Order matters: the questions are settled against the answers' places with their doubts still
    // in, and the answers then against the questions' places as already settled.
    settleDoubts(questions, questionFindings, laidOut(answerFindings.places));
    settleDoubts(answers, answerFindings, laidOut(questionFindings.places));
    const std::vector<std::size_t> questionPlaces = placeOfEach(questions, questionFindings.places);
    const std::vector<std::size_t> answerPlaces = placeOfEach(answers, answerFindings.places);
    // Only the indexes both files have are compared. The first place that differs marks where the
    // pairs go out of step, numbered from 1.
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
    // A different count of places sets the pairing to Unknown even when a step was already found,
    // and adds only the count finding.
    if (laidQuestions != laidAnswers) {
        result.pairing = Pairing::Unknown;
        result.findings.push_back(unknownPlace(laidQuestions, answers, laidAnswers));
        return result;
    }
    // Equal places but unequal entries arise when a quote took in lines. Extra entries with text
    // put the pairs out of step from the first extra one; blank extra answers are only never
    // shown, and blank extra questions get no finding here.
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
