#include "checkdialog.h"

#include "cellpaint.h"
#include "clipboard.h"
#include "gdiobject.h"
#include "selectedobject.h"
#include "textbox.h"
#include "widetext.h"

#include "quiz/direction.h"
#include "screen/look.h"

#include <algorithm>
#include <array>
#include <commctrl.h>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <windowsx.h>

namespace checkdialog {

namespace {

namespace look = screen::look;

// Sizes in pixels at 96 dpi, scaled to the dialog's.
constexpr SIZE StartSize{900, 560};
constexpr SIZE SmallestSize{480, 360};
constexpr int Margin = 11;
constexpr int Gap = 7;
constexpr int TitleGap = 3;
constexpr int ButtonHeight = 25;
constexpr int ButtonWidth = 88;
constexpr int ButtonPadding = 24;
constexpr int CellMargin = 6;

// Every control, in tab order.
constexpr std::array<int, 9> ControlIds{Summary,    FindingsTitle, Findings, Details, CopyFix,
                                        PairsTitle, Pairs,         CopyAll,  IDCANCEL};
// The findings' columns that fit their text; the share of the width left
// that each other column but the last takes, in percent.
constexpr int FindingsFitted = 2;
constexpr std::array<int, 1> FindingsShares{45};
constexpr int PairsFitted = 1;
constexpr std::array<int, 2> PairsShares{40, 35};

// The severities' icons, in the image list's order.
enum Icon : int { ErrorIcon, WarningIcon, NoteIcon };

struct Start {
    const check::CheckSheet* sheet;
    bool modal;
};

struct State {
    check::CheckSheet sheet;
    bool modal = false;
    UINT dpi = USER_DEFAULT_SCREEN_DPI;
    GdiObject<HFONT> font;     // the system's message font
    GdiObject<HFONT> nameFont; // the same in italic, for the names of unseen characters
};

State* stateOf(HWND dialog) {
    return reinterpret_cast<State*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

int scaled(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

HWND item(HWND dialog, int id) {
    return GetDlgItem(dialog, id);
}

// A cell's text on one line, as a list shows an item's text and as a row is
// copied.
std::wstring oneLine(std::string_view utf8) {
    std::wstring text = wideText(utf8);
    std::ranges::replace_if(
        text, [](wchar_t c) { return c == L'\n' || c == L'\r'; }, L' ');
    return text;
}

std::string numberText(const check::PairRow& row) {
    std::string text = std::to_string(row.number);
    for (const auto& [marked, mark] : {std::pair{row.outOfStep, check::OutOfStepMark},
                                       std::pair{row.neverShown, check::NeverShownMark}}) {
        if (marked) {
            text += " \xE2\x80\x94 "; // an em dash
            text += mark;
        }
    }
    return text;
}

std::array<std::string, 4> cellsOf(const check::FindingRow& row) {
    return {row.severityWord, row.place, row.problem.text(), row.fix.text()};
}

std::array<std::string, 4> cellsOf(const check::PairRow& row) {
    return {numberText(row), row.question.text(), row.answer.text(), row.reference.text()};
}

// The details pane is a plain read-only box, not painted as the cells are:
// so it wraps, selects, copies and reads to a screen reader as any box does.
// Its one font cannot set a name apart, so each name of an unseen character
// stands between guillemets, which every Windows font has (Wine's fonts lack
// the cells' angle brackets); square brackets or quotes would read as the
// quiz's own text more often than these.
constexpr std::wstring_view OpenName = L"\u00AB";  // «
constexpr std::wstring_view CloseName = L"\u00BB"; // »
// A quoted text that reads from the right is isolated in its own direction
// (first strong isolate ... pop directional isolate), so that the sentence
// around it keeps its order; Wine's box honours them and draws them as
// nothing. They go inside the quote marks, and around a whole line to write,
// never beside a blank: Wine's box loses a blank next to one.
constexpr std::wstring_view Isolate = L"\u2068";
constexpr std::wstring_view EndIsolate = L"\u2069";

// A part of a cell's paragraph: its text as shown, and without the names,
// to find which way it reads.
struct Stretch {
    std::wstring shown;
    std::string letters;

    void add(const check::TextRun& run, std::string_view text) {
        shown += run.isName ? std::wstring(OpenName) + wideText(text) + std::wstring(CloseName)
                            : wideText(text);
        if (!run.isName) {
            letters += text;
        }
    }

    // Its text, isolated if it reads from the right; then empty.
    std::wstring take(bool isolated) {
        std::wstring text = isolated && quiz::directionOf(letters) == quiz::Direction::RightToLeft
                                ? std::wstring(Isolate) + shown + std::wstring(EndIsolate)
                                : shown;
        shown.clear();
        letters.clear();
        return text;
    }
};

// A cell as the details pane shows it: its first line a sentence of the
// program's, each quoted text in it isolated; each line after it (the line
// to write) isolated as a whole. Lines end in CR LF.
std::wstring detailText(const check::SheetCell& cell) {
    std::wstring text;
    Stretch stretch;
    bool firstLine = true;
    bool quoted = false;
    for (const check::TextRun& run : cell.runs) {
        std::string_view rest = run.text;
        while (!run.isName && !rest.empty()) {
            const std::size_t end = rest.find_first_of(firstLine ? "\"\n" : "\n");
            if (end == std::string_view::npos) {
                break;
            }
            stretch.add(run, rest.substr(0, end));
            const bool lineEnds = rest[end] == '\n';
            text += stretch.take(lineEnds ? !firstLine : quoted);
            text += lineEnds ? L"\r\n" : L"\"";
            quoted = !lineEnds && !quoted;
            firstLine = firstLine && !lineEnds;
            rest.remove_prefix(end + 1);
        }
        stretch.add(run, rest);
    }
    return text + stretch.take(!firstLine);
}

// The chosen finding in full: its severity and place, what is wrong, and
// the fix, each on lines of its own.
std::wstring detailText(const check::FindingRow& row) {
    std::wstring text =
        wideText(row.severityWord) + L" \u2014 " + wideText(row.place); // an em dash
    for (const auto& [heading, cell] : {std::pair{check::FindingHeadings[2], &row.problem},
                                        std::pair{check::FindingHeadings[3], &row.fix}}) {
        if (!cell->runs.empty()) {
            text += L"\r\n" + wideText(heading) + L": " + detailText(*cell);
        }
    }
    return text;
}

// The cell a list paints itself in its own direction, with names apart;
// nullptr for one the list draws as usual.
const check::SheetCell* paintedCell(const check::CheckSheet& sheet, int list, std::size_t row,
                                    int column) {
    if (list == Findings && row < sheet.findings.size()) {
        const check::FindingRow& finding = sheet.findings[row];
        return column == 2 ? &finding.problem : column == 3 ? &finding.fix : nullptr;
    }
    if (list == Pairs && row < sheet.pairs.size()) {
        const check::PairRow& pair = sheet.pairs[row];
        switch (column) {
        case 1:
            return &pair.question;
        case 2:
            return &pair.answer;
        case 3:
            return &pair.reference;
        default:
            return nullptr;
        }
    }
    return nullptr;
}

int iconOf(check::Severity severity) {
    switch (severity) {
    case check::Severity::Note:
        return NoteIcon;
    case check::Severity::Warning:
        return WarningIcon;
    case check::Severity::Error:
    case check::Severity::Fatal:
        return ErrorIcon;
    }
    return ErrorIcon;
}

// The system's error, warning and information icons at the small icon size.
HIMAGELIST severityIcons(UINT dpi) {
    const int width = GetSystemMetricsForDpi(SM_CXSMICON, dpi);
    const int height = GetSystemMetricsForDpi(SM_CYSMICON, dpi);
    const HIMAGELIST icons = ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, 3, 0);
    for (const LPCWSTR name : {IDI_ERROR, IDI_WARNING, IDI_INFORMATION}) {
        const auto icon =
            static_cast<HICON>(LoadImageW(nullptr, name, IMAGE_ICON, width, height, 0));
        ImageList_AddIcon(icons, icon);
        DestroyIcon(icon);
    }
    return icons;
}

SIZE textSize(HWND control, HFONT font, std::wstring_view text) {
    const HDC dc = GetDC(control);
    SIZE size{};
    {
        const SelectedObject selected(dc, font);
        GetTextExtentPoint32W(dc, text.empty() ? L" " : text.data(),
                              text.empty() ? 1 : static_cast<int>(text.size()), &size);
    }
    ReleaseDC(control, dc);
    return size;
}

std::wstring textOf(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)), L'\0');
    GetWindowTextW(control, text.data(), static_cast<int>(text.size() + 1));
    return text;
}

