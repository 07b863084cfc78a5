// The Windows window's own pieces, under Wine: what a screen reader is told
// after a command, the text a several-line box is given, shows and copies,
// and the Check Quiz dialog's lists.
#include "quizfiles.h"
#include "recordingcues.h"

#include "screen/screen.h"
#include "win32/accessibility.h"
#include "win32/cellpaint.h"
#include "win32/checkdialog.h"
#include "win32/form.h"
#include "win32/form1.h"
#include "win32/textbox.h"
#include "win32/widetext.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <windowsx.h>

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
        {"first\rsecond\r\r\nthird", L"first\r\nsecond\r\n\r\nthird"},
        {"\n\nthird\n", L"\r\n\r\nthird\r\n"},
        {"rivi\xc3\xa8re\n\xe2\x80\x94", L"rivi\u00e8re\r\n\u2014"},
    };
    for (const auto& [utf8, shown] : cases) {
        EXPECT_EQ(boxLines(utf8), shown) << utf8;
    }
}

std::wstring words(std::size_t length) {
    std::wstring text;
    while (text.size() < length) {
        text += L"lorem ipsum dolor sit amet ";
    }
    text.resize(length);
    return text;
}

struct Line {
    std::wstring text;
    bool wrapped; // ends in a soft break
};

std::vector<Line> linesOf(const std::wstring& wrapped) {
    std::vector<Line> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = wrapped.find(L"\r\n", start)) != std::wstring::npos;) {
        const bool soft = end > start && wrapped[end - 1] == L'\r';
        lines.push_back({wrapped.substr(start, end - start - (soft ? 1 : 0)), soft});
        start = end + 2;
    }
    lines.push_back({wrapped.substr(start), false});
    return lines;
}

std::wstring clipboardText() {
    std::wstring text;
    if (OpenClipboard(nullptr)) {
        if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            text = static_cast<const wchar_t*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
    }
    return text;
}

// A several-line box is given its text in lines that fit it, each ending in
// a soft break (CR CR LF): at a blank where there is one, else where a word
// too long for a line must break. It shows the text from its start, wraps it
// no further, and gives and copies exactly the text, without the breaks.
TEST(TextBox, ShowsLongTextInLinesThatFitAndCopiesItExactly) {
    const HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPED, 0, 0, 420, 200,
                                       nullptr, nullptr, nullptr, nullptr);
    const HWND box =
        CreateWindowExW(0, WC_EDITW, L"",
                        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY,
                        8, 8, 377, 129, owner, nullptr, nullptr, nullptr);
    ASSERT_NE(box, nullptr);
    const HFONT font = CreateFontW(-18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                                   DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
    SetWindowFont(box, font, FALSE);
    textbox::keepSoftBreaks(box);
    const struct {
        const char* name;
        std::wstring text;
        bool scrolls;
        bool fromRight = false;
    } cases[] = {
        {"short", L"Which planet is the largest?", false},
        {"two lines", L"First line\r\n\r\nthird line", false},
        {"words", words(8192), true},
        {"one word", std::wstring(8192, L'x') + L"\u2026", true},
        {"words after a word", std::wstring(300, L'y') + L" " + words(300), true},
        {"from the right", L"\u05DE\u05D4?\r\n\r\n" + words(300), true, true},
    };
    const HDC dc = GetDC(box);
    const HGDIOBJ previous = SelectObject(dc, font);
    RECT area{};
    for (const auto& [name, text, scrolls, fromRight] : cases) {
        SCOPED_TRACE(name);
        textbox::showLines(box, text, fromRight);
        Edit_GetRect(box, &area);
        const std::wstring wrapped = textbox::softWrapped(dc, text, area.right - area.left);
        EXPECT_EQ(textbox::withoutSoftBreaks(wrapped), text);
        const std::vector<Line> lines = linesOf(wrapped);
        for (const auto& [line, soft] : lines) {
            SIZE size{};
            GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
            EXPECT_LE(size.cx, area.right - area.left);
            // a word breaks only when it must
            EXPECT_TRUE(!soft || line.back() == L' ' || line.find(L' ') == std::wstring::npos);
        }
        EXPECT_EQ(Edit_GetLineCount(box), static_cast<int>(lines.size()));
        EXPECT_EQ(Edit_GetFirstVisibleLine(box), 0);
        EXPECT_EQ((GetWindowStyle(box) & WS_VSCROLL) != 0, scrolls);

        std::wstring given(static_cast<std::size_t>(GetWindowTextLengthW(box)), L'\0');
        given.resize(static_cast<std::size_t>(
            GetWindowTextW(box, given.data(), static_cast<int>(given.size() + 1))));
        EXPECT_EQ(given, text);
        Edit_SetSel(box, 0, -1);
        SendMessageW(box, WM_COPY, 0, 0);
        EXPECT_EQ(clipboardText(), text);
    }
    SelectObject(dc, previous);
    ReleaseDC(box, dc);
    DestroyWindow(owner);
    DeleteObject(font);
}

