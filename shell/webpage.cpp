/*
 * Builds and saves the single-file web page. It reads the page template beside the program and
 * fills its quiz block with the quiz as base64 fields. Where the template marks a place for them,
 * it also writes in the window's start view and the page title. pageQuizText and pageQuizOf are
 * the two directions of that block's format, and base64 and fromBase64 encode each field. Before
 * any template is read, refuseOwnFiles turns away targets that are quiz files or the template
 * itself; failures come back as reports, and success as nothing.
 */
#include "webpage.h"

#include "devicename.h"
#include "outputfile.h"
#include "startview.h"

#include "quiz/filenames.h"
#include "quiz/quizdeck.h"
#include "quiz/quizerror.h"
#include "quiz/quizfile.h"
#include "quiz/quizsource.h"
#include "quiz/systemfile.h"
#include "quiz/text.h"
#include "screen/quizfolder.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace shell {

namespace {

namespace fs = std::filesystem;

// Where the page carries its quiz; the page reads the same block.
constexpr std::string_view QuizBlockStart =
    R"(<script id="pellucor-quiz" type="application/octet-stream">)";
constexpr std::string_view QuizBlockEnd = "</script>";
// Where the page carries its window in its start state, and its caption.
constexpr std::string_view StartViewStart = "<!--pellucor-start-view-->";
constexpr std::string_view StartViewEnd = "<!--/pellucor-start-view-->";
constexpr std::string_view TitleStart = "<title>";
constexpr std::string_view TitleEnd = "</title>";
// The emblem's picture, which the page carries in base64.
constexpr std::string_view EmblemBlockStart = R"(data-file="emblem.png")";

constexpr std::string_view Base64Digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each three bytes become four digits, and a last group of one or two bytes is padded with '='. So
// the one byte "M" gives "TQ==", and the output length is always a multiple of four.
std::string base64(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t left = bytes.size() - at;
        std::uint32_t group = static_cast<unsigned char>(bytes[at]) << 16U;
        group |= left > 1 ? static_cast<unsigned char>(bytes[at + 1]) << 8U : 0U;
        group |= left > 2 ? static_cast<unsigned char>(bytes[at + 2]) : 0U;
        text += Base64Digits[(group >> 18U) & 63U];
        text += Base64Digits[(group >> 12U) & 63U];
        text += left > 1 ? Base64Digits[(group >> 6U) & 63U] : '=';
        text += left > 2 ? Base64Digits[group & 63U] : '=';
    }
    return text;
}

// Only text whose length is a multiple of four is taken. '=' may appear only as a group's third or
// fourth character, and nothing but '=' may follow it, so padding can end only the last group.
// Anything else gives nothing rather than a partial result.
std::optional<std::string> fromBase64(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int digits = 0;
    int padding = 0;
    for (const char c : text) {
        const std::size_t value = Base64Digits.find(c);
        if (c == '=' && digits >= 2) {
            ++padding;
        } else if (value == std::string_view::npos || padding > 0) {
            return std::nullopt;
        }
        // A padded position still shifts in six zero bits so the real bytes stay in place; the
        // padding count then drops that many bytes from the group, so "TQ==" yields only "M".
        group = (group << 6U) | (c == '=' ? 0U : static_cast<std::uint32_t>(value));
        if (++digits == 4) {
            const std::array<char, 3> three{static_cast<char>(group >> 16U),
                                            static_cast<char>(group >> 8U),
                                            static_cast<char>(group)};
            bytes.append(three.data(), 3 - static_cast<std::size_t>(padding));
            group = 0;
            digits = 0;
        }
    }
    return bytes;
}

// A page with two quiz files in it, each at most of the size the reader takes.
constexpr std::uintmax_t PageSizeLimit = 4 * quiz::QuizFileSizeLimit;

