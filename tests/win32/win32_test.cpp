// The Windows window's own pieces, under Wine: what a screen reader is told
// after a command, and the text a several-line box is given.
#include "win32/accessibility.h"
#include "win32/widetext.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct LiveRegionEvent {
    HWND window;
    LONG object;
    LONG child;
};

// The events a screen reader would hear, recorded by a hook of the test's
// own thread.
std::vector<LiveRegionEvent>& heard() {
    static std::vector<LiveRegionEvent> events;
    return events;
}

void CALLBACK listen(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    heard().push_back({window, object, child});
}

void pumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
}

TEST(LiveRegion, AnnouncingPutsTheTextInTheRegionAndRaisesItsEvent) {
    const HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPED, 0, 0, 100, 100,
                                       nullptr, nullptr, nullptr, nullptr);
    const HWND region =
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 0, 0, owner, nullptr, nullptr, nullptr);
    ASSERT_NE(region, nullptr);
    {
        Accessibility accessibility;
        accessibility.makeLiveRegion(region);
        const HWINEVENTHOOK hook =
            SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                            listen, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(hook, nullptr);

        Accessibility::announce(region, "Question 2 of 3: Wie heißt der Fluss?");
        pumpMessages();
        UnhookWinEvent(hook);
        accessibility.forget(region);
    }
    wchar_t text[100] = {};
    GetWindowTextW(region, text, 100);
    EXPECT_EQ(std::wstring(text), L"Question 2 of 3: Wie heißt der Fluss?");
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_EQ(heard()[0].window, region);
    EXPECT_EQ(heard()[0].object, OBJID_CLIENT);
    EXPECT_EQ(heard()[0].child, CHILDID_SELF);
    DestroyWindow(owner);
}

// A several-line box breaks lines only at CR LF: every line break of an
// entry becomes one, and none is doubled.
TEST(BoxLines, EachLineBreakBecomesCarriageReturnLineFeed) {
    const struct {
        const char* utf8;
        const wchar_t* shown;
    } cases[] = {
        {"", L""},
        {"one line", L"one line"},
        {"first\nsecond", L"first\r\nsecond"},
        {"first\r\nsecond", L"first\r\nsecond"},
        {"\n\nthird\n", L"\r\n\r\nthird\r\n"},
        {"rivi\xc3\xa8re\n\xe2\x80\x94", L"rivi\u00e8re\r\n\u2014"},
    };
    for (const auto& [utf8, shown] : cases) {
        EXPECT_EQ(boxLines(utf8), shown) << utf8;
    }
}

} // namespace