HWND tipsOf(HWND owner) {
    struct Search {
        HWND owner;
        HWND found;
    } search{owner, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lParam) -> BOOL {
            auto* search = reinterpret_cast<Search*>(lParam);
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (GetWindow(window, GW_OWNER) == search->owner &&
                std::wstring(name) == TOOLTIPS_CLASSW) {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void pumpUntilIdle() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
}

// The controls' names and descriptions, the tips and the boxes' own copying
// follow the first frame, before any input; with a screen reader running
// they come before the window shows, so that it finds every name when it
// first asks. (Wine keeps no names given through the accessibility service,
// so the names themselves cannot be read back here; the tips and the box are
// made in the same step.)
TEST(Form1, StartUpFinishesAfterTheFirstFrameOrAtOnceForAScreenReader) {
    const QuizDirectory quiz;
    quiz.write("questions.txt", std::string(2000, 'x') + "\n");
    quiz.write("answers.txt", "One (Ref 1)\n");
    for (const BOOL screenReader : {FALSE, TRUE}) {
        SCOPED_TRACE(screenReader ? "screen reader" : "none");
        SystemParametersInfoW(SPI_SETSCREENREADER, screenReader, nullptr, 0);
        RecordingCues cues;
        screen::Screen screen({quiz.path()}, cues);
        const screen::Outcome started = screen.start(std::nullopt);
        ASSERT_EQ(screen.perform(screen::Action::Next).report, std::nullopt);
        const HWND form = form1::open(GetModuleHandleW(nullptr), screen, started, SW_SHOWNORMAL);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(tipsOf(form) != nullptr, screenReader == TRUE);
        pumpUntilIdle(); // the first frame is on show
        const HWND tips = tipsOf(form);
        ASSERT_NE(tips, nullptr);
        EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 3);
        const HWND question = FindWindowExW(form, nullptr, L"Edit", nullptr);
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(question)), L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(question, text.data(), static_cast<int>(text.size() + 1))));
        EXPECT_EQ(text, std::wstring(2000, L'x')); // without its soft breaks
        DestroyWindow(form);
        pumpUntilIdle();
    }
    SystemParametersInfoW(SPI_SETSCREENREADER, FALSE, nullptr, 0);
}

constexpr LPARAM scanCode(unsigned code) {
    return static_cast<LPARAM>(code) << 16;
}

struct KeyCase {
    const char* name;
    WPARAM key;
    screen::Control focused; // before the key
    bool taken;              // the window's, not the focused control's
    std::vector<std::string> cues{};
    std::optional<screen::Control> pressed{}; // looks pressed after
    std::optional<screen::Control> focusAfter{};
    bool shift = false; // held with the key
    UINT message = WM_KEYDOWN;
    bool opensMenu = false;
    LPARAM keyData = 0; // the scan code, for WM_CHAR
};

// What the test saw of the window's context menu while it was open.
struct MenuSeen {
    bool open = false;
    bool firstSelected = false;
    RECT place{};
};

MenuSeen& menuSeen() {
    static MenuSeen seen;
    return seen;
}

// Run by a timer inside the menu's own loop, once the menu has read what
// came before: looks at the menu, then presses Down, Down and Enter in it,
// which choose Shuffle when the menu opened on its first entry.
void CALLBACK lookAtMenu(HWND form, UINT, UINT_PTR timer, DWORD) {
    KillTimer(form, timer);
    const HWND popup = FindWindowW(L"#32768", nullptr);
    if (popup == nullptr || !IsWindowVisible(popup)) {
        return;
    }
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
    MenuSeen& seen = menuSeen();
    seen.open = true;
    seen.firstSelected = (GetMenuState(menu, 0, MF_BYPOSITION) & MF_HILITE) != 0;
    GetWindowRect(popup, &seen.place);
    for (const WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
        PostMessageW(form, WM_KEYDOWN, key, 0);
    }
}