// These must stay in the order of the names that pageQuizOf binds from its parsed values, since it
// takes them by position.
constexpr std::string_view FolderField = "folder";
constexpr std::string_view TableNameField = "table-name";
constexpr std::string_view TableField = "table";
constexpr std::array<std::string_view, 5> QuizFields{FolderField, quiz::QuestionsFile,
                                                     quiz::AnswersFile, TableNameField, TableField};

// The whole file, up to `limit` bytes; nothing, with errno set, when it
// cannot be read or holds more. Through plain C files, opened as the quiz
// reader opens its own: the web page has them without C++'s streams and
// their locales, twice its size.
std::optional<std::string> readWhole(const fs::path& path, std::uintmax_t limit) {
    const quiz::FileHandle file = quiz::openWithoutWaiting(path);
    if (!file) {
        return std::nullopt;
    }
    std::string bytes;
    // Reads in 64 KiB chunks. The size is checked after each append, so a file of exactly `limit`
    // bytes is accepted, and a larger one stops being read as soon as it passes the limit.
    std::array<char, std::size_t{1} << 16> chunk{};
    while (const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file.get())) {
        bytes.append(chunk.data(), got);
        if (bytes.size() > limit) {
            errno = EFBIG;
            return std::nullopt;
        }
    }
    // A short read ends the loop on both end of file and error; ferror tells the two apart.
    if (std::ferror(file.get()) != 0) {
        return std::nullopt;
    }
    return bytes;
}

// A file's name as the page knows it: in the quiz's folder, if it has one.
std::string inFolder(const std::string& title, std::string_view name) {
    return title.empty() ? std::string(name) : title + "/" + std::string(name);
}

fs::path pathOf(const std::string& utf8) {
    return {std::u8string(utf8.begin(), utf8.end())};
}

std::string systemReason() {
    // When nothing set errno, the message for EIO is given, so the reason never reads as no error
    // at all.
    return std::generic_category().message(errno != 0 ? errno : EIO);
}

screen::Report pageReport(const std::string& body, screen::AfterReport after) {
    return {"The web page could not be written.", body + "\n\nNo web page was written.", after};
}

// Windows reads "questions.txt. " as questions.txt.
bool isQuizFileName(const fs::path& file) {
    std::string name = quiz::utf8Path(file.filename());
#ifdef _WIN32
    name = std::string(asWindowsReadsIt(name));
#endif
    return quiz::sameIgnoringCase(name, quiz::QuestionsFile) ||
           quiz::sameIgnoringCase(name, quiz::AnswersFile);
}

// Refuses to write the page over a file the program reads: a quiz file, by
// its name or as one of the quiz's own, or the page every page is made from.
void refuseOwnFiles(const OutputFile& output, const fs::path& out, const quiz::QuizSource* quiz,
                    const fs::path& pageTemplate) {
    if (output.target().empty()) {
        return; // standard output
    }
    std::error_code error;
    // Both the name as given and the output's target are tested by name. When a quiz is known, the
    // target is also tested against every file the quiz was read from.
    if (isQuizFileName(out) || isQuizFileName(output.target()) ||
        (quiz != nullptr && isReadFrom(output.target(), *quiz))) {
        throw OutputError(output.name() + " is a quiz file, which Pellucor never writes.");
    }
    // equivalent with an error code gives false instead of throwing when it cannot compare the two
    // paths. The lexical comparison still catches the same path written alike.
    if (fs::equivalent(output.target(), pageTemplate, error) ||
        output.target().lexically_normal() == pageTemplate.lexically_normal()) {
        throw OutputError(output.name() +
                          " is the page that Pellucor makes every web page from, which it "
                          "never writes over.");
    }
}

// The page beside the program with `pageQuiz` in it.
std::string pageWith(const quiz::QuizSource& pageQuiz, const fs::path& pageTemplate) {
    // errno is cleared first so that the reason given belongs to this read and not to an older
    // error. A page that reads but has no quiz block is reported as holding no quiz.
    errno = 0;
    const std::optional<std::string> page = readWhole(pageTemplate, PageSizeLimit);
    std::optional<std::string> written = page ? withPageQuiz(*page, pageQuiz) : std::nullopt;
    if (!written) {
        throw OutputError("The page that Pellucor carries, " + quoted(pageTemplate) +
                          ", could not be read: " + (page ? "it holds no quiz" : systemReason()) +
                          ". It is built with Pellucor where Emscripten is installed.");
    }
    return std::move(*written);
}

} // namespace

