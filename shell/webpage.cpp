#include "webpage.h"

#include "outputfile.h"

#include "quiz/filenames.h"
#include "quiz/quizdeck.h"
#include "quiz/quizerror.h"
#include "quiz/quizfile.h"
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

constexpr std::string_view Base64Digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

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

constexpr std::array<std::string_view, 3> QuizFields{"folder", quiz::QuestionsFile,
                                                     quiz::AnswersFile};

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
    std::array<char, std::size_t{1} << 16> chunk{};
    while (const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file.get())) {
        bytes.append(chunk.data(), got);
        if (bytes.size() > limit) {
            errno = EFBIG;
            return std::nullopt;
        }
    }
    if (std::ferror(file.get()) != 0) {
        return std::nullopt;
    }
    return bytes;
}

// The bytes of a quiz file that the reader has just taken.
std::string bytesOf(const fs::path& file) {
    std::optional<std::string> bytes = readWhole(file, quiz::QuizFileSizeLimit);
    if (!bytes) {
        throw quiz::QuizError(quiz::ErrorKind::FileOpen, "The quiz file \"" + quiz::pathText(file) +
                                                             "\" changed while it was read.");
    }
    return std::move(*bytes);
}

// The quiz as the page will carry it, read by the program's reader first,
// which refuses it as it would in the window.
PageQuiz pageQuizFrom(const fs::path& folder, bool programsOwn) {
    quiz::loadDeck(folder);
    return {programsOwn ? "" : quiz::utf8Path(folder.filename()),
            bytesOf(folder / quiz::QuestionsFile), bytesOf(folder / quiz::AnswersFile)};
}

std::string systemReason() {
    return std::generic_category().message(errno != 0 ? errno : EIO);
}

screen::Report pageReport(const std::string& body, screen::AfterReport after) {
    return {"The web page could not be written.", body + "\n\nNo web page was written.", after};
}

bool isQuizFileName(const fs::path& file) {
    const std::string name = quiz::utf8Path(file.filename());
    return quiz::sameIgnoringCase(name, quiz::QuestionsFile) ||
           quiz::sameIgnoringCase(name, quiz::AnswersFile);
}

// Refuses to write the page over a file the program reads: a quiz file, by
// its name or as one of the quiz's own, or the page every page is made from.
void refuseOwnFiles(const OutputFile& output, const fs::path& out, const fs::path& folder,
                    const fs::path& pageTemplate) {
    if (output.target().empty()) {
        return; // standard output
    }
    std::error_code error;
    if (isQuizFileName(out) || isQuizFileName(output.target()) ||
        fs::equivalent(output.target(), folder / quiz::QuestionsFile, error) ||
        fs::equivalent(output.target(), folder / quiz::AnswersFile, error)) {
        throw OutputError(output.name() + " is a quiz file, which Pellucor never writes.");
    }
    if (fs::equivalent(output.target(), pageTemplate, error) ||
        output.target().lexically_normal() == pageTemplate.lexically_normal()) {
        throw OutputError(output.name() +
                          " is the page that Pellucor makes every web page from, which it "
                          "never writes over.");
    }
}

// The page beside the program with `pageQuiz` in it.
std::string pageWith(const PageQuiz& pageQuiz, const fs::path& pageTemplate) {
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

std::string pageQuizText(const PageQuiz& quiz) {
    std::string text = "\n";
    for (const auto& [field, value] :
         {std::pair{QuizFields[0], &quiz.folder}, std::pair{QuizFields[1], &quiz.questions},
          std::pair{QuizFields[2], &quiz.answers}}) {
        text.append(field).append("=").append(base64(*value)).append("\n");
    }
    return text;
}

std::optional<PageQuiz> pageQuizOf(std::string_view text) {
    std::array<std::optional<std::string>, 3> values;
    while (!text.empty()) {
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
    const std::size_t end = page.find(QuizBlockEnd, start);
    if (start == std::string_view::npos || end == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t inside = start + QuizBlockStart.size();
    return std::string(page.substr(0, inside)) + pageQuizText(quiz) + std::string(page.substr(end));
}

std::optional<screen::Report> saveWebPage(const fs::path& programDirectory,
                                          const std::optional<fs::path>& quiz, const fs::path& out,
                                          screen::AfterReport afterFailure) {
    try {
        const fs::path folder = quiz::quizFolderOf(quiz.value_or(programDirectory));
        const fs::path pageTemplate = programDirectory / screen::WebPageName;
        const OutputFile output(out);
        refuseOwnFiles(output, out, folder, pageTemplate);
        const bool programsOwn = screen::isProgramsOwnQuiz(folder, programDirectory);
        output.write(pageWith(pageQuizFrom(folder, programsOwn), pageTemplate));
    } catch (const OutputError& error) {
        return pageReport(error.what(), afterFailure);
    } catch (const std::exception& error) {
        screen::Report report = screen::reportOf(error, afterFailure);
        report.body = std::string(error.what()) + "\n\nNo web page was written.";
        return report;
    }
    return std::nullopt;
}

} // namespace shell
