/*
 * Paints and sizes items that hold a check::SheetCell, and hands any other item to the base
 * delegate. linesOf splits the cell's runs into lines at newlines and records each name run as a
 * format range. layOut gives each line a QTextLayout in the direction cell.lineDirections()
 * reports for it. paint and sizeHint both go through layOut and sizeOf with textMargins removed.
 * draw then paints each layout and frames its name ranges.
 */
#include "sheetcelldelegate.h"

#include "quiz/direction.h"

#include <QApplication>
#include <QGlyphRun>
#include <QHeaderView>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Between a name and the text beside it.
constexpr QChar NameGap{0x2002}; // en space
// Used by nameFont: a 10-point font gives 8.5-point names.
constexpr qreal NameScale = 0.85;
// Added to the left and right of each name's frame, beyond its glyphs.
constexpr qreal FramePadding = 2.5;
constexpr int RowPadding = 3; // above and below a cell's text, rows apart at a glance

// One line of a cell, its names marked.
struct CellLine {
    QString text;
    QList<QTextLayout::FormatRange> names;
};

// The cell's lines laid out, top to bottom.
using CellLayout = std::vector<std::unique_ptr<QTextLayout>>;

// Scales whichever size the font carries. With no point size, a 12-pixel font gives a 10-pixel
// name, since the scaled pixel size is truncated.
QFont nameFont(QFont font) {
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * NameScale);
    } else {
        font.setPixelSize(static_cast<int>(font.pixelSize() * NameScale));
    }
    font.setItalic(true);
    return font;
}

// A name is never broken across lines.
QString unbroken(QString name) {
    // Each replacement is one character for one character, so the name keeps its length and the
    // format range built in linesOf still matches it.
    return name.replace(QLatin1Char(' '), QChar::Nbsp).replace(QLatin1Char('-'), QChar(0x2011));
}

// Starts with one empty line so the first run always has a line to join. A name run adds to the
// current line and never starts a new one. For a line "ab" and a name "X Y", the line becomes
// "ab", gap, "X Y" with no-break spaces, gap. The name's range then starts at 3 with length 3, so
// neither gap is framed.
std::vector<CellLine> linesOf(const check::SheetCell& cell, const QFont& font) {
    QTextCharFormat name;
    name.setFont(nameFont(font));
    std::vector<CellLine> lines(1);
    for (const check::TextRun& run : cell.runs) {
        const QString text = QString::fromStdString(run.text);
        if (run.isName) {
            CellLine& line = lines.back();
            line.text += NameGap;
            line.names.push_back(
                {static_cast<int>(line.text.size()), static_cast<int>(text.size()), name});
            line.text += unbroken(text) + NameGap;
            continue;
        }
        // "a\nb\n" splits into "a", "b" and "". "a" joins the current line, and two new lines
        // follow, the last one empty.
        const QStringList pieces = text.split(QLatin1Char('\n'));
        lines.back().text += pieces.front();
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            lines.push_back({pieces.at(i), {}});
        }
    }
    return lines;
}