// The summary's height at `width`, its lines wrapped as the box wraps them.
int summaryHeight(HWND summary, HFONT font, int width) {
    const std::wstring text = textOf(summary);
    const HDC dc = GetDC(summary);
    RECT area{0, 0, width, 0};
    {
        const SelectedObject selected(dc, font);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
                  DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    }
    ReleaseDC(summary, dc);
    return area.bottom + 2;
}

void makeControl(HWND dialog, int id, const wchar_t* className, DWORD style, DWORD exStyle,
                 std::string_view text) {
    CreateWindowExW(exStyle, className, wideText(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0,
                    0, 0, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                    GetWindowInstance(dialog), nullptr);
}

void addColumns(HWND list, std::span<const std::string_view> headings) {
    for (int column = 0; const std::string_view heading : headings) {
        std::wstring text = wideText(heading);
        LVCOLUMNW row{};
        row.mask = LVCF_TEXT | LVCF_SUBITEM;
        row.pszText = text.data();
        row.iSubItem = column;
        ListView_InsertColumn(list, column++, &row);
    }
}

void addRow(HWND list, int row, const std::array<std::string, 4>& cells, int icon) {
    std::wstring first = oneLine(cells[0]);
    LVITEMW item{};
    item.mask = LVIF_TEXT | (icon >= 0 ? LVIF_IMAGE : 0U);
    item.iItem = row;
    item.pszText = first.data();
    item.iImage = icon;
    ListView_InsertItem(list, &item);
    for (int column = 1; column < static_cast<int>(cells.size()); ++column) {
        std::wstring text = oneLine(cells[static_cast<std::size_t>(column)]);
        ListView_SetItemText(list, row, column, text.data());
    }
}

void makeControls(HWND dialog, const check::CheckSheet& sheet) {
    const DWORD listStyle =
        WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;
    makeControl(dialog, Summary, WC_EDITW, WS_TABSTOP | ES_MULTILINE | ES_READONLY, 0,
                sheet.summary);
    makeControl(dialog, FindingsTitle, WC_STATICW, SS_NOPREFIX, 0, check::FindingsTitle);
    makeControl(dialog, Findings, WC_LISTVIEWW, listStyle, WS_EX_CLIENTEDGE, {});
    makeControl(dialog, Details, WC_EDITW, WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY,
                WS_EX_CLIENTEDGE, {});
    makeControl(dialog, CopyFix, WC_BUTTONW, WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, 0,
                check::CopyFixLabel);
    makeControl(dialog, PairsTitle, WC_STATICW, SS_NOPREFIX, 0, check::PairsTitle);
    makeControl(dialog, Pairs, WC_LISTVIEWW, listStyle, WS_EX_CLIENTEDGE, {});
    makeControl(dialog, CopyAll, WC_BUTTONW, WS_TABSTOP | BS_PUSHBUTTON, 0, check::CopyAllLabel);
    makeControl(dialog, IDCANCEL, WC_BUTTONW, WS_TABSTOP | BS_DEFPUSHBUTTON, 0, check::CloseLabel);

    for (const int box : {Summary, Details}) {
        textbox::selectAllOnCtrlA(item(dialog, box));
    }
    const HWND findings = item(dialog, Findings);
    const HWND pairs = item(dialog, Pairs);
    for (const HWND list : {findings, pairs}) {
        ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
    }
    addColumns(findings, check::FindingHeadings);
    for (int row = 0; const check::FindingRow& finding : sheet.findings) {
        addRow(findings, row++, cellsOf(finding), iconOf(finding.severity));
    }
    addColumns(pairs, check::PairHeadings);
    for (int row = 0; const check::PairRow& pair : sheet.pairs) {
        addRow(pairs, row++, cellsOf(pair), -1);
    }
}

// The first `fitted` columns as wide as their text, the others sharing the
// width left.
void sizeColumns(HWND list, int fitted, std::span<const int> shares) {
    RECT area{};
    GetClientRect(list, &area);
    int left = area.right - GetSystemMetrics(SM_CXVSCROLL);
    for (int column = 0; column < fitted; ++column) {
        ListView_SetColumnWidth(list, column, LVSCW_AUTOSIZE_USEHEADER);
        left -= ListView_GetColumnWidth(list, column);
    }
    int column = fitted;
    for (const int share : shares) {
        ListView_SetColumnWidth(list, column++, std::max(0, left) * share / 100);
    }
    ListView_SetColumnWidth(list, column, LVSCW_AUTOSIZE_USEHEADER); // the rest
}

void scaleColumns(HWND list, UINT before, UINT after) {
    const HWND header = ListView_GetHeader(list);
    for (int column = 0; column < Header_GetItemCount(header); ++column) {
        ListView_SetColumnWidth(list, column,
                                MulDiv(ListView_GetColumnWidth(list, column),
                                       static_cast<int>(after), static_cast<int>(before)));
    }
}

// The fonts and icons for the dialog's DPI. The ones before are deleted
// only once no control uses them.
void applyDpi(HWND dialog, State& state) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, state.dpi);
    GdiObject<HFONT> font(CreateFontIndirectW(&metrics.lfMessageFont));
    metrics.lfMessageFont.lfItalic = TRUE;
    GdiObject<HFONT> nameFont(CreateFontIndirectW(&metrics.lfMessageFont));
    for (const int id : ControlIds) {
        SetWindowFont(item(dialog, id), font.get(), TRUE);
    }
    state.font = std::move(font);
    state.nameFont = std::move(nameFont);
    const HIMAGELIST before =
        ListView_SetImageList(item(dialog, Findings), severityIcons(state.dpi), LVSIL_SMALL);
    if (before != nullptr) {
        ImageList_Destroy(before);
    }
}

