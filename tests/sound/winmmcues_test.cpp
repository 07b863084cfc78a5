#include "shell/programdirectory.h"
#include "sound/cueservice.h"

#include <gtest/gtest.h>

// The multimedia call plays in the background and reports nothing the
// program uses: a cue just returns, whether it is found beside the program,
// in a quiz folder with a name that is not ASCII, or nowhere.
TEST(WinmmCues, ReturnForAPresentAMissingAndAnEmptyName) {
    const std::filesystem::path beside = shell::programDirectory();
    const std::unique_ptr<CueService> cues = makeCueService(beside);
    for (const char* name : {"LASER.WAV", "NO-SUCH-CUE.WAV", ""}) {
        EXPECT_NO_THROW(cues->playCue(name)) << name;
    }

    // Kept beside the test: the system may hold a cue open while it plays.
    const std::filesystem::path quizFolder = beside / u8"Été";
    std::filesystem::create_directories(quizFolder);
    if (!std::filesystem::exists(quizFolder / "CHIMES.WAV")) {
        std::filesystem::copy_file(beside / "CHIMES.WAV", quizFolder / "CHIMES.WAV");
    }
    cues->setQuizFolder(quizFolder);
    EXPECT_NO_THROW(cues->playCue("CHIMES.WAV"));
}
