#include "quizfiles.h"

#include "shell/commandline.h"
#include "shell/programdirectory.h"
#include "shell/webpage.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using shell::pageSource;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Any bytes go into a page and come out as they were, as text no browser
// reads as markup.
TEST(WebPage, QuizBytesComeBackAsTheyWent) {
    const std::array<quiz::QuizSource, 6> quizzes{{
        pageSource("", "", ""),
        pageSource("rivi\xc3\xa8res", "</script><script>alert(1)</script>\n", "A (B)\n"),
        pageSource("q", std::string("\xff\xfe\0\x80", 4), "x"),
        pageSource("ab", "abc", "abcd"),
        shell::pageTableSource("rivers", "rivers.csv", "Longest?;Nile;Africa\r\n"),
        shell::pageTableSource("", "own.tsv", std::string("Q\tA\0", 5)),
    }};
    for (const quiz::QuizSource& quiz : quizzes) {
        const std::string text = shell::pageQuizText(quiz);
        EXPECT_EQ(text.find_first_of("<>&\"'"), std::string::npos) << text;
        EXPECT_EQ(shell::pageQuizOf(text), quiz) << text;
    }
    for (const char* broken :
         {"", "folder=\nquestions.txt=QQ==\n", "folder=\nquestions.txt=Q\nanswers.txt=\n",
          "folder=\nquestions.txt=<b>\nanswers.txt=\n"}) {
        EXPECT_EQ(shell::pageQuizOf(broken), std::nullopt) << broken;
    }
}

// The page carries the window as the program starts it on the page's quiz,
// and its caption, so that a browser paints them before the program runs;
// the page's scripts, which its policy names by their hashes, stay as they
// were, and a page made from a made page is made the same.
TEST(WebPage, CarriesTheStartViewOfItsQuiz) {
    const std::string page =
        "<title>Pellucor</title><script>keep();</script>\n"
        "<!--pellucor-start-view--><!--/pellucor-start-view-->\n"
        R"(<script type="application/octet-stream" data-file="emblem.png">QUJD</script>)"
        R"(<script id="pellucor-quiz" type="application/octet-stream"></script>)";
    struct Case {
        quiz::QuizSource quiz;
        const char* title;
        const char* counter;
        const char* description;
    };
    const std::array<Case, 3> cases{{
        {pageSource("rivers", "Longest?\nWidest?\n", "Nile (A)\nAmazon (B)\n"),
         "<title>rivers \u2014 Pellucor</title>", R"(value=" 0 / 2")", ">question 0 of 2</div>"},
        {pageSource("", "<b>Bold?</b>\n", "x (y)\n"), "<title>Pellucor</title>",
         R"(value=" 0 / 1")", ">question 0 of 1</div>"},
        {pageSource("a<b>&\"", "Q?\n", "A (B)\n"),
         "<title>a&lt;b&gt;&amp;&quot; \u2014 Pellucor</title>", R"(value=" 0 / 1")",
         ">question 0 of 1</div>"},
    }};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.title);
        const std::optional<std::string> made = shell::withPageQuiz(page, row.quiz);
        ASSERT_TRUE(made);
        for (const std::string_view part :
             {std::string_view(row.title), std::string_view(row.counter),
              std::string_view(row.description), std::string_view("<script>keep();</script>"),
              std::string_view(R"(>NEXT</button>)"), std::string_view(">\nPellucor</textarea>"),
              std::string_view(R"(src="data:image/png;base64,QUJD")")}) {
            EXPECT_NE(made->find(part), std::string::npos) << part << "\n" << *made;
        }
        EXPECT_EQ(made->find("<b>"), std::string::npos);
        EXPECT_EQ(shell::withPageQuiz(*made, row.quiz), made);
    }
}