void place(HWND dialog, int id, int left, int top, int width, int height) {
    SetWindowPos(item(dialog, id), nullptr, left, top, std::max(0, width), std::max(0, height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

int buttonWidth(HWND dialog, const State& state, int id) {
    const HWND button = item(dialog, id);
    const auto text = static_cast<int>(textSize(button, state.font.get(), textOf(button)).cx);
    return std::max(scaled(ButtonWidth, state.dpi), text + scaled(ButtonPadding, state.dpi));
}

// The details' scroll bar, only when their lines do not fit; the box wraps
// them anew for its width with the bar or without.
void fitScrollBar(HWND box) {
    ShowScrollBar(box, SB_VERT, FALSE);
    RECT area{};
    Edit_GetRect(box, &area);
    const auto line = static_cast<int>(textSize(box, GetWindowFont(box), {}).cy);
    if (line > 0 && Edit_GetLineCount(box) * line > area.bottom - area.top) {
        ShowScrollBar(box, SB_VERT, TRUE);
    }
}

// From the top: the summary, the findings with the chosen one in full and
// Copy fix under them, the pairs, and Copy all and Close at the foot; the
// lists and the details share the height left, three tenths of it the
// findings', a quarter the details'.
void onSize(HWND dialog, UINT, int width, int height) {
    const State& state = *stateOf(dialog);
    const auto px = [&state](int pixels) { return scaled(pixels, state.dpi); };
    const int margin = px(Margin);
    const int gap = px(Gap);
    const int inner = width - 2 * margin;
    const auto line = static_cast<int>(textSize(dialog, state.font.get(), {}).cy);
    const int button = px(ButtonHeight);
    const int summary = summaryHeight(item(dialog, Summary), state.font.get(), inner);
    const int lists = std::max(0, height - 2 * margin - summary - 5 * gap -
                                      2 * (line + px(TitleGap)) - 2 * button);
    const int findings = lists * 3 / 10;
    const int details = lists / 4;

    int top = margin;
    place(dialog, Summary, margin, top, inner, summary);
    top += summary + gap;
    place(dialog, FindingsTitle, margin, top, inner, line);
    top += line + px(TitleGap);
    place(dialog, Findings, margin, top, inner, findings);
    top += findings + gap;
    place(dialog, Details, margin, top, inner, details);
    fitScrollBar(item(dialog, Details));
    top += details + gap;
    place(dialog, CopyFix, margin, top, buttonWidth(dialog, state, CopyFix), button);
    top += button + gap;
    place(dialog, PairsTitle, margin, top, inner, line);
    top += line + px(TitleGap);
    place(dialog, Pairs, margin, top, inner, lists - findings - details);
    const int foot = height - margin - button;
    place(dialog, CopyAll, margin, foot, buttonWidth(dialog, state, CopyAll), button);
    const int close = buttonWidth(dialog, state, IDCANCEL);
    place(dialog, IDCANCEL, width - margin - close, foot, close, button);
}

// Its start size, centred over its owner and within the owner's monitor.
void placeAtStart(HWND dialog, UINT dpi) {
    const HWND owner = GetWindow(dialog, GW_OWNER);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : dialog, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    RECT around = work;
    if (owner != nullptr) {
        GetWindowRect(owner, &around);
    }
    const int width = std::min(scaled(StartSize.cx, dpi), static_cast<int>(work.right - work.left));
    const int height =
        std::min(scaled(StartSize.cy, dpi), static_cast<int>(work.bottom - work.top));
    const int left = std::clamp(static_cast<int>((around.left + around.right - width) / 2),
                                static_cast<int>(work.left), static_cast<int>(work.right) - width);
    const int top = std::clamp(static_cast<int>((around.top + around.bottom - height) / 2),
                               static_cast<int>(work.top), static_cast<int>(work.bottom) - height);
    SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

int selectedRow(HWND list) {
    return ListView_GetNextItem(list, -1, LVNI_SELECTED);
}

void copyRow(HWND dialog, const State& state, int list) {
    const int row = selectedRow(item(dialog, list));
    if (row < 0) {
        return;
    }
    const auto at = static_cast<std::size_t>(row);
    const std::array<std::string, 4> cells =
        list == Findings ? cellsOf(state.sheet.findings.at(at)) : cellsOf(state.sheet.pairs.at(at));
    std::wstring text;
    for (const std::string& cell : cells) {
        text += (text.empty() ? L"" : L"\t") + oneLine(cell);
    }
    copyToClipboard(dialog, text);
}

// The chosen finding in full, or with none chosen the first, or with no
// findings the summary.
void showDetails(HWND dialog, const State& state) {
    const int row = selectedRow(item(dialog, Findings));
    const std::vector<check::FindingRow>& findings = state.sheet.findings;
    const std::wstring text =
        findings.empty() ? boxLines(state.sheet.summary)
                         : detailText(findings.at(static_cast<std::size_t>(std::max(row, 0))));
    const HWND details = item(dialog, Details);
    if (textOf(details) != text) {
        SetWindowTextW(details, text.c_str());
        fitScrollBar(details);
    }
}

// Copy fix and the details follow the choice of a finding, and its pair is
// chosen and shown in the table.
void onFindingChanged(HWND dialog, const State& state, const NMLISTVIEW& change) {
    if ((change.uChanged & LVIF_STATE) == 0) {
        return;
    }
    const int row = selectedRow(item(dialog, Findings));
    EnableWindow(item(dialog, CopyFix), row >= 0 ? TRUE : FALSE);
    showDetails(dialog, state);
    const bool chosen =
        (change.uNewState & LVIS_SELECTED) != 0 && (change.uOldState & LVIS_SELECTED) == 0;
    if (!chosen || change.iItem < 0) {
        return;
    }
    const int pair = state.sheet.findings.at(static_cast<std::size_t>(change.iItem)).pair;
    if (pair < 1 || pair > static_cast<int>(state.sheet.pairs.size())) {
        return;
    }
    const HWND pairs = item(dialog, Pairs);
    ListView_SetItemState(pairs, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(pairs, pair - 1, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(pairs, pair - 1, FALSE);
}

struct Colours {
    COLORREF text;
    COLORREF background;
    COLORREF name;
};

// The tips' background, or where a scheme makes it the window's own (as
// Wine's does), the light edge of a raised face.
COLORREF outOfStepBackground() {
    const COLORREF tips = GetSysColor(COLOR_INFOBK);
    return tips != GetSysColor(COLOR_WINDOW) ? tips : GetSysColor(COLOR_3DLIGHT);
}

// A chosen row as the list shows it; the pair out of step on a background
// of its own, as well as in words.
Colours rowColours(HWND list, int row, bool outOfStep) {
    if ((ListView_GetItemState(list, row, LVIS_SELECTED) & LVIS_SELECTED) != 0) {
        const bool focused = GetFocus() == list;
        const COLORREF text = GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
        return {text, GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE), text};
    }
    if (outOfStep) {
        return {GetSysColor(COLOR_INFOTEXT), outOfStepBackground(), GetSysColor(COLOR_GRAYTEXT)};
    }
    return {GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_GRAYTEXT)};
}

LRESULT onCustomDraw(const State& state, NMLVCUSTOMDRAW& draw) {
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        break;
    default:
        return CDRF_DODEFAULT;
    }
    const HWND list = draw.nmcd.hdr.hwndFrom;
    const auto id = static_cast<int>(draw.nmcd.hdr.idFrom);
    const auto row = static_cast<int>(draw.nmcd.dwItemSpec);
    const auto at = static_cast<std::size_t>(row);
    const bool outOfStep =
        id == Pairs && at < state.sheet.pairs.size() && state.sheet.pairs[at].outOfStep;
    const Colours colours = rowColours(list, row, outOfStep);
    draw.clrText = colours.text;
    draw.clrTextBk = colours.background;
    const check::SheetCell* cell = paintedCell(state.sheet, id, at, draw.iSubItem);
    if (cell == nullptr) {
        return CDRF_NEWFONT;
    }
    RECT area{};
    ListView_GetSubItemRect(list, row, draw.iSubItem, LVIR_BOUNDS, &area);
    paintCell(draw.nmcd.hdc, area, *cell,
              {state.font.get(), state.nameFont.get(), colours.text, colours.name,
               colours.background, scaled(CellMargin, state.dpi)});
    return CDRF_SKIPDEFAULT;
}

LRESULT onNotify(HWND dialog, int id, NMHDR* header) {
    const State& state = *stateOf(dialog);
    if (id != Findings && id != Pairs) {
        return 0;
    }
    switch (header->code) {
    case NM_CUSTOMDRAW:
        return onCustomDraw(state, *reinterpret_cast<NMLVCUSTOMDRAW*>(header));
    case LVN_ITEMCHANGED:
        if (id == Findings) {
            onFindingChanged(dialog, state, *reinterpret_cast<const NMLISTVIEW*>(header));
        }
        return 0;
    case LVN_KEYDOWN:
        if (reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey == 'C' &&
            GetKeyState(VK_CONTROL) < 0) {
            copyRow(dialog, state, id);
        }
        return 0;
    default:
        return 0;
    }
}

void onCommand(HWND dialog, int id, HWND, UINT notification) {
    const State& state = *stateOf(dialog);
    if (notification != BN_CLICKED) {
        return;
    }
    switch (id) {
    case CopyFix:
        if (const int row = selectedRow(item(dialog, Findings)); row >= 0) {
            copyToClipboard(
                dialog, boxLines(state.sheet.findings.at(static_cast<std::size_t>(row)).fixToCopy));
        }
        break;
    case CopyAll:
        copyToClipboard(dialog, boxLines(state.sheet.text));
        break;
    case IDOK:
    case IDCANCEL:
        if (state.modal) {
            EndDialog(dialog, IDCANCEL);
        } else {
            DestroyWindow(dialog);
        }
        break;
    default:
        break;
    }
}

BOOL onInitDialog(HWND dialog, HWND, LPARAM lParam) {
    const auto& start = *reinterpret_cast<const Start*>(lParam);
    auto owned = std::make_unique<State>();
    owned->sheet = *start.sheet;
    owned->modal = start.modal;
    owned->dpi = GetDpiForWindow(dialog);
    State& state = *owned;
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(owned.release()));
    SetWindowTextW(dialog, wideText(look::dialogTitle(look::Dialog::CheckQuiz)).c_str());
    makeControls(dialog, state.sheet);
    applyDpi(dialog, state);
    placeAtStart(dialog, state.dpi); // laid out in its WM_SIZE
    sizeColumns(item(dialog, Findings), FindingsFitted, FindingsShares);
    sizeColumns(item(dialog, Pairs), PairsFitted, PairsShares);
    showDetails(dialog, state);
    ListView_SetItemState(item(dialog, Findings), 0, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED); // the first finding, and its pair
    SetFocus(item(dialog, Summary));
    return FALSE; // the focus is set
}

void onGetMinMaxInfo(HWND dialog, MINMAXINFO* limits) {
    const UINT dpi = GetDpiForWindow(dialog);
    limits->ptMinTrackSize = {scaled(SmallestSize.cx, dpi), scaled(SmallestSize.cy, dpi)};
}

void onDpiChanged(HWND dialog, State& state, UINT dpi, const RECT& suggested) {
    const UINT before = std::exchange(state.dpi, dpi);
    applyDpi(dialog, state);
    for (const int list : {Findings, Pairs}) {
        scaleColumns(item(dialog, list), before, dpi);
    }
    SetWindowPos(dialog, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void onNcDestroy(HWND dialog) {
    const std::unique_ptr<State> state(stateOf(dialog));
    SetWindowLongPtrW(dialog, DWLP_USER, 0);
}

// A dialog procedure gives a notification's result through DWLP_MSGRESULT.
INT_PTR messageResult(HWND dialog, LRESULT result) {
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result);
    return TRUE;
}

INT_PTR CALLBACK procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        return HANDLE_WM_INITDIALOG(dialog, wParam, lParam, onInitDialog);
    }
    if (message == WM_GETMINMAXINFO) {
        HANDLE_WM_GETMINMAXINFO(dialog, wParam, lParam, onGetMinMaxInfo);
        return TRUE;
    }
    State* state = stateOf(dialog);
    if (state == nullptr) { // before WM_INITDIALOG
        return FALSE;
    }
    switch (message) {
    case WM_SIZE:
        HANDLE_WM_SIZE(dialog, wParam, lParam, onSize);
        return TRUE;
    case WM_COMMAND:
        HANDLE_WM_COMMAND(dialog, wParam, lParam, onCommand);
        return TRUE;
    case WM_NOTIFY:
        return messageResult(dialog, HANDLE_WM_NOTIFY(dialog, wParam, lParam, onNotify));
    case WM_DPICHANGED:
        onDpiChanged(dialog, *state, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return TRUE;
    case WM_NCDESTROY:
        HANDLE_WM_NCDESTROY(dialog, wParam, lParam, onNcDestroy);
        return FALSE;
    default:
        return FALSE;
    }
}

// A dialog with no controls of its own: they are made as it starts, in the
// system's message font for its DPI.
struct alignas(4) Template {
    DLGTEMPLATE head;
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;
};
static_assert(sizeof(DLGTEMPLATE) == 18, "a dialog template is packed");

Template dialogTemplate() {
    Template form{};
    form.head.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX |
                      WS_CLIPCHILDREN | DS_MODALFRAME;
    return form;
}

void loadListView() {
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&classes);
}

} // namespace

void show(HINSTANCE instance, HWND owner, const check::CheckSheet& sheet) {
    loadListView();
    const Start start{&sheet, true};
    const Template form = dialogTemplate();
    DialogBoxIndirectParamW(instance, &form.head, owner, procedure,
                            reinterpret_cast<LPARAM>(&start));
}

HWND open(HINSTANCE instance, HWND owner, const check::CheckSheet& sheet) {
    loadListView();
    const Start start{&sheet, false};
    const Template form = dialogTemplate();
    return CreateDialogIndirectParamW(instance, &form.head, owner, procedure,
                                      reinterpret_cast<LPARAM>(&start));
}

} // namespace checkdialog
