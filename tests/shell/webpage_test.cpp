/*
 * Tests the web page in two halves. The first half covers the quiz text that a page carries and
 * how it reads back, how withPageQuiz fills in a page's start view, how saveWebPage builds a page
 * from the template beside the program, and how Windows names are read. On POSIX systems the
 * second half runs the --web-page command and the writer shell::OutputFile against links, FIFOs,
 * descriptors, full devices, private and shared pages and leftover .part names. It also runs
 * writers at once, drops root, and stops them with signals, using Standing to compare what stands
 * at a path before and after. Tests that change the working directory return to it at the end of
 * each row.
 */
#include "quizfiles.h"

#include "shell/commandline.h"
#include "shell/devicename.h"
#include "shell/outputfile.h"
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
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using shell::pageSource;

// Reads the whole file as bytes. A file that cannot be opened gives an empty string.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Any bytes go into a page and come out as they were, as text no browser
// reads as markup.
TEST(WebPage, QuizBytesComeBackAsTheyWent) {
    // Cases include an empty quiz, a folder name that is not ASCII, a question that closes a
    // script element, bytes with an embedded NUL, and a table quiz given by its file name.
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
        // None of these characters may appear, so the text can sit inside a script element without
        // ending it or being read as markup.
        EXPECT_EQ(text.find_first_of("<>&\"'"), std::string::npos) << text;
        EXPECT_EQ(shell::pageQuizOf(text), quiz) << text;
    }
    // Each text is incomplete or holds a value pageQuizOf refuses. Each must give nullopt, not
    // part of a quiz.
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
    // The template has an empty start-view pair of comments, a script to keep byte for byte, an
    // image carried as a data-file script, and the empty quiz script.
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
    // Each case gives the expected title, question counter and description. The third case shows
    // the folder name's markup characters escaped in the title.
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
        // Question text such as "<b>Bold?</b>" must never reach the page as raw markup.
        EXPECT_EQ(made->find("<b>"), std::string::npos);
        // Filling in a page that is already filled gives the same page, so the start view is
        // replaced, not added to.
        EXPECT_EQ(shell::withPageQuiz(*made, row.quiz), made);
    }
}

// The program's page, beside it, made into a page with another quiz, or
// refused with what went wrong and nothing written.
class SaveWebPage : public testing::Test {
protected:
    // The template's quiz script holds only empty fields. The rivers quiz beside it gets one
    // question and one answer.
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

    // Writes to out_ from the template in program_. Returns nullopt on success, or a Report
    // telling why nothing was written.
    std::optional<screen::Report> save(const std::optional<fs::path>& quiz) {
        return shell::saveWebPage(program_.path(), quiz, out_, screen::AfterReport::KeepQuiz);
    }

    QuizDirectory program_;
    QuizDirectory quizzes_;
    // The initialiser uses quizzes_, which is declared and so built before out_.
    fs::path out_ = quizzes_.path() / "rivers.html";
};

TEST_F(SaveWebPage, CarriesTheQuizAndItsFolderName) {
    // Given the answers file, the page still carries the whole quiz and names it after its folder.
    ASSERT_EQ(save(quizzes_.path() / "rivers" / "answers.txt"), std::nullopt);
    const std::string page = contents(out_);
    // The markup around the quiz script is kept as the template had it.
    EXPECT_EQ(page.substr(0, 3), "<p>");
    EXPECT_EQ(page.substr(page.size() - 13), "</script></p>");
    // Cuts out just the quiz text, from its first field up to the closing script tag.
    const std::size_t start = page.find("\nfolder=");
    EXPECT_EQ(shell::pageQuizOf(page.substr(start, page.find("</script>") - start)),
              pageSource("rivers", "Longest?\n", "Nile (Africa)\n"));
    EXPECT_EQ(screen::webPageFileName("rivers"), "rivers.html");
}

