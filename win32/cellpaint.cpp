#include "cellpaint.h"

#include "gdiobject.h"
#include "selectedobject.h"
#include "widetext.h"

#include <algorithm>
#include <string>
#include <usp10.h>
#include <utility>
#include <vector>

namespace {

enum class PieceKind { Text, Name, Break };

struct Piece {
    PieceKind kind;
    std::wstring text;
};

// The cell's runs, each text run cut at its line breaks.
std::vector<Piece> piecesOf(const check::SheetCell& cell) {
    std::vector<Piece> pieces;
    for (const check::TextRun& run : cell.runs) {
        if (run.isName) {
            pieces.push_back({PieceKind::Name, wideText(run.text)});
            continue;
        }
        const std::wstring text = wideText(run.text);
        std::size_t start = 0;
        for (std::size_t end; (end = text.find(L'\n', start)) != std::wstring::npos;
             start = end + 1) {
            pieces.push_back({PieceKind::Text, text.substr(start, end - start)});
            pieces.push_back({PieceKind::Break, {}});
        }
        pieces.push_back({PieceKind::Text, text.substr(start)});
    }
    std::erase_if(pieces, [](const Piece& piece) {
        return piece.kind == PieceKind::Text && piece.text.empty();
    });
    return pieces;
}

// One line of text laid out by the system's script processor: in the
// selected font, or for letters it lacks, in another that has them, each
// script in its own order within the line's direction.
class ShapedLine {
public:
    ShapedLine(HDC dc, const std::wstring& text, bool rightToLeft) {
        if (text.empty()) {
            return;
        }
        const auto length = static_cast<int>(text.size());
        const DWORD flags = SSA_GLYPHS | SSA_FALLBACK | (rightToLeft ? SSA_RTL : 0);
        SCRIPT_STATE state{}; // the paragraph's own level, as well as the flag
        state.uBidiLevel = rightToLeft ? 1 : 0;
        if (FAILED(ScriptStringAnalyse(dc, text.c_str(), length, length * 3 / 2 + 16, -1, flags, 0,
                                       nullptr, &state, nullptr, nullptr, nullptr, &analysis_))) {
            analysis_ = nullptr;
        }
    }
    ShapedLine(const ShapedLine&) = delete;
    ShapedLine& operator=(const ShapedLine&) = delete;
    ~ShapedLine() {
        if (analysis_ != nullptr) {
            ScriptStringFree(&analysis_);
        }
    }

    int width() const { return analysis_ != nullptr ? ScriptString_pSize(analysis_)->cx : 0; }
    int height() const { return analysis_ != nullptr ? ScriptString_pSize(analysis_)->cy : 0; }

    void draw(int left, int top, const RECT& clip) const {
        if (analysis_ != nullptr) {
            ScriptStringOut(analysis_, left, top, ETO_CLIPPED, &clip, 0, 0, FALSE);
        }
    }

private:
    SCRIPT_STRING_ANALYSIS analysis_ = nullptr;
};

class Painter {
public:
    Painter(HDC dc, const RECT& area, const CellLook& look, const check::SheetCell& cell)
        : dc_(dc), look_(look), rightToLeft_(cell.direction == quiz::Direction::RightToLeft),
          lines_(cell.lineDirections()), room_(area),
          pad_(look.margin / 2 > 1 ? look.margin / 2 : 2) {
        room_.left += look.margin;
        room_.right -= look.margin;
    }

    // False once the cell is full.
    bool paint(const Piece& piece) {
        if (room_.right <= room_.left) {
            return false;
        }
        switch (piece.kind) {
        case PieceKind::Text:
            return paintText(piece.text);
        case PieceKind::Name:
            return paintName(piece.text);
        case PieceKind::Break:
            return paintBreak();
        }
        return false;
    }

private:
    // The next `width` pixels of the room, from the side the cell reads
    // from, and the room left after them.
    RECT take(int width) {
        RECT piece = room_;
        if (rightToLeft_) {
            piece.left = std::max(room_.left, room_.right - width);
            room_.right = piece.left;
        } else {
            piece.right = std::min(room_.right, room_.left + width);
            room_.left = piece.right;
        }
        return piece;
    }

    // Its start at the side `place` reads from, centred upright; what does
    // not fit is cut off at the other side.
    void draw(const ShapedLine& line, const RECT& place) {
        const int left = rightToLeft_ ? place.right - line.width() : place.left;
        line.draw(left, (place.top + place.bottom - line.height()) / 2, place);
    }

    // Laid out in its line's direction, in its place in the cell's.
    bool paintText(const std::wstring& text) {
        const SelectedObject font(dc_, look_.font);
        SetTextColor(dc_, look_.text);
        const ShapedLine line(dc_, text, lines_.at(line_) == quiz::Direction::RightToLeft);
        const bool fits = line.width() <= room_.right - room_.left;
        draw(line, take(line.width()));
        return fits;
    }

    bool paintName(const std::wstring& name) {
        const SelectedObject font(dc_, look_.nameFont);
        SetTextColor(dc_, look_.name);
        const ShapedLine line(dc_, name, false);
        const int width = line.width() + 2 * pad_;
        const bool fits = width + 2 * pad_ <= room_.right - room_.left;
        take(pad_);
        RECT frame = take(width);
        take(pad_);
        frame.top += 1;
        frame.bottom -= 1;
        const GdiObject<HBRUSH> brush(CreateSolidBrush(look_.name));
        FrameRect(dc_, &frame, brush.get());
        InflateRect(&frame, -pad_, 0);
        const bool rightToLeft = std::exchange(rightToLeft_, false); // a name reads from the left
        draw(line, frame);
        rightToLeft_ = rightToLeft;
        return fits;
    }

    bool paintBreak() {
        line_ = std::min(line_ + 1, lines_.size() - 1);
        RECT rule = take(3 * pad_);
        rule.left += pad_ + pad_ / 2;
        rule.right = rule.left + 1;
        InflateRect(&rule, 0, -3);
        const GdiObject<HBRUSH> brush(CreateSolidBrush(look_.name));
        FillRect(dc_, &rule, brush.get());
        return true;
    }

    HDC dc_;
    const CellLook& look_;
    bool rightToLeft_;                   // the way the cell's lines follow each other
    std::vector<quiz::Direction> lines_; // the way each of them reads
    std::size_t line_ = 0;
    RECT room_;
    int pad_;
};

} // namespace

void paintCell(HDC dc, const RECT& area, const check::SheetCell& cell, const CellLook& look) {
    const GdiObject<HBRUSH> background(CreateSolidBrush(look.background));
    FillRect(dc, &area, background.get());
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF colour = GetTextColor(dc);
    Painter painter(dc, area, look, cell);
    for (const Piece& piece : piecesOf(cell)) {
        if (!painter.paint(piece)) {
            break;
        }
    }
    SetTextColor(dc, colour);
    SetBkMode(dc, mode);
}