void holdShift(bool down) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

// The window's keys, seen in the message loop before any control: a
// command's key runs it through the screen (nothing while its button is
// disabled), a letter as the character typed with its key's place (the
// screen's key tests hold every layout), Tab moves the focus past a
// disabled button, Enter presses the focused button, and a box keeps its
// caret keys. Shift+F10 and the Menu key
// open the window's menu under the focused control, a box's too, on its first
// entry.
TEST(Form1, TakesTheKeysOfItsCommands) {
    using screen::Control;
    const std::string laser = "LASER.WAV";
    const KeyCase cases[] = {
        {.name = "N",
         .key = 'n',
         .focused = Control::Command1,
         .taken = true,
         .cues = {laser},
         .pressed = Control::Command1,
         .message = WM_CHAR,
         .keyData = scanCode(0x31)},
        {.name = "N in a box",
         .key = 'n',
         .focused = Control::Text1,
         .taken = true,
         .cues = {laser},
         .pressed = Control::Command1,
         .message = WM_CHAR,
         .keyData = scanCode(0x31)},
        {.name = "Hebrew mem in N's place",
         .key = L'\u05DE',
         .focused = Control::Command1,
         .taken = true,
         .cues = {laser},
         .pressed = Control::Command1,
         .message = WM_CHAR,
         .keyData = scanCode(0x31)},
        {.name = "BEPO apostrophe in N's place",
         .key = '\'',
         .focused = Control::Command1,
         .taken = false,
         .message = WM_CHAR,
         .keyData = scanCode(0x31)},
        {.name = "Turkish-F dotless i in R's place, RESET disabled",
         .key = L'\u0131',
         .focused = Control::Command1,
         .taken = false,
         .message = WM_CHAR,
         .keyData = scanCode(0x13)},
        {"N's key down, left to be translated", 'N', Control::Command1, false, {}},
        {"Right arrow on a button", VK_RIGHT, Control::Command1, true, {laser}, Control::Command1},
        {"Right arrow in a box", VK_RIGHT, Control::Text1, false, {}},
        {.name = "R, RESET disabled",
         .key = 'r',
         .focused = Control::Command1,
         .taken = true,
         .message = WM_CHAR,
         .keyData = scanCode(0x13)},
        {.name = "A, ANSWER disabled",
         .key = 'a',
         .focused = Control::Text2,
         .taken = true,
         .message = WM_CHAR,
         .keyData = scanCode(0x1E)},
        {"Enter on NEXT", VK_RETURN, Control::Command1, true, {laser}},
        {"Enter in a box", VK_RETURN, Control::Text1, false, {}},
        {"Tab past disabled RESET", VK_TAB, Control::Command1, true, {}, {}, Control::Text4},
        {"a key of no command", 'X', Control::Command1, false, {}},
        {.name = "Shift+F10 on NEXT",
         .key = VK_F10,
         .focused = Control::Command1,
         .taken = true,
         .shift = true,
         .message = WM_SYSKEYDOWN,
         .opensMenu = true},
        {.name = "Shift+F10 in a box",
         .key = VK_F10,
         .focused = Control::Text2,
         .taken = true,
         .focusAfter = Control::Command1,
         .shift = true,
         .message = WM_SYSKEYDOWN,
         .opensMenu = true},
        {.name = "Menu key in a box",
         .key = VK_APPS,
         .focused = Control::Text1,
         .taken = true,
         .focusAfter = Control::Command1,
         .opensMenu = true},
        {.name = "F10 alone",
         .key = VK_F10,
         .focused = Control::Command1,
         .taken = false,
         .message = WM_SYSKEYDOWN},
    };
    const QuizDirectory quiz;
    quiz.write("questions.txt", "First?\n");
    quiz.write("answers.txt", "One (Ref 1)\n");
    for (const KeyCase& row : cases) {
        SCOPED_TRACE(row.name);
        RecordingCues cues;
        screen::Screen screen({quiz.path()}, cues);
        const HWND form = form1::open(GetModuleHandleW(nullptr), screen, screen.start(std::nullopt),
                                      SW_SHOWNORMAL);
        ASSERT_NE(form, nullptr);
        pumpUntilIdle();
        const auto control = [form](Control which) {
            return GetDlgItem(form, form1::FirstControlId + static_cast<int>(which));
        };
        SetFocus(control(row.focused));
        menuSeen() = {};
        SetTimer(form, 1000, 10, lookAtMenu);
        holdShift(row.shift);
        const MSG key{GetFocus(), row.message, row.key, row.keyData, 0, {}};
        EXPECT_EQ(form1::takeKey(form, key), row.taken);
        holdShift(false);
        KillTimer(form, 1000);
        EXPECT_EQ(menuSeen().open, row.opensMenu);
        EXPECT_EQ(menuSeen().firstSelected, row.opensMenu);
        EXPECT_EQ(screen.shuffle(), row.opensMenu);
        if (row.opensMenu) {
            RECT under{};
            GetWindowRect(control(row.focused), &under);
            EXPECT_EQ(menuSeen().place.left, under.left);
            // Below the control, or above its bottom where the screen ends.
            EXPECT_TRUE(menuSeen().place.top == under.bottom ||
                        menuSeen().place.bottom == under.bottom);
        }
        EXPECT_EQ(cues.names, row.cues);
        for (const screen::ButtonControl& button : screen::Buttons) {
            EXPECT_EQ((Button_GetState(control(button.control)) & BST_PUSHED) != 0,
                      row.pressed == button.control)
                << screen::controlName(button.control);
        }
        EXPECT_EQ(GetFocus(), control(row.focusAfter.value_or(row.focused)));
        DestroyWindow(form);
        pumpUntilIdle();
    }
}

