// Feeds arbitrary bytes through everything a quiz file goes through: decoding
// as the reader does it, piece by piece, with its early count of entries;
// entry splitting and answer splitting; the check of a quiz whose two files
// hold them, with its report. Checks what must always hold.
#include "check/checker.h"
#include "check/checkreport.h"
#include "check/checktable.h"
#include "quiz/fieldscanner.h"
#include "quiz/quizstate.h"
#include "quiz/quizwriting.h"
#include "quiz/table.h"
#include "quiz/text.h"
#include "quiz/textcodec.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

int fieldCount(std::string_view text) {
    quiz::FieldScanner scanner(text);
    int count = 0;
    for (; !scanner.atEnd(); ++count) {
        scanner.skip();
    }
    return count;
}

// What the decoding rule promises of every result.
void checkDecoded(std::string_view bytes, const quiz::DecodedText& text) {
    require(quiz::isValidUtf8(text.utf8));
    require(text.replacements.size() ==
            std::min(text.replacementCount, quiz::MaxListedReplacements));
    for (std::size_t i = 0; i < text.replacements.size(); ++i) {
        require(text.utf8.substr(text.replacements[i], 3) == "\xEF\xBF\xBD");
        require(i == 0 || text.replacements[i] > text.replacements[i - 1]);
    }
    switch (text.encoding) {
    case quiz::Encoding::Windows1252:
        require(text.replacementCount == 0);
        require(quiz::charCount(text.utf8) == static_cast<std::int32_t>(bytes.size()));
        break;
    case quiz::Encoding::Utf8:
        require(text.replacementCount > 0 || bytes.starts_with("\xEF\xBB\xBF") ||
                text.utf8 == bytes);
        break;
    default:
        require(text.utf8.size() <= bytes.size() / 2 * 3 + 3);
    }
}

// Read in pieces as the reader reads a file, the text is the same as read at
// once, and the entry count never says "too many" before there are.
quiz::DecodedText decodeInPieces(std::string_view bytes) {
    const std::size_t piece = bytes.empty() ? 1 : 1 + static_cast<unsigned char>(bytes[0]) % 7;
    const int limit = bytes.empty() ? 1 : 1 + static_cast<unsigned char>(bytes.back()) % 32;
    quiz::QuizTextDecoder decoder;
    quiz::EntryCounter counter(limit);
    bool exceeded = false;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        decoder.feed(bytes.substr(at, piece));
        exceeded = exceeded || counter.exceedsLimit(decoder.delimiterView());
    }
    quiz::DecodedText text = decoder.finish();
    require(!exceeded || fieldCount(text.utf8) > limit);
    return text;
}

quiz::FileContents contentsOf(const std::string& path, const quiz::DecodedText& text) {
    quiz::EntryList read = quiz::scanEntries(text.utf8, quiz::DeckCapacity);
    return {path, text, std::move(read.entries), read.pastCapacity};
}

// `text` with the edits of `mending` applied, saved as UTF-8 as a teacher
// would, and the lines that the mended lines take there.
std::string applyEdits(std::string_view text, const check::Diagnostic& mending,
                       std::vector<int>& mended) {
    const quiz::TextLines lines(text);
    std::string result;
    int at = 0;
    for (int number = 1; number <= lines.count(); ++number) {
        const auto edit =
            std::find_if(mending.edits.begin(), mending.edits.end(),
                         [number](const check::LineEdit& e) { return e.line == number; });
        std::string_view line = lines.line(number);
        if (edit != mending.edits.end()) {
            if (!edit->text) {
                continue;
            }
            line = *edit->text;
        }
        const quiz::TextLines written(line);
        for (int part = 1; part <= written.count(); ++part) {
            result += (at++ == 0 ? "" : "\n") + std::string(written.line(part));
            if (edit != mending.edits.end()) {
                mended.push_back(at);
            }
        }
    }
    return result;
}

// How many errors of `report` in `file` stand on the lines `lines` (0 for
// the file as a whole: any line), but for those that say `mending`.
int errorsOn(const check::CheckReport& report, const std::string& file,
             const std::vector<std::string>& mending, const std::vector<int>& lines) {
    return static_cast<int>(std::count_if(
        report.diagnostics.begin(), report.diagnostics.end(), [&](const check::Diagnostic& d) {
            return d.file == file && d.severity == check::Severity::Error &&
                   std::find(mending.begin(), mending.end(), d.message) == mending.end() &&
                   std::find(lines.begin(), lines.end(), d.line) != lines.end();
        }));
}

// The line whose quote `finding` is offered after ("once the quote on line
// N is mended, ..."); 0 for none.
int awaitedLine(const check::Diagnostic& finding) {
    constexpr std::string_view once = "once the quote on line ";
    return finding.message.starts_with(once) ? std::atoi(finding.message.c_str() + once.size()) : 0;
}

