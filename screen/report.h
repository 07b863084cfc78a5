#pragma once

#include <exception>
#include <string>

namespace screen {

// What happens once the user has read a report.
enum class AfterReport {
    Close,    // the program ends with a failure status
    KeepQuiz, // the quiz on show stays, as after a dropped quiz that cannot be read
};

// A report of something that went wrong, in words for its reader: a heading
// that names what went wrong, and a body that says where, why, and what
// happens next. UTF-8. Each window shows it in its own modal message box,
// titled "Pellucor".
struct Report {
    std::string heading;
    std::string body;
    AfterReport after = AfterReport::Close;

    bool closesProgram() const { return after == AfterReport::Close; }
    bool operator==(const Report&) const = default;
};

// The report of `error`: a quiz error names its kind; anything else (running
// out of memory, say) is named in plain words too.
Report reportOf(const std::exception& error, AfterReport after);

} // namespace screen
