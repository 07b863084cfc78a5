/*
 * Builds the program's single web page with a quiz inside it. The quiz is first read by the
 * program's own reader, then the raw bytes of its two files and its folder name are base64-encoded
 * as name=value lines. pageQuizText writes those lines and pageQuizOf reads them back. saveWebPage
 * splices them into the quiz block of the page template beside the program and writes the result
 * through a temporary file. Every failure becomes a Report, and `out` is left untouched.
 */
#include "webpage.h"

#include "quizfolder.h"

#include "quiz/quizdeck.h"
#include "quiz/quizerror.h"
#include "quiz/quizfile.h"

#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace screen {

namespace {

namespace fs = std::filesystem;

// Where the page carries its quiz; the page reads the same block.
constexpr std::string_view QuizBlockStart =
    R"(<script id="pellucor-quiz" type="application/octet-stream">)";
// withPageQuiz replaces everything between QuizBlockStart and the first QuizBlockEnd after it.
constexpr std::string_view QuizBlockEnd = "</script>";

constexpr std::string_view Base64Digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each three bytes become four digits, and a last group of one or two bytes is padded with '='.
// For "Ma" (0x4D 0x61) the group is 0x4D6100, which gives digits 19, 22, 4 and then '=', so
// "TWE=".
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

// The length must be a multiple of four, and once a '=' appears only '=' may follow. Empty text
// decodes to an empty string.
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
        // A '=' is accepted only after at least two digits of its group; otherwise it is not in
        // Base64Digits and fails below.
        if (c == '=' && digits >= 2) {
            ++padding;
        } else if (value == std::string_view::npos || padding > 0) {
            return std::nullopt;
        }
        group = (group << 6U) | (c == '=' ? 0U : static_cast<std::uint32_t>(value));
        if (++digits == 4) {
            const std::array<char, 3> three{static_cast<char>(group >> 16U),
                                            static_cast<char>(group >> 8U),
                                            static_cast<char>(group)};
            // Each '=' drops one byte from the group, so "TWE=" appends two bytes.
            bytes.append(three.data(), 3 - static_cast<std::size_t>(padding));
            group = 0;
            digits = 0;
        }
    }
    return bytes;
}

// The order matches PageQuiz's fields, and pageQuizOf stores each value at its field's index.
constexpr std::array<std::string_view, 3> QuizFields{"folder", "questions.txt", "answers.txt"};

// The bytes of a quiz file that the reader has just taken.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The reader accepted these files just before, so a read error or a size over the limit means
    // they changed in between.
    if (in.bad() || bytes.size() > quiz::QuizFileSizeLimit) {
        throw quiz::QuizError(quiz::ErrorKind::FileOpen, "The quiz file \"" + quiz::pathText(file) +
                                                             "\" changed while it was read.");
    }
    return bytes;
}

// The quiz as the page will carry it, read by the program's reader first,
// which refuses it as it would in the window.
PageQuiz pageQuizFrom(const fs::path& folder, bool programsOwn) {
    // The result is not kept; the call only makes a quiz the reader refuses stop the page here, as
    // it would in the window.
    quiz::loadDeck(folder);
    const std::u8string name = folder.filename().u8string();
    // The program's own quiz carries an empty folder name; any other carries its folder's last
    // component as UTF-8 bytes.
    return {programsOwn ? "" : std::string(name.begin(), name.end()),
            bytesOf(folder / "questions.txt"), bytesOf(folder / "answers.txt")};
}

std::string systemReason() {
    // When errno is 0, EIO's message is used instead. Callers clear errno before each step so that
    // a stale value is not reported.
    return std::generic_category().message(errno != 0 ? errno : EIO);
}

Report pageReport(std::string body, AfterReport after) {
    return {"The web page could not be written.", body + "\n\nNo web page was written.", after};
}

std::optional<std::string> readPage(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A missing template gives nullopt; an existing empty one gives an empty page.
    if (!in.is_open() || in.bad()) {
        return std::nullopt;
    }
    return page;
}

// Writes `text` whole or not at all: into a file beside `out`, which then
// takes its place.
bool writeWhole(const fs::path& out, const std::string& text) {
    // `out` is only replaced by the rename, so a failed write leaves any earlier file whole and
    // removes the ".part" file.
    fs::path part = out;
    part += ".part";
    {
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        file.close();
        if (!file) {
            std::error_code ignored;
            fs::remove(part, ignored);
            return false;
        }
    }
    std::error_code error;
    fs::rename(part, out, error);
    if (error) {
        // Set before the cleanup reuses `error`, so systemReason names the rename's failure.
        errno = error.value();
        fs::remove(part, error);
        return false;
    }
    return true;
}