// `finding` with the mends it is offered after, each the rewrite of the
// quote its line opens, or, where the check suggests none, the line read
// on as one entry, as the check reads it: their edits together, and their
// messages.
check::Diagnostic withAwaitedMends(const check::CheckReport& report,
                                   const check::Diagnostic& finding,
                                   std::vector<std::string>& messages) {
    check::Diagnostic mending = finding;
    messages.push_back(finding.message);
    for (int line = awaitedLine(finding); line != 0;) {
        const auto quote = std::find_if(report.diagnostics.begin(), report.diagnostics.end(),
                                        [&](const check::Diagnostic& d) {
                                            return d.file == finding.file && d.line == line &&
                                                   d.message.find(" opens ") != std::string::npos;
                                        });
        require(quote != report.diagnostics.end());
        if (quote->edits.empty()) {
            mending.edits.push_back({line, "\u2026"});
        } else {
            mending.edits.insert(mending.edits.end(), quote->edits.begin(), quote->edits.end());
        }
        messages.push_back(quote->message);
        line = awaitedLine(*quote);
    }
    return mending;
}

// What a mend may reveal on the lines it wrote, which the check names only
// once it is made: taken out, a quote (one that runs away, one made text,
// one that drops what follows it) lets the next line, a reference alone,
// read as the rest of the line; read as written, a line of UTF-8 in a
// Windows-1252 file shows its own "(", where the garbled reading put a
// blank before it.
struct Reveal {
    std::string_view mend;
    std::string_view finding;
};
constexpr std::array<Reveal, 3> Reveals{{
    {" is written in UTF-8", "\"(\""},
    {" opens ", " is broken over lines "},
    {"quote", " is broken over lines "},
}};

// How many errors of `file` on the lines `mended` the mends `messages` reveal.
int revealed(const check::CheckReport& again, const std::string& file,
             const std::vector<std::string>& messages, const std::vector<int>& mended) {
    const auto mendedBy = [&](std::string_view mend) {
        return std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& m) { return m.find(mend) != std::string::npos; });
    };
    return static_cast<int>(std::count_if(
        again.diagnostics.begin(), again.diagnostics.end(), [&](const check::Diagnostic& d) {
            return d.file == file && d.severity == check::Severity::Error &&
                   std::find(mended.begin(), mended.end(), d.line) != mended.end() &&
                   std::any_of(Reveals.begin(), Reveals.end(), [&](const Reveal& r) {
                       return mendedBy(r.mend) && d.message.find(r.finding) != std::string::npos;
                   });
        }));
}

int count(std::string_view text, std::string_view part) {
    int found = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size())) {
        ++found;
    }
    return found;
}

// A line written again in UTF-8 loses no character: a "\uFFFD" in it stands
// for one that the line's bytes hold.
void checkNothingLost(std::string_view text, const check::Diagnostic& finding) {
    if (finding.message.find(Reveals[0].mend) == std::string::npos) {
        return;
    }
    const std::string bytes = quiz::windows1252Bytes(quiz::TextLines(text).line(finding.line));
    for (const check::LineEdit& edit : finding.edits) {
        require(!edit.text || count(*edit.text, "\uFFFD") <= count(bytes, "\uFFFD"));
    }
}

// Each rewrite the check suggests for a quiz whose two files hold the same
// text, applied to both with the mends it is offered after (so that they
// stay laid out alike and in step, as they were), mends what it was for:
// the finding is gone from the lines it wrote, and no error stands there
// that did not stand on the lines it rewrote.
void checkRewrites(const quiz::QuizContents& quiz, const check::CheckReport& report) {
    for (const check::Diagnostic& finding : report.diagnostics) {
        const quiz::FileContents& file =
            finding.file == quiz.questions.name ? quiz.questions : quiz.answers;
        if (finding.edits.empty() || file.text.utf8.find('\0') != std::string::npos) {
            continue; // saved again, a text with a zero byte would read as UTF-16
        }
        std::vector<std::string> messages;
        const check::Diagnostic mending = withAwaitedMends(report, finding, messages);
        std::vector<int> rewritten;
        for (const check::LineEdit& edit : mending.edits) {
            rewritten.push_back(edit.line);
        }
        std::vector<int> mended;
        const std::string text = applyEdits(file.text.utf8, mending, mended);
        const quiz::DecodedText mendedText = quiz::decodeQuizText(text);
        const quiz::QuizContents after{contentsOf(quiz.questions.name, mendedText),
                                       contentsOf(quiz.answers.name, mendedText)};
        const check::CheckReport again = check::checkQuiz(after);
        require(errorsOn(again, finding.file, {}, mended) -
                    revealed(again, finding.file, messages, mended) <=
                errorsOn(report, finding.file, messages, rewritten));
        checkNothingLost(file.text.utf8, finding);
        for (const check::Diagnostic& found : again.diagnostics) {
            require(found.file != finding.file || found.message != finding.message ||
                    std::find(mended.begin(), mended.end(), found.line) == mended.end());
        }
    }
}

