#pragma once

#include "checker.h"

#include "quiz/fieldscanner.h"
#include "quiz/filenames.h"
#include "quiz/quizdeck.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The check of one quiz file, and what the checks of a file and of the pair
// share: how a file's entries stand on its lines.
namespace check {

enum class FileKind { Questions, Answers };

// A quiz file as the check sees it: the name its findings give it, which of
// the two it is, and what was read from it.
struct CheckedFile {
    std::string name;
    FileKind kind = FileKind::Questions;
    const quiz::FileContents* contents = nullptr;

    // The questions file's name or the answers file's.
    std::string fileName() const {
        return std::string(kind == FileKind::Questions ? quiz::QuestionsFile : quiz::AnswersFile);
    }
    // "question" or "answer".
    std::string noun() const { return kind == FileKind::Questions ? "question" : "answer"; }

    const std::vector<quiz::Entry>& entries() const { return contents->entries; }
    // Its entries, one more when it holds more than the deck takes and only
    // those the deck takes were read.
    int count() const {
        const int read = static_cast<int>(entries().size());
        return read + (contents->pastCapacity && read <= quiz::DeckCapacity ? 1 : 0);
    }
};

// A finding about `file`, at `line` (0: the file as a whole).
Diagnostic finding(const CheckedFile& file, int line, Severity severity, std::string message,
                   std::string fix = {});

// One entry's place as the file's author laid it out: a line of its own, or
// the lines of one quoted entry, once each quote that runs away is mended.
struct Place {
    int line = 0;        // where it begins
    bool empty = false;  // a blank line
    bool doubt = false;  // a line that holds nothing but a quote: one to delete,
                         // or a place where the entry is still to be written
    bool joined = false; // the second of two entries run together on `line`
};

struct FileFindings {
    std::vector<Diagnostic> findings; // in line order
    std::vector<Place> places;        // in line order
    std::vector<int> moreThanMeant;   // lines that hold more entries than they were written as
    int brokenLines = 0;              // lines broken in two, each joined to the next as a place
};

// How a file is checked.
struct FileOptions {
    bool verify = true;     // whether each rewrite the findings suggest is checked in turn
    bool joinBroken = true; // whether a line broken in two is named, and joined as a place
};

// How many places a file was laid out with, blank lines at its end left out.
std::size_t laidOut(const std::vector<Place>& places);

// Every finding of the file on its own. `shown`: how many of its entries
// the window shows, when not all (answers past the last question are never
// shown).
FileFindings checkFile(const CheckedFile& file, std::optional<int> shown, FileOptions options = {});

// The entries that begin on one line: entries[first] to entries[last - 1].
struct LineGroup {
    int line = 0;
    std::size_t first = 0;
    std::size_t last = 0;

    std::size_t size() const { return last - first; }
};

std::vector<LineGroup> lineGroups(const std::vector<quiz::Entry>& entries);

// The line the entry's text ends on. An unclosed quote takes the file's last
// line end into its entry; the entry ends on the line before it.
int lastLineOf(const quiz::Entry& entry);

// An entry as a finding quotes it: in quotes, on one line, cut when long.
std::string shown(std::string_view entry);

// The 1-based column of byte `offset` of `line` when the line is long enough
// for a reader to need it, otherwise 0.
int columnIn(std::string_view line, std::size_t offset);

} // namespace check