TEST_F(SaveWebPage, RefusesAndWritesNothing) {
    // A page already at out_ must still read "kept" after every refusal.
    std::ofstream(out_) << "kept";
    fs::create_directory(quizzes_.path() / "big");
    // 1501 entries, one more than the 1500 the refusal names.
    quizzes_.write("big/questions.txt", numberedLines(1501, "Q"));
    const fs::path quizFile = quizzes_.path() / "rivers" / "questions.txt";
    struct Case {
        const char* what;
        fs::path quiz;
        fs::path out;
        const char* says;
    };
    std::vector<Case> cases{{
        {"no quiz", quizzes_.path() / "nowhere", out_, "There is no quiz at"},
        {"too many entries", quizzes_.path() / "big", out_, "holds more than 1500 entries"},
        {"a page over a quiz file", quizzes_.path() / "rivers", quizFile, "never writes"},
    }};
#ifdef _WIN32
    // Windows drops a name's trailing dots and blanks: these are questions.txt.
    for (const char* name : {"questions.txt.", "questions.txt . ", "ANSWERS.TXT.."}) {
        cases.push_back(
            {name, quizzes_.path() / "lakes", quizzes_.path() / "rivers" / name, "never writes"});
    }
#endif
    // Each case sets its own out_ and quiz, and each must be refused with its reason and the
    // closing sentence.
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

    // Without the template, saving even a good quiz is refused, naming the file that could not be
    // read.
    fs::remove(program_.path() / "pellucor.html");
    out_ = quizzes_.path() / "rivers.html";
    const std::optional<screen::Report> noPage = save(quizzes_.path() / "rivers");
    ASSERT_TRUE(noPage);
    EXPECT_NE(noPage->body.find("pellucor.html\", could not be read"), std::string::npos);
}

// What Windows reads as a device, where a page is written in place, and as a
// file name.
TEST(WindowsNames, DevicesAndNamesAsWindowsReadsThem) {
    const std::pair<const char*, bool> devices[] = {
        {"NUL", true},
        {"nul", true},
        {"CON", true},
        {"nul.html", true},
        {"NUL.", true},
        {"Nul .txt", true},
        {R"(\\.\NUL)", true},
        {R"(\\.\COM10)", true},
        {R"(C:\pages\lpt1.html)", true},
        {"COM9", true},
        {"CONOUT$", true},
        {"COM0", false},
        {"NULL", false},
        {"nul.d/page.html", false},
        {"console.html", false},
        {R"(\\.\C:\page.html)", false},
        {"", false},
    };
    for (const auto& [path, device] : devices) {
        EXPECT_EQ(shell::namesWindowsDevice(path), device) << path;
    }
    // Trailing dots and blanks are dropped, so "..." becomes empty.
    const std::pair<const char*, const char*> names[] = {
        {"questions.txt.", "questions.txt"},
        {"questions.txt . .", "questions.txt"},
        {"page.html", "page.html"},
        {"...", ""},
    };
    for (const auto& [name, read] : names) {
        EXPECT_EQ(shell::asWindowsReadsIt(name), read) << name;
    }
}

#ifdef _WIN32
// A device is written where it stands, as it is on Linux.
TEST_F(SaveWebPage, WritesToADeviceInPlace) {
    // Both the bare device name and one with an extension succeed, without a temporary file beside
    // them.
    for (const char* device : {"NUL", "nul.html"}) {
        out_ = device;
        EXPECT_EQ(save(quizzes_.path() / "rivers"), std::nullopt) << device;
    }
}
#endif

#ifndef _WIN32
// The value of a file's extended attribute; "" when it has none.
std::string attribute(const fs::path& file, const char* name) {
    // Room for 64 KiB. A negative size, as for a missing attribute, resizes the value to empty.
    std::string value(1 << 16, '\0');
    const ssize_t size = ::getxattr(file.c_str(), name, value.data(), value.size());
    value.resize(static_cast<std::size_t>(std::max<ssize_t>(size, 0)));
    return value;
}