// The check of a quiz whose questions and answers are both `text` ends, and
// what it says is UTF-8 text whose edits name the file's own lines.
void checkQuizOf(const quiz::DecodedText& text, const quiz::EntryList& read) {
    const quiz::FileContents file{"questions.txt", text, read.entries, read.pastCapacity};
    quiz::QuizContents quiz{file, file};
    quiz.answers.name = "answers.txt";
    const check::CheckReport report = check::checkQuiz(quiz);
    require(quiz::isValidUtf8(check::reportText(report, check::ReportStyle::Window)));
    require(quiz::isValidUtf8(check::reportText(report, check::ReportStyle::CommandLine)));
    const int lines = quiz::TextLines(text.utf8).count();
    for (const check::Diagnostic& diagnostic : report.diagnostics) {
        require(diagnostic.line >= 0 && diagnostic.line <= lines && diagnostic.column >= 0);
        for (const check::LineEdit& edit : diagnostic.edits) {
            require(edit.line >= 1 && edit.line <= lines);
            require(!edit.text || quiz::isValidUtf8(*edit.text));
        }
    }
    checkRewrites(quiz, report);
    if (!read.pastCapacity) {
        const int answers = static_cast<int>(read.entries.size());
        require(quiz::isValidUtf8(check::pairsText(quiz::deckOf(std::move(quiz)), answers)));
    }
}

} // namespace

// The same bytes read as a table: every cell valid UTF-8, rows in order,
// its check ends, and saved as a table it reads back as the same pairs.
void checkTableOf(std::string_view bytes) {
    const quiz::TableContents table = quiz::scanTable({"quiz.csv", std::string(bytes)});
    int line = 1;
    for (const quiz::TableRow& row : table.rows) {
        require(row.line >= line && row.lastLine >= row.line && !row.cells.empty());
        for (const std::string& cell : row.cells) {
            require(quiz::isValidUtf8(cell));
        }
        line = row.line;
    }
    require(table.rows.size() <= static_cast<std::size_t>(quiz::DeckCapacity));
    const check::CheckReport report = check::checkTable(table);
    require(quiz::isValidUtf8(check::reportText(report, check::ReportStyle::CommandLine)));
    const std::vector<quiz::QuizRow> rows = quiz::rowsOf(quiz::deckOf(table));
    const std::string saved = quiz::tableText(rows, quiz::SavedForm::Csv);
    require(quiz::rowsOf(quiz::deckOf(quiz::readTable({"saved.csv", saved}))) == rows);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const quiz::DecodedText text = quiz::decodeQuizText(bytes);
    checkDecoded(bytes, text);
    const quiz::DecodedText pieces = decodeInPieces(bytes);
    require(pieces.utf8 == text.utf8 && pieces.encoding == text.encoding &&
            pieces.replacements == text.replacements);

    quiz::QuizDeck deck;
    const quiz::EntryList read = quiz::scanEntries(text.utf8, quiz::DeckCapacity);
    int count = 0;
    int line = 1;
    for (const quiz::Entry& entry : read.entries) {
        ++count;
        require(quiz::isValidUtf8(entry.text) && quiz::isValidUtf8(entry.dropped));
        require(entry.text.size() + entry.dropped.size() <= text.utf8.size());
        require(entry.line >= line && entry.lastLine >= entry.line);
        require(entry.dropped.empty() || (entry.quoted && entry.closed));
        line = entry.line;
        deck.answers.set(count, entry.text);
    }
    require(count <= static_cast<int>(text.utf8.size()) + 1);
    require(!read.pastCapacity || count == quiz::DeckCapacity);

    deck.questionCount = static_cast<std::int16_t>(count);
    quiz::QuizState state(deck);
    for (int i = 0; i < count; ++i) {
        state.stepNext();
        const std::string& answer = deck.answers.at(state.position());
        const quiz::AnswerParts parts = state.splitAnswer();
        require(quiz::isValidUtf8(parts.answerText) && quiz::isValidUtf8(parts.referenceText));
        require(parts.answerText.size() + parts.referenceText.size() <= answer.size());
        require(parts.referenceText.empty() || parts.referenceText.front() == '(' ||
                answer.find('(') == std::string::npos);
    }
    checkQuizOf(text, read);
    checkTableOf(bytes);
    return 0;
}
