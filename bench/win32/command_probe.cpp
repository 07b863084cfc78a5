// The Windows window's commands under Wine: NEXT, ANSWER and RESET, each a
// click on its button, timed from the click to the end of the repaint it
// causes (no paint left pending). Prints one line a command, in ms, and the
// first click alone (which also loads the sound library for the first cue):
//   NEXT median p90 max
//   first ms
// Usage: win32_command_probe QUIZ_FOLDER [ROUNDS]
#include "screen/screen.h"
#include "shell/programdirectory.h"
#include "sound/cueservice.h"
#include "win32/form1.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <windows.h>

namespace {

constexpr UINT Check = WM_APP + 0x3F00;

struct Command {
    const wchar_t* caption;
    HWND button = nullptr;
    std::vector<double> milliseconds{};
};

// What the hook drives: a click, then a wait for the repaint to end, then
// the next click.
struct Driver {
    std::array<Command, 3> commands{{{L"NEXT"}, {L"ANSWER"}, {L"RESET"}}};
    double first = 0;
    int rounds = 20;
    int clicks = 0;
    bool timing = false;
    LARGE_INTEGER frequency{};
    LARGE_INTEGER start{};

    // The first click is a NEXT of its own; then NEXT, ANSWER and RESET in turn.
    Command& current() {
        return commands.at(static_cast<std::size_t>(clicks == 0 ? 0 : clicks - 1) %
                           commands.size());
    }

    void clickNext() {
        if (clicks == rounds * static_cast<int>(commands.size()) + 1) {
            PostQuitMessage(0);
            return;
        }
        QueryPerformanceCounter(&start);
        timing = true;
        PostMessageW(current().button, BM_CLICK, 0, 0);
        PostThreadMessageW(GetCurrentThreadId(), Check, 0, 0);
    }

    void painted() {
        if (timing) {
            LARGE_INTEGER end;
            QueryPerformanceCounter(&end);
            const double taken =
                double(end.QuadPart - start.QuadPart) * 1000.0 / double(frequency.QuadPart);
            if (clicks == 0) {
                first = taken; // not among the samples
            } else {
                current().milliseconds.push_back(taken);
            }
            timing = false;
            ++clicks;
        }
        clickNext();
    }
};

Driver driver;

LRESULT CALLBACK watch(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        if (message->message == WM_PAINT) {
            PostThreadMessageW(GetCurrentThreadId(), Check, 0, 0);
        } else if (message->message == Check && message->hwnd == nullptr &&
                   (HIWORD(GetQueueStatus(QS_PAINT | QS_POSTMESSAGE)) & QS_PAINT) == 0) {
            driver.painted();
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

double at(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    return samples.at(static_cast<std::size_t>(fraction * double(samples.size() - 1)));
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fputs("usage: win32_command_probe QUIZ_FOLDER [ROUNDS]\n", stderr);
        return 2;
    }
    driver.rounds = argc > 2 ? std::max(1, _wtoi(argv[2])) : driver.rounds;
    QueryPerformanceFrequency(&driver.frequency);
    const std::filesystem::path directory = shell::programDirectory();
    const std::unique_ptr<CueService> cues = makeCueService(directory);
    screen::Screen screen({directory}, *cues);
    const screen::Outcome started = screen.start(std::filesystem::path(argv[1]));
    if (started.report) {
        std::fprintf(stderr, "%s\n%s\n", started.report->heading.c_str(),
                     started.report->body.c_str());
        return 1;
    }
    const HWND form = form1::open(GetModuleHandleW(nullptr), screen, started, SW_SHOWNORMAL);
    if (form == nullptr) {
        return 1;
    }
    for (Command& command : driver.commands) {
        command.button = FindWindowExW(form, nullptr, L"Button", command.caption);
    }
    SetWindowsHookExW(WH_GETMESSAGE, watch, nullptr, GetCurrentThreadId());
    PostThreadMessageW(GetCurrentThreadId(), Check, 0, 0); // after the first frame
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    for (const Command& command : driver.commands) {
        std::wprintf(L"%ls", command.caption);
        std::printf(" %.2f %.2f %.2f\n", at(command.milliseconds, 0.5),
                    at(command.milliseconds, 0.9), at(command.milliseconds, 1.0));
    }
    std::printf("first %.2f\n", driver.first);
    DestroyWindow(form);
    return 0;
}