std::wstring itemText(HWND list, int row, int column) {
    wchar_t text[256] = {};
    ListView_GetItemText(list, row, column, text, 256);
    return text;
}

// The dialog lists the findings, each severity in words, and the pairs, the
// one out of step and the one never shown marked in words; the first finding
// is chosen at the start, and shown in full under the list; choosing another
// shows it and chooses its pair, and Copy fix, Ctrl+C in a list and Copy all
// copy what each says, Ctrl+A in the details selects them all. Every cell is
// painted once: a Hebrew one, a name, a line break.
TEST(CheckDialog, ListsTheSheetAndCopiesWhatIsChosen) {
    using check::TextRun;
    const check::SheetCell hebrew{{{"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", false},
                                   {"no-break space U+00A0", true},
                                   {"?", false}},
                                  quiz::Direction::RightToLeft};
    check::CheckSheet sheet;
    sheet.summary = "2 questions, 3 answers; 1 error found.";
    sheet.findings = {
        {check::Severity::Warning,
         "Warning",
         "questions.txt",
         {{{"Blank after \"\xD7\xA9\xD7\x9C, \xD7\x95\xD7\x9D\" here", false}}},
         {},
         "",
         0},
        {check::Severity::Error,
         "Error",
         "answers.txt, line 2, column 3",
         {{{"A comma in the answer, where a list of pairs would cut it in two, before ", false},
           {"no-break space U+00A0", true}}},
         {{{"Write:", false}, {"\n", false}, {"\"Paris, France\"", false}}},
         "\"Paris, France\"",
         2},
    };
    sheet.pairs = {
        {1, hebrew, hebrew, {}, false, false},
        {2, {{{"Capital?", false}}}, {{{"Paris", false}}}, {{{"(Ref)", false}}}, true, false},
        {3, {}, {{{"Lyon", false}}}, {}, false, true},
    };
    sheet.text = "The whole\nsheet";
    const HWND dialog = checkdialog::open(GetModuleHandleW(nullptr), nullptr, sheet);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOWNORMAL);
    UpdateWindow(dialog);
    pumpUntilIdle();
    const HWND findings = GetDlgItem(dialog, checkdialog::Findings);
    const HWND pairs = GetDlgItem(dialog, checkdialog::Pairs);
    const HWND copyFix = GetDlgItem(dialog, checkdialog::CopyFix);
    const HWND details = GetDlgItem(dialog, checkdialog::Details);
    const auto boxText = [](HWND box) {
        wchar_t text[512] = {};
        GetWindowTextW(box, text, 512);
        return std::wstring(text);
    };
    EXPECT_EQ(ListView_GetItemCount(findings), 2);
    EXPECT_EQ(ListView_GetItemCount(pairs), 3);
    EXPECT_EQ(itemText(findings, 1, 0), L"Error");
    EXPECT_EQ(itemText(pairs, 1, 0), L"2 \u2014 out of step from here");
    EXPECT_EQ(itemText(pairs, 2, 0), L"3 \u2014 never shown");
    EXPECT_EQ(ListView_GetNextItem(findings, -1, LVNI_SELECTED), 0);
    EXPECT_TRUE(IsWindowEnabled(copyFix));
    // The quoted Hebrew isolated, so that the sentence keeps its order.
    EXPECT_EQ(boxText(details), L"Warning \u2014 questions.txt\r\nWhat is wrong: Blank after "
                                L"\"\u2068\u05E9\u05DC, \u05D5\u05DD\u2069\" here");

    ListView_SetItemState(findings, 1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(ListView_GetNextItem(pairs, -1, LVNI_SELECTED), 1);
    EXPECT_EQ(boxText(details), L"Error \u2014 answers.txt, line 2, column 3\r\n"
                                L"What is wrong: A comma in the answer, where a list of pairs "
                                L"would cut it in two, before \u00ABno-break space U+00A0\u00BB\r\n"
                                L"Fix: Write:\r\n\"Paris, France\"");
    const auto click = [dialog](int id) {
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    };
    click(checkdialog::CopyFix);
    EXPECT_EQ(clipboardText(), L"\"Paris, France\"");
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(pairs, WM_KEYDOWN, 'C', 0);
    SendMessageW(details, WM_KEYDOWN, 'A', 0);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(clipboardText(), L"2 \u2014 out of step from here\tCapital?\tParis\t(Ref)");
    DWORD start = 1;
    DWORD end = 0;
    SendMessageW(details, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLengthW(details)));
    click(checkdialog::CopyAll);
    EXPECT_EQ(clipboardText(), L"The whole\r\nsheet");
    DestroyWindow(dialog);
}