// What stands at a path, as a careful tool must leave it: its kind, and the
// bytes, mode, owner and extended attributes (ACLs among them) of the file it
// leads to.
struct Standing {
    fs::file_type type;
    std::string bytes;
    struct stat target {};
    std::map<std::string, std::string> attributes;

    explicit Standing(const fs::path& path) {
        std::error_code error;
        type = fs::symlink_status(path, error).type();
        // Bytes and attributes are read only for a regular file, and stay empty for FIFOs,
        // devices, folders and missing paths.
        if (::stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode)) {
            bytes = contents(path);
            std::string names(1 << 16, '\0');
            // The names come back one after another, each ended by NUL. The loop steps past each
            // name and its NUL.
            const ssize_t size = ::listxattr(path.c_str(), names.data(), names.size());
            for (std::size_t at = 0; at < static_cast<std::size_t>(std::max<ssize_t>(size, 0));) {
                const char* name = names.c_str() + at;
                attributes[name] = attribute(path, name);
                at += std::strlen(name) + 1;
            }
        }
    }
};

// Gives `file` an attribute of the user's and an ACL that lets the user
// "nobody" read it; false where its file system keeps neither.
bool share(const fs::path& file) {
    // The kernel's form of an ACL: a version, then entries of a tag, the
    // permissions and an id, in the order of their tags.
    struct Entry {
        std::uint16_t tag;
        std::uint16_t perm;
        std::uint32_t id;
    };
    // The version stands before the entries. Each Entry is 2 + 2 + 4 = 8 bytes with no padding.
    constexpr std::uint32_t Version = 2;
    constexpr std::uint32_t NoId = ~std::uint32_t{0};
    const std::array<Entry, 5> entries{{
        {0x01, 6, NoId},  // the owner: read, write
        {0x02, 4, 65534}, // the user "nobody": read
        {0x04, 4, NoId},  // the group: read
        {0x10, 4, NoId},  // the mask: read
        {0x20, 0, NoId},  // others: nothing
    }};
    // 4 bytes of version plus 5 × 8 bytes of entries makes a 44-byte value.
    std::string acl(sizeof Version + sizeof entries, '\0');
    std::memcpy(acl.data(), &Version, sizeof Version);
    std::memcpy(acl.data() + sizeof Version, entries.data(), sizeof entries);
    // Both attributes must be set. A file system that refuses either one skips the shared-page
    // row.
    return ::setxattr(file.c_str(), "user.pellucor", "kept", 4, 0) == 0 &&
           ::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
}

// The temporary files of the writer's left in `folder`.
std::vector<std::string> temporaryFiles(const fs::path& folder = ".") {
    // Only names beginning ".pellucor-" count. The default "." works because the command test runs
    // inside its temporary folder.
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".pellucor-")) {
            left.push_back(name);
        }
    }
    return left;
}

// Checks whether this process may open the device for writing at all, closing it straight away.
bool canWrite(const fs::path& device) {
    const int fd = ::open(device.c_str(), O_WRONLY | O_CLOEXEC);
    return fd >= 0 && ::close(fd) == 0;
}

