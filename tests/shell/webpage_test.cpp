#include "quizfiles.h"

#include "shell/webpage.h"

#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using shell::PageQuiz;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Any bytes go into a page and come out as they were, as text no browser
// reads as markup.
TEST(WebPage, QuizBytesComeBackAsTheyWent) {
    const std::array<PageQuiz, 4> quizzes{{
        {"", "", ""},
        {"rivi\xc3\xa8res", "</script><script>alert(1)</script>\n", "A (B)\n"},
        {"q", std::string("\xff\xfe\0\x80", 4), "x"},
        {"ab", "abc", "abcd"},
    }};
    for (const PageQuiz& quiz : quizzes) {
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
              (PageQuiz{"rivers", "Longest?\n", "Nile (Africa)\n"}));
    EXPECT_EQ(screen::webPageFileName(quizzes_.path() / "rivers", false), "rivers.html");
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

} // namespace
