#include "quizfiles.h"

#include "sound/cuesearch.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Makes `directory` the current one for as long as it lives.
class InDirectory {
public:
    explicit InDirectory(const std::filesystem::path& directory)
        : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(directory);
    }
    ~InDirectory() { std::filesystem::current_path(before_); }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

private:
    std::filesystem::path before_;
};

// A quiz folder, a current directory and a program directory; the quiz
// folder's name is not ASCII.
struct Places {
    QuizDirectory root;
    std::filesystem::path quiz = root.path() / u8"Été";
    std::filesystem::path here = root.path() / "here";
    std::filesystem::path program = root.path() / "program";

    Places() {
        for (const auto& folder : {quiz, here, program}) {
            std::filesystem::create_directory(folder);
        }
    }
    // `which` names folders by letter: q(uiz), h(ere), p(rogram).
    std::vector<std::filesystem::path> folders(std::string_view which) const {
        std::vector<std::filesystem::path> chosen;
        for (const char letter : which) {
            chosen.push_back(letter == 'q' ? quiz : letter == 'h' ? here : program);
        }
        return chosen;
    }
};

TEST(LocateCue, LooksInTheQuizFolderThenHereThenBesideTheProgram) {
    struct Case {
        std::string_view holders; // the folders that hold LASER.WAV
        bool quizFolderSet;       // false: the program's own quiz
        std::string_view foundIn; // empty: found nowhere
    };
    const Case cases[] = {
        {"", true, ""},      // nowhere: the caller plays the default sound
        {"p", true, "p"},    // beside the program only
        {"hp", true, "h"},   // the current directory before the program's
        {"qhp", true, "q"},  // the quiz folder before both
        {"q", true, "q"},    // the quiz folder alone
        {"qhp", false, "h"}, // the program's own quiz: no quiz folder
        {"q", false, ""},    // ... which then is not looked in
    };
    for (const Case& c : cases) {
        const Places places;
        for (const auto& folder : places.folders(c.holders)) {
            std::ofstream(folder / "LASER.WAV") << "RIFF";
        }
        const InDirectory inHere(places.here);
        const CuePlaces search{c.quizFolderSet ? places.quiz : std::filesystem::path(),
                               places.program};
        const std::optional<std::filesystem::path> found = locateCue("LASER.WAV", search);
        const std::string row = std::string(c.holders) + (c.quizFolderSet ? " with" : " without");
        if (c.foundIn.empty()) {
            EXPECT_FALSE(found) << row;
            continue;
        }
        ASSERT_TRUE(found) << row;
        EXPECT_EQ(found->filename(), "LASER.WAV") << row;
        EXPECT_TRUE(
            std::filesystem::equivalent(found->parent_path(), places.folders(c.foundIn).front()))
            << row;
    }
}

TEST(LocateCue, TakesOnlyARegularFile) {
    const Places places;
    for (const auto& folder : places.folders("qhp")) {
        std::filesystem::create_directory(folder / "CHIMES.WAV");
    }
    const InDirectory inHere(places.here);
    EXPECT_FALSE(locateCue("CHIMES.WAV", {places.quiz, places.program}));
    EXPECT_FALSE(locateCue("", {places.quiz, places.program}));
}

} // namespace