bool isQuizFile(const fs::path& out, const fs::path& folder) {
    // Any comparison error, such as `out` not existing yet, counts as not a quiz file.
    std::error_code error;
    return fs::equivalent(out, folder / "questions.txt", error) ||
           fs::equivalent(out, folder / "answers.txt", error);
}

} // namespace

std::string pageQuizText(const PageQuiz& quiz) {
    // The leading newline puts the first field on its own line after the opening tag. An empty
    // folder gives the line "folder=".
    std::string text = "\n";
    for (const auto& [field, value] :
         {std::pair{QuizFields[0], &quiz.folder}, std::pair{QuizFields[1], &quiz.questions},
          std::pair{QuizFields[2], &quiz.answers}}) {
        text.append(field).append("=").append(base64(*value)).append("\n");
    }
    return text;
}

// Lines without '=' or with an unknown name are skipped, and the last line for a field wins. A
// missing field or invalid base64 in the last line for any field gives nullopt.
std::optional<PageQuiz> pageQuizOf(std::string_view text) {
    std::array<std::optional<std::string>, 3> values;
    while (!text.empty()) {
        // The last line may lack a newline, hence the min with the size.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t equals = line.find('=');
        for (std::size_t i = 0; i < QuizFields.size() && equals != std::string_view::npos; ++i) {
            if (line.substr(0, equals) == QuizFields[i]) {
                values[i] = fromBase64(line.substr(equals + 1));
            }
        }
    }
    if (!values[0] || !values[1] || !values[2]) {
        return std::nullopt;
    }
    return PageQuiz{*values[0], *values[1], *values[2]};
}

std::optional<std::string> withPageQuiz(std::string_view page, const PageQuiz& quiz) {
    const std::size_t start = page.find(QuizBlockStart);
    // When `start` is npos, this search also yields npos, so one check below covers both.
    const std::size_t end = page.find(QuizBlockEnd, start);
    if (start == std::string_view::npos || end == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t inside = start + QuizBlockStart.size();
    return std::string(page.substr(0, inside)) + pageQuizText(quiz) + std::string(page.substr(end));
}

std::optional<Report> saveWebPage(const fs::path& programDirectory,
                                  const std::optional<fs::path>& quiz, const fs::path& out,
                                  AfterReport afterFailure) {
    PageQuiz pageQuiz;
    try {
        // With no quiz named, the quiz beside the program is used.
        const fs::path folder = quizFolderOf(quiz.value_or(programDirectory));
        // Checked before anything is read, so a quiz's own file is never overwritten.
        if (isQuizFile(out, folder)) {
            return pageReport("\"" + quiz::pathText(out) +
                                  "\" is a file of the quiz itself, which Pellucor never writes.",
                              afterFailure);
        }
        pageQuiz = pageQuizFrom(folder, isProgramsOwnQuiz(folder, programDirectory));
    } catch (const std::exception& error) {
        Report report = reportOf(error, afterFailure);
        // The error's text replaces the report's body, followed by the note that nothing was
        // written.
        report.body = std::string(error.what()) + "\n\nNo web page was written.";
        return report;
    }
    const fs::path pageTemplate = programDirectory / WebPageName;
    errno = 0;
    const std::optional<std::string> page = readPage(pageTemplate);
    // A page that was read but has no quiz block is reported as holding no quiz, not with errno's
    // reason.
    const std::optional<std::string> written = page ? withPageQuiz(*page, pageQuiz) : std::nullopt;
    if (!written) {
        return pageReport(
            "The page that Pellucor carries, \"" + quiz::pathText(pageTemplate) +
                "\", could not be read: " + (page ? "it holds no quiz" : systemReason()) +
                ". It is built with Pellucor where Emscripten is installed.",
            afterFailure);
    }
    errno = 0;
    // errno was cleared just before, so a write failure reports its own cause.
    if (!writeWhole(out, *written)) {
        return pageReport("\"" + quiz::pathText(out) +
                              "\" could not be written: " + systemReason() + ".",
                          afterFailure);
    }
    return std::nullopt;
}

} // namespace screen
