#pragma once

#include "check/checksheet.h"

#include <QStyledItemDelegate>

class QHeaderView;
class QVariant;

// Draws a cell of the Check Quiz sheet in the direction its own text reads,
// wrapped to its column, each name of an unseen character in a smaller
// italic type inside a frame, so that it is never taken for the quiz's own
// text. The item's text, what is copied and read aloud, stays the cell's
// plain text.
class SheetCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // The role that holds an item's check::SheetCell.
    static constexpr int CellRole = Qt::UserRole + 1;

    // Each cell wraps to its section of `columns`, the view's header.
    explicit SheetCellDelegate(const QHeaderView& columns, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const QHeaderView& columns_;
};

// `cell` as an item holds it in SheetCellDelegate::CellRole.
QVariant cellData(const check::SheetCell& cell);