bool isReadFrom(const fs::path& target, const quiz::QuizSource& quiz) {
    std::error_code error;
    // A file that cannot be compared, such as one that does not exist, counts as not read from,
    // because equivalent then sets the error and gives false.
    return std::any_of(quiz.files.begin(), quiz.files.end(), [&](const quiz::QuizFile& file) {
        return fs::equivalent(target, pathOf(file.name), error);
    });
}

quiz::QuizSource pageSource(std::string title, std::string questions, std::string answers) {
    quiz::QuizSource source{.title = std::move(title), .files = {}, .folder = {}};
    source.files.push_back({inFolder(source.title, quiz::QuestionsFile), std::move(questions)});
    source.files.push_back({inFolder(source.title, quiz::AnswersFile), std::move(answers)});
    return source;
}

quiz::QuizSource pageTableSource(std::string title, std::string_view fileName, std::string table) {
    return {.title = std::move(title),
            .files = {{std::string(quiz::baseName(fileName)), std::move(table)}},
            .folder = {}};
}

std::string pageQuizText(const quiz::QuizSource& quiz) {
    // The folder field always comes first, followed by either the table's base name and bytes or
    // the two files in order, one name=base64 line each. The leading newline puts the first field
    // on its own line after the block's opening tag.
    std::vector<std::pair<std::string_view, std::string_view>> fields{{FolderField, quiz.title}};
    if (quiz.isTable()) {
        fields.emplace_back(TableNameField, quiz::baseName(quiz.files[0].name));
        fields.emplace_back(TableField, quiz.files[0].bytes);
    } else {
        fields.emplace_back(quiz::QuestionsFile, quiz.files.at(0).bytes);
        fields.emplace_back(quiz::AnswersFile, quiz.files.at(1).bytes);
    }
    std::string text = "\n";
    for (const auto& [field, value] : fields) {
        text.append(field).append("=").append(base64(value)).append("\n");
    }
    return text;
}

std::optional<quiz::QuizSource> pageQuizOf(std::string_view text) {
    std::array<std::optional<std::string>, QuizFields.size()> values;
    while (!text.empty()) {
        // A last line without a newline runs to the end of the text, and the prefix removal is
        // clamped so it never goes past that end.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t equals = line.find('=');
        // A line without '=' matches no field and is skipped. A field given twice keeps its last
        // value, and a field that is not valid base64 is left empty, as if it were missing.
        for (std::size_t i = 0; i < QuizFields.size() && equals != std::string_view::npos; ++i) {
            if (line.substr(0, equals) == QuizFields[i]) {
                values[i] = fromBase64(line.substr(equals + 1));
            }
        }
    }
    auto& [folder, questions, answers, tableName, table] = values;
    // A table is chosen first, and only with a non-empty name; otherwise the two files are used,
    // and a page with neither gives nothing.
    if (folder && tableName && table && !tableName->empty()) {
        return pageTableSource(std::move(*folder), std::move(*tableName), std::move(*table));
    }
    if (folder && questions && answers) {
        return pageSource(std::move(*folder), std::move(*questions), std::move(*answers));
    }
    return std::nullopt;
}