// Lines are stacked from y 0, each placed below the last by its height. With no width there is no
// wrapping, and each line gets a very large width so the text stays on one line.
std::unique_ptr<QTextLayout> layOutLine(const CellLine& line, bool rightToLeft, const QFont& font,
                                        std::optional<qreal> width) {
    QTextOption option;
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // AlignAbsolute keeps right alignment for right-to-left lines from being mirrored back to the
    // left.
    option.setAlignment((rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
    option.setWrapMode(width ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    auto layout = std::make_unique<QTextLayout>(line.text, font);
    layout->setTextOption(option);
    layout->setFormats(line.names);
    layout->beginLayout();
    qreal y = 0;
    for (QTextLine text = layout->createLine(); text.isValid(); text = layout->createLine()) {
        text.setLineWidth(width.value_or(std::numeric_limits<qreal>::max() / 4));
        text.setPosition({0, y});
        y += text.height();
    }
    layout->endLayout();
    return layout;
}

// The cell's lines no wider than `width`; none: as wide as the longest.
CellLayout layOut(const check::SheetCell& cell, const QFont& font, std::optional<qreal> width) {
    CellLayout layout;
    const std::vector<quiz::Direction> directions = cell.lineDirections();
    for (const CellLine& line : linesOf(cell, font)) {
        // Indexed by how many lines are already laid out. directions must hold at least one entry
        // per line from linesOf, or at() throws std::out_of_range.
        const quiz::Direction direction = directions.at(layout.size());
        layout.push_back(layOutLine(line, direction == quiz::Direction::RightToLeft, font, width));
    }
    return layout;
}

// The width is the widest wrapped line across all layouts. The height adds up each layout's
// bounding height, the same step draw advances by.
QSizeF sizeOf(const CellLayout& layout) {
    QSizeF size;
    for (const auto& line : layout) {
        for (int i = 0; i < line->lineCount(); ++i) {
            size.setWidth(std::max(size.width(), line->lineAt(i).naturalTextWidth()));
        }
        size.rheight() += line->boundingRect().height();
    }
    return size;
}

// The frame around each name, line by line.
void frameNames(QPainter& painter, const QTextLayout& layout, QPointF at) {
    // A name that wraps gets one frame on each line it reaches. Lines where the range and the line
    // do not overlap are skipped.
    for (const QTextLayout::FormatRange& name : layout.formats()) {
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            const int from = std::max(name.start, line.textStart());
            const int to = std::min(name.start + name.length, line.textStart() + line.textLength());
            if (from >= to) {
                continue;
            }
            QRectF box;
            for (const QGlyphRun& run : layout.glyphRuns(from, to - from)) {
                box |= run.boundingRect();
            }
            // The glyph runs give only the horizontal extent. The frame takes the whole line's
            // height.
            box.setTop(line.y());
            box.setHeight(line.height());
            // Widened by FramePadding on each side and pulled in half a pixel at the top and
            // bottom, so each frame stays inside its line.
            painter.drawRect(box.translated(at).adjusted(-FramePadding, 0.5, FramePadding, -0.5));
        }
    }
}

void draw(QPainter& painter, const CellLayout& layout, QPointF at, const QColor& frame) {
    for (const auto& line : layout) {
        line->draw(&painter, at);
        // The frame pen is set between save and restore, so the next line is drawn again with the
        // text pen the caller set.
        painter.save();
        painter.setPen(frame);
        painter.setBrush(Qt::NoBrush);
        frameNames(painter, *line, at);
        painter.restore();
        at.ry() += line->boundingRect().height();
    }
}

// Horizontally, the style's focus-frame margin plus one; vertically, RowPadding.
QMargins textMargins(const QStyleOptionViewItem& option) {
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    return {margin, RowPadding, margin, RowPadding};
}

QPalette::ColorGroup colorGroup(const QStyleOptionViewItem& option) {
    if (!(option.state & QStyle::State_Enabled)) {
        return QPalette::Disabled;
    }
    return (option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
}

} // namespace

SheetCellDelegate::SheetCellDelegate(const QHeaderView& columns, QObject* parent)
    : QStyledItemDelegate(parent), columns_(columns) {
}

// Wraps the cell in a QVariant that the delegate reads back from CellRole.
QVariant cellData(const check::SheetCell& cell) {
    return QVariant::fromValue(cell);
}

void SheetCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const QVariant data = index.data(CellRole);
    if (!data.canConvert<check::SheetCell>()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    item.text.clear(); // the background, the selection and the focus alone
    const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

    const QRect area = item.rect.marginsRemoved(textMargins(item));
    // A width is always passed here, so the text wraps to the cell.
    const CellLayout layout = layOut(data.value<check::SheetCell>(), item.font, area.width());
    // Its lines in the middle of the row, as the other cells' are.
    const qreal spare = std::max(0.0, area.height() - sizeOf(layout).height());
    const QPalette::ColorGroup group = colorGroup(item);
    const bool selected = (item.state & QStyle::State_Selected) != 0;
    painter->save();
    // Keeps text taller than the row from drawing into neighboring rows.
    painter->setClipRect(item.rect);
    painter->setPen(
        item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    draw(*painter, layout, QPointF(area.left(), area.top() + spare / 2),
         item.palette.color(group, QPalette::Mid));
    painter->restore();
}

QSize SheetCellDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const QVariant data = index.data(CellRole);
    if (!data.canConvert<check::SheetCell>()) {
        return QStyledItemDelegate::sizeHint(option, index);
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QMargins margins = textMargins(item);
    // Wraps to the header's section size rather than to option.rect. With a 200-pixel section and
    // 4-pixel margins, the width is 192.
    const int width = columns_.sectionSize(index.column()) - margins.left() - margins.right();
    const CellLayout layout = layOut(data.value<check::SheetCell>(), item.font,
                                     width > 0 ? std::optional<qreal>(width) : std::nullopt);
    return sizeOf(layout).toSize().grownBy(margins) + QSize(1, 1);
}
