// How long CueService::playCue keeps its caller, the button handler:
// the first cue of a fresh object (which opens the sound system) and the
// cues after it. Run it with a sound server and without one.
#include "latency.h"

#include "shell/programdirectory.h"
#include "sound/cueservice.h"

#include <array>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 3> Cues = {"LASER.WAV", "DRUMROLL.WAV", "CHIMES.WAV"};

// A new object each time; only its first cue is timed, not making or
// destroying it.
void FirstCue(benchmark::State& state) {
    const std::filesystem::path directory = shell::programDirectory();
    LatencySamples samples;
    for (auto _ : state) {
        std::unique_ptr<CueService> cues = makeCueService(directory);
        const auto start = LatencySamples::Clock::now();
        cues->playCue("LASER.WAV");
        const auto end = LatencySamples::Clock::now();
        samples.add(state, start, end);
        cues.reset();
    }
    samples.report(state);
}
BENCHMARK(FirstCue)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One object whose first cue has played; the three cues in turn, each
// cutting off the one before, as quick clicks do.
void LaterCue(benchmark::State& state) {
    // The cues are copied beside this program, as beside Pellucor.
    const std::unique_ptr<CueService> cues = makeCueService(shell::programDirectory());
    cues->playCue("LASER.WAV");
    LatencySamples samples;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string_view name = Cues[next++ % Cues.size()];
        const auto start = LatencySamples::Clock::now();
        cues->playCue(name);
        const auto end = LatencySamples::Clock::now();
        samples.add(state, start, end);
    }
    samples.report(state);
}
BENCHMARK(LaterCue)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
