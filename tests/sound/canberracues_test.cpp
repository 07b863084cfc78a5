/*
 * Tests the cue service by recording what the test sound server actually plays. A Recording spawns
 * parec on the server's monitor source, which writes raw 16-bit mono 44.1 kHz audio into a
 * temporary file. It waits until bytes appear, and on stop it ends the process and turns the file
 * into 10 ms loudness levels. soundingSeconds and loudest reduce those levels to the numbers each
 * test checks. Each test builds its Recording before playing a cue, so the cue falls inside the
 * capture.
 */
#include "quizfiles.h"

#include "sound/cueservice.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

const std::filesystem::path Sounds = PELLUCOR_SOUNDS_DIR;

// Records what reaches the test server's null sink, from the moment the
// recording is known to flow.
class Recording {
public:
    Recording() {
        posix_spawn_file_actions_t output{};
        posix_spawn_file_actions_init(&output);
        // The child's standard output goes straight into the recording file, created fresh and
        // readable only by this user.
        posix_spawn_file_actions_addopen(&output, STDOUT_FILENO, file_.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::array<const char*, 9> arguments = {
            "parec",        "-d",           "test.monitor",      "--raw", "--format=s16le",
            "--rate=44100", "--channels=1", "--latency-msec=20", nullptr};
        const int failed = posix_spawnp(&recorder_, "parec", &output, nullptr,
                                        const_cast<char* const*>(arguments.data()), environ);
        posix_spawn_file_actions_destroy(&output);
        if (failed != 0) {
            throw std::runtime_error("parec could not be started");
        }
        // Polls up to 500 times at 10 ms, about 5 s; a non-empty file shows audio is flowing, so a
        // cue played next is not lost to recorder start-up.
        for (int wait = 0; wait < 500 && size() == 0; ++wait) {
            std::this_thread::sleep_for(10ms);
        }
        if (size() == 0) {
            // The destructor does not run when a constructor throws, so the recorder is ended here
            // by hand.
            end();
            throw std::runtime_error("parec recorded nothing within 5 s");
        }
    }
    ~Recording() { end(); }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // Loudness of each 10 ms of the recording, 0 to 1.
    std::vector<double> stop() {
        // Ending the recorder first means no bytes are still being written while the file is read.
        end();
        std::ifstream file(file_, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
        // Integer division drops an odd trailing byte.
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
        std::vector<double> levels;
        // 441 samples at 44100 Hz is 10 ms; a trailing partial window is dropped.
        constexpr std::size_t Window = 441;
        for (std::size_t start = 0; start + Window <= samples.size(); start += Window) {
            double sum = 0;
            for (std::size_t i = start; i < start + Window; ++i) {
                sum += double(samples[i]) * samples[i];
            }
            // Root mean square scaled by 32768, so a full-scale square wave of ±32767 gives nearly
            // 1 and silence gives 0.
            levels.push_back(std::sqrt(sum / Window) / 32768.0);
        }
        return levels;
    }

private:
    std::uintmax_t size() const {
        std::error_code error;
        const std::uintmax_t bytes = std::filesystem::file_size(file_, error);
        return error ? 0 : bytes;
    }

    void end() {
        // A zero recorder_ means nothing is running, so calling stop and then the destructor ends
        // the process only once.
        if (recorder_ > 0) {
            kill(recorder_, SIGTERM);
            waitpid(recorder_, nullptr, 0);
            recorder_ = 0;
        }
    }

    // Declared before file_ so it is built first, because file_'s initializer uses its path.
    QuizDirectory directory_; // removed with the recording
    std::filesystem::path file_ = directory_.path() / "recording.raw";
    pid_t recorder_ = 0;
};

// How many seconds of the recording carry sound.
double soundingSeconds(const std::vector<double>& levels) {
    // Each level above 0.002 counts as 10 ms; for example, 150 such windows give 1.5 s.
    return 0.01 * double(std::count_if(levels.begin(), levels.end(),
                                       [](double level) { return level > 0.002; }));
}

double loudest(const std::vector<double>& levels) {
    return levels.empty() ? 0.0 : *std::max_element(levels.begin(), levels.end());
}

void waitSeconds(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Each cue from the quiz folder, with nothing beside the program: the whole
// cue is heard, not the short default sound.
TEST(CanberraCues, EachShippedCueIsHeard) {
    struct Case {
        const char* name;
        double seconds;
    };
    for (const Case& cue :
         {Case{"LASER.WAV", 0.45}, Case{"DRUMROLL.WAV", 1.9}, Case{"CHIMES.WAV", 1.4}}) {
        // The argument points nowhere, so the quiz folder set next is the only place that holds
        // the cue.
        const std::unique_ptr<CueService> cues = makeCueService("/nonexistent");
        cues->setQuizFolder(Sounds);
        Recording recording;
        cues->playCue(cue.name);
        // Half a second of margin past the cue's length.
        waitSeconds(cue.seconds + 0.5);
        const std::vector<double> levels = recording.stop();
        EXPECT_GT(loudest(levels), 0.05) << cue.name;
        // Only half the cue's length must be heard, which allows for quiet stretches and latency.
        EXPECT_GT(soundingSeconds(levels), cue.seconds / 2) << cue.name;
    }
}

TEST(CanberraCues, ANewCueCutsOffTheOneBefore) {
    const std::unique_ptr<CueService> cues = makeCueService(Sounds);
    Recording alone;
    cues->playCue("DRUMROLL.WAV");
    // Measures an uncut roll as the baseline for the cut case.
    waitSeconds(2.5);
    const double rollSeconds = soundingSeconds(alone.stop());

    Recording cut;
    cues->playCue("DRUMROLL.WAV");
    // After 0.2 s of roll, the laser should replace it, so the recording holds far less than a
    // full roll.
    waitSeconds(0.2);
    cues->playCue("LASER.WAV");
    waitSeconds(2.3);
    const double cutSeconds = soundingSeconds(cut.stop());

    EXPECT_GT(rollSeconds, 1.5) << "roll alone";
    EXPECT_LT(cutSeconds, 1.0) << "roll cut off";
}

TEST(CanberraCues, AMissingCuePlaysTheDefaultSound) {
    const std::unique_ptr<CueService> cues = makeCueService("/nonexistent");
    Recording recording;
    cues->playCue("NO-SUCH-CUE.WAV");
    waitSeconds(1.0);
    EXPECT_GT(loudest(recording.stop()), 0.01);
}

// Run on its own, with no server: the program writes nothing to its
// terminal about the cues it cannot play, not even once its player is done.
TEST(CanberraCues, WithoutASoundServerCuesReturnQuietly) {
    // Skipped unless the environment variable marks a run with no sound server.
    if (std::getenv("PELLUCOR_NO_SOUND_SERVER") == nullptr) {
        GTEST_SKIP() << "runs only where no sound server is reachable";
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::unique_ptr<CueService> cues = makeCueService(Sounds);
    for (const char* name : {"LASER.WAV", "NO-SUCH-CUE.WAV", "CHIMES.WAV"}) {
        cues->playCue(name);
    }
    waitSeconds(0.5);
    // Destroying the service before reading the captures lets anything its player prints while
    // shutting down be caught.
    cues.reset(); // the player has tried them all
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

} // namespace