// The columns a painted cell has ink in, left to right: the first and the
// last that differ from its background.
std::pair<int, int> inkOf(const check::SheetCell& cell, int width) {
    const HDC screenDc = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screenDc);
    const HBITMAP bitmap = CreateCompatibleBitmap(screenDc, width, 20);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    const auto font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const COLORREF white = RGB(255, 255, 255);
    paintCell(dc, {0, 0, width, 20}, cell, {font, font, RGB(0, 0, 0), RGB(0, 0, 0), white, 4});
    std::pair<int, int> ink{width, -1};
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < 20; ++y) {
            if (GetPixel(dc, x, y) != white) {
                ink = {std::min(ink.first, x), std::max(ink.second, x)};
            }
        }
    }
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screenDc);
    return ink;
}

// A cell starts at the side it reads from; a name is framed, as wide as the
// cell lets it be; a cell too long for its width stays within it.
TEST(CellPaint, StartsEachCellAtTheSideItReadsFrom) {
    const int width = 400;
    const struct {
        const char* name;
        check::SheetCell cell;
        bool fromTheRight;
    } cases[] = {
        {"left to right", {{{"Paris", false}}, quiz::Direction::LeftToRight}, false},
        {"right to left",
         {{{"\xD7\xA4\xD7\xA8\xD7\x99\xD7\x96", false}}, quiz::Direction::RightToLeft},
         true},
        {"a name", {{{"no-break space U+00A0", true}}, quiz::Direction::LeftToRight}, false},
        {"a name, right to left",
         {{{"\xD7\xA9", false}, {"no-break space U+00A0", true}}, quiz::Direction::RightToLeft},
         true},
        {"a long line", {{{std::string(200, 'x'), false}}, quiz::Direction::LeftToRight}, false},
    };
    for (const auto& [name, cell, fromTheRight] : cases) {
        SCOPED_TRACE(name);
        const auto [first, last] = inkOf(cell, width);
        ASSERT_LE(first, last);
        if (fromTheRight) {
            EXPECT_GT(last, width * 3 / 4);
            EXPECT_GT(first, width / 4);
        } else {
            EXPECT_LT(first, width / 4);
        }
        EXPECT_LT(last, width - 2); // within the cell's margin
    }
}