// The program's page, beside it, made into a page with another quiz, or
// refused with what went wrong and nothing written.
class SaveWebPage : public testing::Test {
protected:
    SaveWebPage() {
        program_.write("pellucor.html",
                       R"(<p><script id="pellucor-quiz" type="application/octet-stream">
folder=
questions.txt=
answers.txt=
</script></p>)");
        fs::create_directory(quizzes_.path() / "rivers");
        quizzes_.write("rivers/questions.txt", "Longest?\n");
        quizzes_.write("rivers/answers.txt", "Nile (Africa)\n");
    }

    std::optional<screen::Report> save(const std::optional<fs::path>& quiz) {
        return shell::saveWebPage(program_.path(), quiz, out_, screen::AfterReport::KeepQuiz);
    }

    QuizDirectory program_;
    QuizDirectory quizzes_;
    fs::path out_ = quizzes_.path() / "rivers.html";
};

TEST_F(SaveWebPage, CarriesTheQuizAndItsFolderName) {
    ASSERT_EQ(save(quizzes_.path() / "rivers" / "answers.txt"), std::nullopt);
    const std::string page = contents(out_);
    EXPECT_EQ(page.substr(0, 3), "<p>");
    EXPECT_EQ(page.substr(page.size() - 13), "</script></p>");
    const std::size_t start = page.find("\nfolder=");
    EXPECT_EQ(shell::pageQuizOf(page.substr(start, page.find("</script>") - start)),
              pageSource("rivers", "Longest?\n", "Nile (Africa)\n"));
    EXPECT_EQ(screen::webPageFileName("rivers"), "rivers.html");
}

TEST_F(SaveWebPage, RefusesAndWritesNothing) {
    std::ofstream(out_) << "kept";
    fs::create_directory(quizzes_.path() / "big");
    quizzes_.write("big/questions.txt", numberedLines(1501, "Q"));
    const fs::path quizFile = quizzes_.path() / "rivers" / "questions.txt";
    struct Case {
        const char* what;
        fs::path quiz;
        fs::path out;
        const char* says;
    };
    const std::array<Case, 3> cases{{
        {"no quiz", quizzes_.path() / "nowhere", out_, "There is no quiz at"},
        {"too many entries", quizzes_.path() / "big", out_, "holds more than 1500 entries"},
        {"a page over a quiz file", quizzes_.path() / "rivers", quizFile, "never writes"},
    }};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        out_ = row.out;
        const std::optional<screen::Report> report = save(row.quiz);
        ASSERT_TRUE(report);
        EXPECT_NE(report->body.find(row.says), std::string::npos) << report->body;
        EXPECT_NE(report->body.find("No web page was written."), std::string::npos);
    }
    EXPECT_EQ(contents(quizzes_.path() / "rivers.html"), "kept");
    EXPECT_EQ(contents(quizzes_.path() / "rivers" / "questions.txt"), "Longest?\n");

    fs::remove(program_.path() / "pellucor.html");
    out_ = quizzes_.path() / "rivers.html";
    const std::optional<screen::Report> noPage = save(quizzes_.path() / "rivers");
    ASSERT_TRUE(noPage);
    EXPECT_NE(noPage->body.find("pellucor.html\", could not be read"), std::string::npos);
}

#ifndef _WIN32
// What stands at a path, as a careful tool must leave it: its kind, and the
// bytes, mode and owner of the file it leads to.
struct Standing {
    fs::file_type type;
    std::string bytes;
    struct stat target {};

    explicit Standing(const fs::path& path) {
        std::error_code error;
        type = fs::symlink_status(path, error).type();
        if (::stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode)) {
            bytes = contents(path);
        }
    }
};

bool canWrite(const fs::path& device) {
    const int fd = ::open(device.c_str(), O_WRONLY | O_CLOEXEC);
    return fd >= 0 && ::close(fd) == 0;
}