namespace {

// `page` with what lies between `start` and `end` (the first of each after
// `from`) replaced by `inside`; false when it has no such place.
bool replaceBetween(std::string& page, std::string_view start, std::string_view end,
                    const std::string& inside, std::size_t from = 0) {
    const std::size_t at = page.find(start, from);
    // If start is missing, searching for end from npos also gives npos, so one check covers both.
    // end is looked for only from start onward, so an earlier end marker is never used.
    const std::size_t until = page.find(end, at);
    if (at == std::string::npos || until == std::string::npos) {
        return false;
    }
    page.replace(at + start.size(), until - at - start.size(), inside);
    return true;
}

// The emblem as a data: URL, from the page's own block of it.
std::string emblemSource(std::string_view page) {
    const std::size_t block = page.find(EmblemBlockStart);
    // The base64 runs from the end of the tag that holds the emblem marker to the next closing
    // script tag. A missing marker makes each later find give npos and the result empty.
    const std::size_t start = page.find('>', block);
    const std::size_t end = page.find(QuizBlockEnd, start);
    if (block == std::string_view::npos || start == std::string_view::npos ||
        end == std::string_view::npos) {
        return {};
    }
    return "data:image/png;base64," + std::string(page.substr(start + 1, end - start - 1));
}

} // namespace

std::optional<std::string> withPageQuiz(std::string_view page, const quiz::QuizSource& quiz) {
    std::string written(page);
    // The quiz block is the only required part; a template without it gives nothing, which
    // pageWith reports as holding no quiz.
    if (!replaceBetween(written, QuizBlockStart, QuizBlockEnd, pageQuizText(quiz))) {
        return std::nullopt;
    }
    // The window as the program starts it on this quiz, and its caption.
    if (written.find(StartViewStart) != std::string::npos) {
        // The start view is worked out from the quiz being written in, and the emblem is taken
        // from the template as read, so the first picture matches what the page carries.
        const screen::View view = startViewOf(quiz);
        replaceBetween(written, StartViewStart, StartViewEnd,
                       startViewMarkup(view, emblemSource(page)));
        replaceBetween(written, TitleStart, TitleEnd, htmlText(view.caption));
    }
    return written;
}

std::optional<screen::Report> writeWebPage(const fs::path& programDirectory,
                                           const quiz::QuizSource& quiz, const fs::path& out,
                                           screen::AfterReport afterFailure) {
    try {
        const fs::path pageTemplate = programDirectory / screen::WebPageName;
        const OutputFile output(out);
        // The target is refused before the template is read, so a refused name leads to no reading
        // and no writing.
        refuseOwnFiles(output, out, &quiz, pageTemplate);
        output.write(pageWith(quiz, pageTemplate));
    } catch (const std::exception& error) {
        return pageReport(error.what(), afterFailure);
    }
    return std::nullopt;
}

std::optional<screen::Report> withQuizRead(const fs::path& programDirectory,
                                           const std::optional<fs::path>& quiz,
                                           screen::AfterReport afterFailure,
                                           std::string_view nothingWritten,
                                           const QuizWriting& write) {
    try {
        const screen::LoadedQuiz loaded =
            screen::loadQuiz(quiz::readSource(quiz.value_or(programDirectory), programDirectory));
        return write(loaded);
    } catch (const std::exception& error) {
        // The report keeps what reportOf makes of the error, except its body, which becomes the
        // error's words followed by the caller's line on what was not written.
        screen::Report report = screen::reportOf(error, afterFailure);
        report.body = std::string(error.what()) + "\n\n" + std::string(nothingWritten);
        return report;
    }
}

// The quiz is read once: what the page carries are the bytes that were
// read to show it.
std::optional<screen::Report> saveWebPage(const fs::path& programDirectory,
                                          const std::optional<fs::path>& quiz, const fs::path& out,
                                          screen::AfterReport afterFailure) {
    try {
        // This check runs before the quiz is read and without it, so a refused name fails before
        // any reading. writeWebPage checks again once the quiz is known, this time also against
        // the files it was read from.
        refuseOwnFiles(OutputFile(out), out, nullptr, programDirectory / screen::WebPageName);
    } catch (const OutputError& error) {
        return pageReport(error.what(), afterFailure);
    }
    return withQuizRead(programDirectory, quiz, afterFailure, "No web page was written.",
                        [&](const screen::LoadedQuiz& read) {
                            return writeWebPage(programDirectory, read.source, out, afterFailure);
                        });
}

} // namespace shell