// A box whose text reads from the right has its text at the right, and
// reads from the right, until a text that reads from the left; it gives its
// text as it is, and keeps the focus it had.
TEST(Form1, BoxesReadTheWayTheirTextDoes) {
    const QuizDirectory quiz;
    quiz.write("questions.txt", "\u05DE\u05D4 \u05E9\u05DC\u05D5\u05DE\u05DA?\nHow are you?\n");
    quiz.write("answers.txt", "Fine (\u05E1\u05E4\u05E8 1)\nWell\n");
    RecordingCues cues;
    screen::Screen screen({quiz.path()}, cues);
    const HWND form =
        form1::open(GetModuleHandleW(nullptr), screen, screen.start(std::nullopt), SW_SHOWNORMAL);
    ASSERT_NE(form, nullptr);
    pumpUntilIdle();
    const auto box = [form](screen::Control which) {
        return GetDlgItem(form, form1::FirstControlId + static_cast<int>(which));
    };
    const auto fromRight = [&](screen::Control which) {
        const HWND shown = box(which);
        const bool right = (GetWindowStyle(shown) & ES_RIGHT) != 0;
        EXPECT_EQ((GetWindowExStyle(shown) & WS_EX_RTLREADING) != 0, right);
        return right;
    };
    const auto textOf = [&](screen::Control which) {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box(which))), L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(box(which), text.data(), static_cast<int>(text.size() + 1))));
        return text;
    };
    using screen::Control;
    SetFocus(box(Control::Text1));
    form1::Form& shown = form1::formOf(form);
    screen.press(screen::Action::Next, shown);
    EXPECT_TRUE(fromRight(Control::Text1));
    EXPECT_EQ(GetFocus(), box(Control::Text1));
    EXPECT_EQ(textOf(Control::Text1), L"\u05DE\u05D4 \u05E9\u05DC\u05D5\u05DE\u05DA?");
    screen.press(screen::Action::Answer, shown);
    EXPECT_FALSE(fromRight(Control::Text2));
    EXPECT_TRUE(fromRight(Control::Text3));
    EXPECT_EQ(textOf(Control::Text3), L"(\u05E1\u05E4\u05E8 1)");
    screen.press(screen::Action::Next, shown);
    EXPECT_FALSE(fromRight(Control::Text1));
    EXPECT_FALSE(fromRight(Control::Text3));
    EXPECT_FALSE(fromRight(Control::Text4));
    DestroyWindow(form);
    pumpUntilIdle();
}

// The control with the focus has a ring just outside it, on the window's
// background: a halo, then a border around that. It follows the focus.
TEST(Form1, RingsTheControlWithTheFocus) {
    namespace look = screen::look;
    using screen::Control;
    const QuizDirectory quiz;
    quiz.write("questions.txt", "First?\n");
    quiz.write("answers.txt", "One (Ref 1)\n");
    RecordingCues cues;
    screen::Screen screen({quiz.path()}, cues);
    const HWND form =
        form1::open(GetModuleHandleW(nullptr), screen, screen.start(std::nullopt), SW_SHOWNORMAL);
    ASSERT_NE(form, nullptr);
    const auto control = [form](Control which) {
        return GetDlgItem(form, form1::FirstControlId + static_cast<int>(which));
    };
    const int width = look::pixels(look::FocusRingWidth * look::TwipsPerPixel,
                                   static_cast<int>(GetDpiForWindow(form)));
    // Left of the middle of the control's left side: the halo, the border.
    const auto outside = [&](Control which) {
        RECT place;
        GetWindowRect(control(which), &place);
        MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&place), 2);
        const int middle = (place.top + place.bottom) / 2;
        const HDC dc = GetDC(form);
        const std::pair seen{GetPixel(dc, place.left - 1, middle),
                             GetPixel(dc, place.left - width - 1, middle)};
        ReleaseDC(form, dc);
        return seen;
    };
    const std::pair ring{colourRef(look::FocusHalo), colourRef(look::FocusBorder)};
    const std::pair none{colourRef(look::Background), colourRef(look::Background)};
    for (const Control focused : {Control::Text1, Control::Command1}) {
        SCOPED_TRACE(screen::controlName(focused));
        SetFocus(control(focused));
        pumpUntilIdle();
        UpdateWindow(form);
        for (const Control ringed : {Control::Text1, Control::Command1}) {
            SCOPED_TRACE(screen::controlName(ringed));
            EXPECT_EQ(outside(ringed), ringed == focused ? ring : none);
        }
    }
    DestroyWindow(form);
    pumpUntilIdle();
}

} // namespace
