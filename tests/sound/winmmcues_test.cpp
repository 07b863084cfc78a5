#include "cueservice.h"
#include "programdirectory.h"
#include "quizfiles.h"

#include <gtest/gtest.h>

// The multimedia call plays in the background and reports nothing the
// program uses: a cue just returns, whether it is found beside the program,
// in a quiz folder with a name that is not ASCII, or nowhere.
TEST(WinmmCues, ReturnForAPresentAMissingAndAnEmptyName) {
    const std::unique_ptr<CueService> cues = makeCueService(programDirectory());
    for (const char* name : {"LASER.WAV", "NO-SUCH-CUE.WAV", ""}) {
        EXPECT_NO_THROW(cues->playCue(name)) << name;
    }

    const QuizDirectory root;
    const std::filesystem::path quizFolder = root.path() / u8"Été";
    std::filesystem::create_directory(quizFolder);
    std::filesystem::copy_file(programDirectory() / "CHIMES.WAV", quizFolder / "CHIMES.WAV");
    cues->setQuizFolder(quizFolder);
    EXPECT_NO_THROW(cues->playCue("CHIMES.WAV"));
}
