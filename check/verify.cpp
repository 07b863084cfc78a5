#include "verify.h"

#include "quiz/fieldscanner.h"
#include "quiz/text.h"

#include <algorithm>

namespace check {

namespace {

// The findings of `line` written alone in a file like `file`.
std::vector<Diagnostic> findingsOf(const CheckedFile& file, const std::string& line) {
    quiz::FileContents contents{file.contents->name, {line, quiz::Encoding::Utf8, {}, 0}, {}, {}};
    quiz::EntryList read = quiz::scanEntries(line, quiz::DeckCapacity);
    contents.entries = std::move(read.entries);
    const CheckedFile alone{file.name, file.kind, &contents};
    return checkFile(alone, std::nullopt, {.verify = false}).findings;
}

// What a line shows, its entries one after another.
std::vector<std::string> shownBy(const std::string& line) {
    std::vector<std::string> texts;
    for (quiz::Entry& entry : quiz::scanEntries(line, quiz::DeckCapacity).entries) {
        texts.push_back(std::move(entry.text));
    }
    return texts;
}

bool isError(const Diagnostic& found) {
    return found.severity == Severity::Error;
}

// `text` (one line or several) once each of its lines is mended as far as
// it can be, or nothing when one of them stays wrong.
std::optional<std::string> verified(const CheckedFile& file, const std::string& text) {
    const quiz::TextLines lines(text);
    std::string result;
    for (int number = 1; number <= lines.count(); ++number) {
        std::string line(lines.line(number));
        const std::vector<Diagnostic> found = findingsOf(file, line);
        const auto error = std::find_if(found.begin(), found.end(), isError);
        if (error != found.end()) {
            const std::optional<std::string> mended = error->rewrite();
            if (!mended || mended->find('\n') != std::string::npos) {
                return std::nullopt;
            }
            const std::vector<Diagnostic> again = findingsOf(file, *mended);
            if (std::any_of(again.begin(), again.end(), isError) ||
                shownBy(*mended) != shownBy(line)) {
                return std::nullopt; // a rewrite shows what was meant, every character
            }
            line = *mended;
        }
        result += (number == 1 ? "" : "\n") + line;
    }
    return result;
}

} // namespace

void verifyRewrites(const CheckedFile& file, std::vector<Diagnostic>& found) {
    for (Diagnostic& diagnostic : found) {
        const std::optional<std::string> rewrite = diagnostic.rewrite();
        if (!rewrite || rewrite->empty()) {
            continue;
        }
        if (const std::optional<std::string> text = verified(file, *rewrite)) {
            diagnostic.edits.front().text = *text;
            continue;
        }
        const bool several = rewrite->find('\n') != std::string::npos;
        diagnostic.edits.clear();
        diagnostic.fix = several ? "break the line where they meet"
                                 : "write the line as one " + file.noun() +
                                       ", in double quotes if it holds a comma";
    }
}

} // namespace check