// Reads a FIFO, opened before its writer comes, until the writer is done,
// waiting 30 s at most for each piece.
std::string readAll(int fifo) {
    // Ends when poll times out or fails, or when a read returns 0, which means the writer has
    // closed. A failed read appends nothing and polling resumes. The descriptor is closed here, so
    // the caller must not close it.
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
    // What the row sets up at the output path, or beside it, before the command runs.
    enum class Before {
        Nothing,
        Page,
        PrivatePage,
        SharedPage,
        Link,
        Fifo,
        Full,
        PartFile,
        PartFolder,
        StandardOutput,
        AppendedLog,
        Pipe
    };
    struct Row {
        const char* what;
        // "TEMPLATE": the page beside the program; "FULL": /dev/full, or as
        // root a copy of it here, which a fault could not replace;
        // "DESCRIPTOR": the path of a descriptor of the test's own.
        std::vector<std::string> given;
        Before before;
        int status;
        std::string says; // on the error stream
    };
    // The end of the message for naming the rivers folder as the page.
    const std::string folderName = "/rivers\" is a folder; name a file in it.";
    const std::string needsName = "--web-page needs the name of the page to write";
    // 250 + 5 = 255 bytes.
    const std::string longName = std::string(250, 'r') + ".html"; // as long as a name may be
    // The first twelve rows must succeed with nothing on the error stream. The rest are refusals,
    // except the two .part rows, which must succeed while leaving the user's own .part file or
    // folder alone.
    const std::array<Row, 20> table{{
        {"a new page", {"--web-page", "rivers.html", "rivers"}, Before::Nothing, 0, ""},
        {"run again", {"--web-page", "rivers.html", "rivers"}, Before::Page, 0, ""},
        {"the = form", {"--web-page=rivers.html", "rivers"}, Before::Page, 0, ""},
        {"a link to a page", {"--web-page", "link.html", "rivers"}, Before::Link, 0, ""},
        {"a FIFO with a reader", {"--web-page", "fifo", "rivers"}, Before::Fifo, 0, ""},
        {"a mode-600 page", {"--web-page", "rivers.html", "rivers"}, Before::PrivatePage, 0, ""},
        {"a page shared by an ACL",
         {"--web-page", "rivers.html", "rivers"},
         Before::SharedPage,
         0,
         ""},
        {"a name of 255 bytes", {"--web-page", longName, "rivers"}, Before::Nothing, 0, ""},
        {"standard output", {"--web-page", "-", "rivers"}, Before::StandardOutput, 0, ""},
        {"/dev/fd/N, open to append to a log",
         {"--web-page", "DESCRIPTOR", "rivers"},
         Before::AppendedLog,
         0,
         ""},
        {"/proc/self/fd/N, a pipe", {"--web-page", "DESCRIPTOR", "rivers"}, Before::Pipe, 0, ""},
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
        {"the user's own rivers.html.part",
         {"--web-page", "rivers.html", "rivers"},
         Before::PartFile,
         0,
         ""},
        {"the user's own folder rivers.html.part",
         {"--web-page", "rivers.html", "rivers"},
         Before::PartFolder,
         0,
         ""},
    }};
    const fs::path pageTemplate = shell::programDirectory() / screen::WebPageName;
    // If no template is installed beside the program, a minimal one is written here and removed
    // after the rows.
    const bool ownTemplate = !fs::exists(pageTemplate);
    if (ownTemplate) {
        std::ofstream(pageTemplate)
            << R"(<script id="pellucor-quiz" type="application/octet-stream"></script>)";
    }
    // The quiz text every successful row must leave in its output.
    const std::string page =
        shell::pageQuizText(pageSource("rivers", "Longest?\n", "Nile (Africa)\n"));
    const fs::path before = fs::current_path();
    for (const Row& row : table) {
        SCOPED_TRACE(row.what);
        // Each row gets a fresh folder holding rivers, so nothing carries over between rows.
        const QuizDirectory dir;
        fs::current_path(dir.path());
        fs::create_directory("rivers");
        dir.write("rivers/questions.txt", "Longest?\n");
        dir.write("rivers/answers.txt", "Nile (Africa)\n");
        std::future<std::string> reader;
        int descriptor = -1;
        std::string descriptorPath;
        // The descriptor is opened to append to a log, so a correct write must go after "log\n".
        if (row.before == Before::AppendedLog) {
            dir.write("log.txt", "log\n");
            descriptor = ::open("log.txt", O_WRONLY | O_APPEND | O_CLOEXEC);
            descriptorPath = "/dev/fd/" + std::to_string(descriptor);
        } else if (row.before == Before::Pipe) {
            std::array<int, 2> ends{};
            ASSERT_EQ(::pipe2(ends.data(), O_CLOEXEC), 0);
            // The reader drains the pipe on its own thread, so the writer cannot block on a full
            // pipe.
            reader = std::async(std::launch::async, readAll, ends[0]);
            descriptor = ends[1];
            descriptorPath = "/proc/self/fd/" + std::to_string(descriptor);
        }
        std::vector<std::string> storage{"pellucor"};
        for (const std::string& argument : row.given) {
            // Being able to write /dev is taken to mean running as root, where a local copy of the
            // full device replaces /dev/full.
            const bool root = ::access("/dev", W_OK) == 0;
            storage.push_back(argument == "TEMPLATE"     ? pageTemplate.string()
                              : argument == "DESCRIPTOR" ? descriptorPath
                              : argument != "FULL"       ? argument
                              : root                     ? "full"
                                                         : "/dev/full");
        }
        const std::string& first = storage[1];
        // The output name comes from the argument after "--web-page", from the text after the
        // 11-character "--web-page=" (so "--web-page=rivers.html" gives "rivers.html"), or else
        // from the last argument.
        const fs::path out = first == "--web-page"              ? storage[2]
                             : first.starts_with("--web-page=") ? first.substr(11)
                                                                : storage.back();
        // The target is the file whose bytes, mode and attributes are compared: the linked page
        // for a link, the log for a descriptor, and out otherwise.
        const fs::path target = row.before == Before::Link          ? "page.html"
                                : row.before == Before::AppendedLog ? "log.txt"
                                                                    : out;
        int standardOutput = -1;
        switch (row.before) {
        case Before::Nothing:
        case Before::AppendedLog:
        case Before::Pipe:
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
        case Before::SharedPage:
            dir.write("rivers.html", "old");
            if (!share(out)) {
                std::cout << "Skipped " << row.what << ": " << dir.path()
                          << " keeps no extended attributes.\n";
                fs::current_path(before);
                continue;
            }
            break;
        case Before::Link:
            dir.write("page.html", "old");
            // link.html points at page.html, which must be written through the link, with the link
            // left a link.
            fs::create_symlink("page.html", out);
            break;
        case Before::Fifo:
            ASSERT_EQ(::mkfifo(out.c_str(), 0600), 0);
            // The reader opens the FIFO without blocking before the command runs, so the command's
            // open for writing finds a reader.
            reader = std::async(std::launch::async, readAll,
                                ::open(out.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
            break;
        case Before::Full: {
            struct stat full {};
            // As root, makes a character device "full" carrying /dev/full's device number.
            if (out == "full" && ::stat("/dev/full", &full) == 0) {
                ::mknod("full", S_IFCHR | 0666, full.st_rdev);
            }
            break;
        }
        case Before::PartFile:
            dir.write("rivers.html.part", "mine");
            break;
        case Before::PartFolder:
            fs::create_directory("rivers.html.part");
            break;
        case Before::StandardOutput: {
            // Flushes what is buffered, then saves the real standard output and points it at the
            // file "stdout", so writing to "-" can be read back.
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
        // Snapshots of the path and of its target, taken before the run, to compare with after.
        const Standing was(out);
        const Standing wasTarget(target);
        std::vector<char*> argv(storage.size());
        std::transform(storage.begin(), storage.end(), argv.begin(),
                       [](std::string& argument) { return argument.data(); });
        std::ostringstream printed;
        std::ostringstream err;
        const shell::ParsedCommandLine parsed = shell::parseCommandLine(argv, printed, err);
        const std::optional<int> status = parsed.exitStatus
                                              ? parsed.exitStatus
                                              : shell::runWithoutWindow(parsed.commandLine, err);
        // Standard output is restored before the checks, so test output reaches the terminal
        // again.
        if (standardOutput >= 0) {
            ::dup2(standardOutput, STDOUT_FILENO);
            ::close(standardOutput);
        }

        EXPECT_EQ(status.value_or(-1), row.status) << err.str();
        EXPECT_NE(err.str().find(row.says), std::string::npos) << err.str();
        // The error stream is empty exactly when the row expects no message.
        EXPECT_EQ(err.str().empty(), row.says.empty()) << err.str();
        const Standing is(out);
        const Standing isTarget(target);
        // Closing the write end lets the pipe reader see end of file, so reader.get() below can
        // return.
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        // A new regular file is expected only where nothing stood, the run succeeded, and the
        // output was not standard output. Otherwise the path keeps its kind, so a link, FIFO or
        // device stays what it was.
        const bool made = was.type == fs::file_type::not_found && row.status == 0 && out != "-";
        EXPECT_EQ(is.type, made ? fs::file_type::regular : was.type) << "the kind of " << out;
        // Where a target stood before, its mode, owner, device number and extended attributes must
        // be unchanged.
        if (wasTarget.type != fs::file_type::not_found) {
            EXPECT_EQ(isTarget.target.st_mode, wasTarget.target.st_mode);
            EXPECT_EQ(isTarget.target.st_uid, wasTarget.target.st_uid);
            EXPECT_EQ(isTarget.target.st_rdev, wasTarget.target.st_rdev);
            EXPECT_EQ(isTarget.attributes, wasTarget.attributes);
        }
        const bool read = row.before == Before::Fifo || row.before == Before::Pipe;
        const std::string got = read                                   ? reader.get()
                                : row.before == Before::StandardOutput ? contents("stdout")
                                                                       : isTarget.bytes;
        // The page is found in the output exactly when the run succeeded.
        EXPECT_EQ(got.find(page) != std::string::npos, row.status == 0) << got.substr(0, 200);
        if (row.status != 0) {
            // A refused run changes none of the target's bytes.
            EXPECT_EQ(isTarget.bytes, wasTarget.bytes);
        }
        if (row.before == Before::AppendedLog) {
            EXPECT_TRUE(got.starts_with("log\n")) << got.substr(0, 200);
        }
        // "--" must be read as an argument, never written as a file.
        EXPECT_FALSE(fs::exists("--"));
        EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
        // The user's rivers.html.part folder is neither removed nor replaced, and no such folder
        // is left where none was.
        EXPECT_EQ(fs::is_directory("rivers.html.part"), row.before == Before::PartFolder);
        if (row.before == Before::PartFile) {
            EXPECT_EQ(contents("rivers.html.part"), "mine");
        }
        EXPECT_EQ(contents("rivers/questions.txt"), "Longest?\n");
        fs::current_path(before);
    }
    if (ownTemplate) {
        fs::remove(pageTemplate);
    }
}

// Whether `page` went to `out`, as the writer says.
bool writes(const fs::path& out, const std::string& page) {
    try {
        shell::OutputFile(out).write(page);
        return true;
    } catch (const shell::OutputError&) {
        return false;
    }
}

// Three runs at once on one page, each in a process of its own: each says it
// wrote its page, and the page is one of theirs, whole.
TEST(OutputFile, RunsAtOnceEachPutAWholePage) {
    const QuizDirectory dir;
    const fs::path out = dir.write("rivers.html", "old");
    std::array<int, 2> start{};
    // Each child blocks reading this pipe until the parent has forked all three and closed both
    // ends. Every read then returns 0, and the writers start together.
    ASSERT_EQ(::pipe(start.data()), 0);
    std::vector<std::string> pages;
    std::vector<pid_t> runs;
    for (const char letter : {'a', 'b', 'c'}) {
        // 8 << 20 is 8 MiB of one letter per run, so a mix of runs in the page would show.
        pages.emplace_back(std::size_t{8} << 20U, letter);
        const pid_t run = ::fork();
        if (run == 0) {
            ::close(start[1]);
            char go = 0;
            [[maybe_unused]] const ssize_t started = ::read(start[0], &go, 1); // all at once
            ::_exit(writes(out, pages.back()) ? 0 : 1);
        }
        runs.push_back(run);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t run : runs) {
        int status = -1;
        ::waitpid(run, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    const std::string page = contents(out);
    // The page must be exactly one run's whole page, neither a mix nor the old "old".
    EXPECT_NE(std::find(pages.begin(), pages.end(), page), pages.end()) << page.size();
    EXPECT_EQ(temporaryFiles(dir.path()), std::vector<std::string>{});
}

// A page with an attribute that the user may not give a new file (file
// capabilities, which only root sets) is written in place, keeping the rest.
TEST(OutputFile, AttributesNoNewFileMayHaveKeepThePageInPlace) {
    const QuizDirectory dir;
    const fs::path out = dir.write("rivers.html", "old");
    // Version 2, effective: CAP_NET_RAW, as `setcap cap_net_raw+ep` gives.
    const std::array<std::uint32_t, 5> capability{0x02000001, 1U << 13U, 0, 0, 0};
    // The test needs root and a file system that takes both attributes, and is skipped otherwise.
    if (::getuid() != 0 ||
        ::setxattr(out.c_str(), "security.capability", capability.data(), sizeof capability, 0) !=
            0 ||
        ::setxattr(out.c_str(), "user.pellucor", "kept", 4, 0) != 0) {
        GTEST_SKIP() << "needs root, on a file system with extended attributes";
    }
    // Others may not create files in the folder, so the writer, once nobody, can only rewrite the
    // page in place.
    fs::permissions(dir.path(), fs::perms::all);
    // Everyone may read and write the page, so nobody can open it, but nobody may execute it.
    fs::permissions(out, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                             ~fs::perms::others_exec);
    struct stat was {};
    ::stat(out.c_str(), &was);
    const pid_t run = ::fork();
    if (run == 0) {
        // The child drops to the nobody ids before writing, and fails if it cannot.
        const bool nobody = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(nobody && writes(out, "new") ? 0 : 1);
    }
    int status = -1;
    ::waitpid(run, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    struct stat is {};
    ::stat(out.c_str(), &is);
    // The same inode and owner show the page was written in place, not replaced by a new file.
    EXPECT_EQ(is.st_ino, was.st_ino);
    EXPECT_EQ(is.st_uid, was.st_uid);
    EXPECT_EQ(contents(out), "new");
    EXPECT_EQ(attribute(out, "user.pellucor"), "kept");
    EXPECT_EQ(temporaryFiles(dir.path()), std::vector<std::string>{});
}

// A run that SIGINT, SIGTERM or SIGHUP stops while it writes ends as the
// signal ends it, leaving no temporary file, and the page before it whole.
TEST(OutputFile, SignalLeavesNoTemporaryFile) {
    // 4 << 20 bytes makes each write long enough for the signal to arrive during one.
    const std::string page(std::size_t{4} << 20U, 'p');
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(::strsignal(signal));
        const QuizDirectory dir;
        const fs::path out = dir.path() / "rivers.html";
        const pid_t run = ::fork();
        if (run == 0) {
            // Restores the default action, so the signal ends the child.
            std::signal(signal, SIG_DFL); // as a shell may have left it ignored
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            // Writes again and again until the signal ends the child. Leaving the loop means a
            // write failed, which exits with 1.
            while (writes(out, page)) {
            }
            ::_exit(1);
        }
        bool seen = false;
        // Polls every millisecond, up to 30000 times, until a temporary file appears, so the
        // signal lands while a write is under way.
        for (int waited = 0; waited < 30000 && !seen; ++waited) {
            seen = !temporaryFiles(dir.path()).empty();
            std::this_thread::sleep_for(std::chrono::milliseconds(seen ? 0 : 1));
        }
        ::kill(run, signal);
        int status = -1;
        ::waitpid(run, &status, 0);
        EXPECT_TRUE(seen) << "no temporary file was made";
        // The child must end by the same signal, not by exiting.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
        EXPECT_EQ(temporaryFiles(dir.path()), std::vector<std::string>{});
        const std::string left = contents(out);
        // The page is either missing, which reads as empty, when no write had finished, or exactly
        // one whole page.
        EXPECT_TRUE(left.empty() || left == page) << left.size();
    }
}
#endif

} // namespace