// Reads a FIFO, opened before its writer comes, until the writer is done,
// waiting 30 s at most for each piece.
std::string readAll(int fifo) {
    std::string got;
    pollfd in{fifo, POLLIN, 0};
    std::array<char, 1 << 16> chunk{};
    while (::poll(&in, 1, 30000) > 0) {
        const ssize_t n = ::read(fifo, chunk.data(), chunk.size());
        if (n == 0) {
            break;
        }
        got.append(chunk.data(), static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    }
    ::close(fifo);
    return got;
}

// `pellucor --web-page OUT [QUIZ]` as a teacher runs it, from a folder that
// holds the quiz "rivers": the status, the message, and what is on disk after.
TEST(WebPageCommand, WritesLikeACarefulTool) {
    enum class Before { Nothing, Page, PrivatePage, Link, Fifo, Full, PartFolder, StandardOutput };
    struct Row {
        const char* what;
        // "TEMPLATE": the page beside the program; "FULL": /dev/full, or as
        // root a copy of it here, which a fault could not replace.
        std::vector<std::string> given;
        Before before;
        int status;
        std::string says; // on the error stream
    };
    const std::string folderName = "/rivers\" is a folder; name a file in it.";
    const std::string needsName = "--web-page needs the name of the page to write";
    const std::array<Row, 15> table{{
        {"a new page", {"--web-page", "rivers.html", "rivers"}, Before::Nothing, 0, ""},
        {"run again", {"--web-page", "rivers.html", "rivers"}, Before::Page, 0, ""},
        {"the = form", {"--web-page=rivers.html", "rivers"}, Before::Page, 0, ""},
        {"a link to a page", {"--web-page", "link.html", "rivers"}, Before::Link, 0, ""},
        {"a FIFO with a reader", {"--web-page", "fifo", "rivers"}, Before::Fifo, 0, ""},
        {"a mode-600 page", {"--web-page", "rivers.html", "rivers"}, Before::PrivatePage, 0, ""},
        {"standard output", {"--web-page", "-", "rivers"}, Before::StandardOutput, 0, ""},
        {"a device that is full",
         {"--web-page", "FULL", "rivers"},
         Before::Full,
         1,
         "full\" could not be written: No space left on device."},
        {"an empty name", {"--web-page", "", "rivers"}, Before::Nothing, 2, needsName},
        {"no name", {"rivers", "--web-page"}, Before::Nothing, 2, needsName},
        {"the parser's --", {"--web-page", "--", "rivers"}, Before::Nothing, 2, "not the option"},
        {"a quiz file, the quiz left out",
         {"--web-page", "rivers/questions.txt"},
         Before::Nothing,
         1,
         "is a quiz file"},
        {"the program's page",
         {"--web-page", "TEMPLATE", "rivers"},
         Before::Nothing,
         1,
         "makes every web page from"},
        {"a folder", {"--web-page", "rivers", "rivers"}, Before::Nothing, 1, folderName},
        {"its temporary file a folder",
         {"--web-page", "rivers.html", "rivers"},
         Before::PartFolder,
         1,
         "rivers.html.part\" is a folder."},
    }};
    const fs::path pageTemplate = shell::programDirectory() / screen::WebPageName;
    const bool ownTemplate = !fs::exists(pageTemplate);
    if (ownTemplate) {
        std::ofstream(pageTemplate)
            << R"(<script id="pellucor-quiz" type="application/octet-stream"></script>)";
    }
    const std::string page =
        shell::pageQuizText(pageSource("rivers", "Longest?\n", "Nile (Africa)\n"));
    const fs::path before = fs::current_path();
    for (const Row& row : table) {
        SCOPED_TRACE(row.what);
        const QuizDirectory dir;
        fs::current_path(dir.path());
        fs::create_directory("rivers");
        dir.write("rivers/questions.txt", "Longest?\n");
        dir.write("rivers/answers.txt", "Nile (Africa)\n");
        std::vector<std::string> storage{"pellucor"};
        for (const std::string& argument : row.given) {
            const bool root = ::access("/dev", W_OK) == 0;
            storage.push_back(argument == "TEMPLATE" ? pageTemplate.string()
                              : argument != "FULL"   ? argument
                              : root                 ? "full"
                                                     : "/dev/full");
        }
        const std::string& first = storage[1];
        const fs::path out = first == "--web-page"              ? storage[2]
                             : first.starts_with("--web-page=") ? first.substr(11)
                                                                : storage.back();
        const fs::path target = row.before == Before::Link ? "page.html" : out;
        std::future<std::string> reader;
        int standardOutput = -1;
        switch (row.before) {
        case Before::Nothing:
            break;
        case Before::Page:
            dir.write("rivers.html", "old");
            break;
        case Before::PrivatePage: {
            dir.write("rivers.html", "old");
            fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write);
            // As root, a page of someone else's.
            [[maybe_unused]] const int given = ::chown(out.c_str(), 65534, 65534);
            break;
        }
        case Before::Link:
            dir.write("page.html", "old");
            fs::create_symlink("page.html", out);
            break;
        case Before::Fifo:
            ASSERT_EQ(::mkfifo(out.c_str(), 0600), 0);
            reader = std::async(std::launch::async, readAll,
                                ::open(out.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
            break;
        case Before::Full: {
            struct stat full {};
            if (out == "full" && ::stat("/dev/full", &full) == 0) {
                ::mknod("full", S_IFCHR | 0666, full.st_rdev);
            }
            break;
        }
        case Before::PartFolder:
            fs::create_directory("rivers.html.part");
            break;
        case Before::StandardOutput: {
            std::cout.flush();
            standardOutput = ::dup(STDOUT_FILENO);
            const int file = ::open("stdout", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            ::dup2(file, STDOUT_FILENO);
            ::close(file);
            break;
        }
        }
        if (row.before == Before::Full && !canWrite(out)) {
            std::cout << "Skipped " << row.what << ": " << out << " cannot be written here.\n";
            fs::current_path(before);
            continue;
        }
        const Standing was(out);
        const Standing wasTarget(target);
        std::vector<char*> argv(storage.size());
        std::transform(storage.begin(), storage.end(), argv.begin(),
                       [](std::string& argument) { return argument.data(); });
        std::ostringstream printed;
        std::ostringstream err;
        const shell::ParsedCommandLine parsed = shell::parseCommandLine(argv, printed, err);
        if (standardOutput >= 0) {
            ::dup2(standardOutput, STDOUT_FILENO);
            ::close(standardOutput);
        }

        EXPECT_EQ(parsed.exitStatus.value_or(-1), row.status) << err.str();
        EXPECT_NE(err.str().find(row.says), std::string::npos) << err.str();
        EXPECT_EQ(err.str().empty(), row.says.empty()) << err.str();
        const Standing is(out);
        const Standing isTarget(target);
        const bool made = was.type == fs::file_type::not_found && row.status == 0 && out != "-";
        EXPECT_EQ(is.type, made ? fs::file_type::regular : was.type) << "the kind of " << out;
        if (wasTarget.type != fs::file_type::not_found) {
            EXPECT_EQ(isTarget.target.st_mode, wasTarget.target.st_mode);
            EXPECT_EQ(isTarget.target.st_uid, wasTarget.target.st_uid);
            EXPECT_EQ(isTarget.target.st_rdev, wasTarget.target.st_rdev);
        }
        const std::string got = row.before == Before::Fifo             ? reader.get()
                                : row.before == Before::StandardOutput ? contents("stdout")
                                                                       : isTarget.bytes;
        EXPECT_EQ(got.find(page) != std::string::npos, row.status == 0) << got.substr(0, 200);
        if (row.status != 0) {
            EXPECT_EQ(isTarget.bytes, wasTarget.bytes);
        }
        EXPECT_FALSE(fs::exists("--"));
        EXPECT_EQ(fs::exists("rivers.html.part"), row.before == Before::PartFolder);
        EXPECT_EQ(contents("rivers/questions.txt"), "Longest?\n");
        fs::current_path(before);
    }
    if (ownTemplate) {
        fs::remove(pageTemplate);
    }
}
#endif

} // namespace
