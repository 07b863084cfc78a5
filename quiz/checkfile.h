#pragma once

#include "checker.h"
#include "fieldscanner.h"
#include "quizdeck.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The check of one quiz file, and what the checks of a file and of a pair
// share: how a file's entries stand on its lines.
namespace check {

enum class FileKind { Questions, Answers };

// A quiz file as the check sees it: the name its findings give it, which of
// the two it is, and what was read from it.
struct CheckedFile {
    std::string name;
    FileKind kind = FileKind::Questions;
    const quiz::FileContents* contents = nullptr;

    // "questions.txt" or "answers.txt".
    std::string fileName() const {
        return kind == FileKind::Questions ? "questions.txt" : "answers.txt";
    }

    const std::vector<quiz::Entry>& entries() const { return contents->entries; }
    // Its entries, one more when it holds more than the deck takes.
    int count() const {
        return static_cast<int>(entries().size()) + (contents->pastCapacity ? 1 : 0);
    }
};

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

// An entry as a finding quotes it: in quotes, cut when long.
std::string shown(std::string_view entry);

// Every finding of the file on its own, in line order.
std::vector<Diagnostic> checkFile(const CheckedFile& file);

} // namespace check
