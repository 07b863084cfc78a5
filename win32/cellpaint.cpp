#include "cellpaint.h"

#include "gdiobject.h"
#include "selectedobject.h"
#include "widetext.h"

#include <algorithm>
#include <string>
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

class Painter {
public:
    Painter(HDC dc, const RECT& area, const CellLook& look, bool rightToLeft)
        : dc_(dc), look_(look), rightToLeft_(rightToLeft), room_(area),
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
    int textWidth(const std::wstring& text) const {
        SIZE size{};
        GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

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

    void drawText(const std::wstring& text, RECT place) {
        const UINT side = rightToLeft_ ? DT_RIGHT | DT_RTLREADING : DT_LEFT;
        DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &place,
                  side | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }

    bool paintText(const std::wstring& text) {
        const SelectedObject font(dc_, look_.font);
        SetTextColor(dc_, look_.text);
        const int width = textWidth(text);
        const bool fits = width <= room_.right - room_.left;
        drawText(text, take(width));
        return fits;
    }

    bool paintName(const std::wstring& name) {
        const SelectedObject font(dc_, look_.nameFont);
        SetTextColor(dc_, look_.name);
        const int width = textWidth(name) + 2 * pad_;
        const bool fits = width + pad_ <= room_.right - room_.left;
        take(pad_ / 2);
        RECT frame = take(width);
        take(pad_ / 2);
        frame.top += 1;
        frame.bottom -= 1;
        const GdiObject<HBRUSH> brush(CreateSolidBrush(look_.name));
        FrameRect(dc_, &frame, brush.get());
        InflateRect(&frame, -pad_, 0);
        drawText(name, frame);
        return fits;
    }

    bool paintBreak() {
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
    bool rightToLeft_;
    RECT room_;
    int pad_;
};

} // namespace

void paintCell(HDC dc, const RECT& area, const check::SheetCell& cell, const CellLook& look) {
    const GdiObject<HBRUSH> background(CreateSolidBrush(look.background));
    FillRect(dc, &area, background.get());
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF colour = GetTextColor(dc);
    Painter painter(dc, area, look, cell.direction == quiz::Direction::RightToLeft);
    for (const Piece& piece : piecesOf(cell)) {
        if (!painter.paint(piece)) {
            break;
        }
    }
    SetTextColor(dc, colour);
    SetBkMode(dc, mode);
}
