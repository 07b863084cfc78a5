/*
 * Builds a modal dialog for a check sheet: a selectable summary, a list of findings with severity
 * icons, and a table of numbered pairs, with the two lists in a vertical splitter above the
 * buttons. The dialog keeps its own copy of the sheet, and every row it shows is built from that
 * copy. The constructor creates the widgets first, then lays them out, chains the tab order and
 * connects signals, because each later step uses widgets made by the earlier ones. Choosing a
 * finding, whether by the current-item signal or on show, goes through choose, which enables Copy
 * fix and selects and centres that finding's pair. An event filter on both lists turns Ctrl+C into
 * copying the selected row as tab-separated text.
 */
#include "checkdialog.h"

#include "sheetcelldelegate.h"

#include "screen/look.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>
#include <utility>

namespace {

constexpr QSize StartSize{900, 560};
// Spare height is shared 2 to 3, so the findings pane starts with about two fifths of the
// splitter.
constexpr int FindingsStretch = 2;
constexpr int PairsStretch = 3;

QString fromView(std::string_view text) {
    // The size is passed explicitly because a view's data need not end in a null.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One heading per word, in the array's order, so the column count follows N.
template <std::size_t N> QStringList headings(const std::array<std::string_view, N>& words) {
    QStringList list;
    for (const std::string_view word : words) {
        list << fromView(word);
    }
    return list;
}

// Fatal and Error share the critical icon. Note, and any value not listed, falls out of the switch
// to the information icon.
QStyle::StandardPixmap severityIcon(check::Severity severity) {
    switch (severity) {
    case check::Severity::Fatal:
    case check::Severity::Error:
        return QStyle::SP_MessageBoxCritical;
    case check::Severity::Warning:
        return QStyle::SP_MessageBoxWarning;
    case check::Severity::Note:
        break;
    }
    return QStyle::SP_MessageBoxInformation;
}

// The text of a cell, as copied and read aloud, with the cell itself for
// SheetCellDelegate.
void setCell(QTreeWidgetItem& item, int column, const check::SheetCell& cell) {
    // selectedRowText reads this display text, not the cell data.
    item.setText(column, QString::fromStdString(cell.text()));
    item.setData(column, SheetCellDelegate::CellRole, cellData(cell));
}

QTableWidgetItem* cellItem(const check::SheetCell& cell) {
    // The table takes ownership of the new item once setItem is given it.
    auto* item = new QTableWidgetItem(QString::fromStdString(cell.text()));
    item->setData(SheetCellDelegate::CellRole, cellData(cell));
    return item;
}

// "3", with what marks the pair on lines of its own.
QString numberText(const check::PairRow& pair) {
    QString text = QString::number(pair.number);
    if (pair.outOfStep) {
        // When both marks apply, the out-of-step mark comes first.
        text += QLatin1Char('\n') + fromView(check::OutOfStepMark);
    }
    if (pair.neverShown) {
        text += QLatin1Char('\n') + fromView(check::NeverShownMark);
    }
    return text;
}

QLabel* title(std::string_view text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(fromView(text), parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    // As the view's buddy, the label passes a shortcut in its text on to the view.
    label->setBuddy(buddy);
    return label;
}

void copy(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

// The selected row's cells, a tab between each.
QString selectedRowText(const QAbstractItemView& view) {
    const QModelIndex current = view.currentIndex();
    // The current row must also be selected. Otherwise the result is empty, and eventFilter then
    // copies nothing.
    if (!current.isValid() || !view.selectionModel()->isRowSelected(current.row())) {
        return {};
    }
    QStringList cells;
    // In the findings list, column 0 yields the severity word; its icon is not copied.
    for (int column = 0; column < view.model()->columnCount(); ++column) {
        cells << current.siblingAtColumn(column).data().toString();
    }
    return cells.join(QLatin1Char('\t'));
}

void prepareView(QAbstractItemView& view, std::string_view name) {
    view.setAccessibleName(fromView(name));
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Cells wrap instead of being cut short with an ellipsis.
    view.setTextElideMode(Qt::ElideNone);
    view.setTabKeyNavigation(false); // Tab leaves for the next control
    // Tall wrapped rows scroll smoothly rather than a whole row at a time.
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

} // namespace

CheckDialog::CheckDialog(check::CheckSheet sheet, QWidget* parent)
    : QDialog(parent), sheet_(std::move(sheet)) {
    setWindowTitle(fromView(screen::look::dialogTitle(screen::look::Dialog::CheckQuiz)));
    // Widgets come first because layOut and setTabOrder need all of them. connectChoices runs
    // before the first finding is made current, so that choice already goes through choose.
    createSummary();
    createFindings();
    createPairs();
    createButtons();
    layOut();
    setTabOrder();
    connectChoices();
    resize(StartSize);
    // With no findings, no item is current; the index on show is then -1, and choose clears the
    // pairs' selection.
    if (!sheet_.findings.empty()) {
        findings_->setCurrentItem(findings_->topLevelItem(0));
    }
    // The summary is the first stop in the tab order.
    summary_->setFocus();
}

// Once the table has its size, the chosen finding's pair in its middle.
void CheckDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // choose runs here a second time; the constructor already ran it through currentItemChanged.
    choose(findings_->indexOfTopLevelItem(findings_->currentItem()));
}

void CheckDialog::createSummary() {
    summary_ = new QLabel(QString::fromStdString(sheet_.summary), this);
    summary_->setObjectName("summary");
    summary_->setWordWrap(true);
    // Plain text, so anything in the summary that looks like markup shows as written.
    summary_->setTextFormat(Qt::PlainText);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // StrongFocus lets Tab reach the label, so its text can be selected from the keyboard.
    summary_->setFocusPolicy(Qt::StrongFocus);
}

void CheckDialog::createFindings() {
    findings_ = new QTreeWidget(this);
    findings_->setObjectName("findings");
    prepareView(*findings_, check::FindingsTitle);
    findings_->setRootIsDecorated(false);
    // Rows differ in height once problem and fix text wraps.
    findings_->setUniformRowHeights(false);
    findings_->setWordWrap(true);
    findings_->setHeaderLabels(headings(check::FindingHeadings));
    findings_->setItemDelegate(new SheetCellDelegate(*findings_->header(), findings_));
    for (const check::FindingRow& finding : sheet_.findings) {
        auto* item = new QTreeWidgetItem(findings_);
        // Column 0 holds the severity word and icon, column 1 the place. Problem and fix go
        // through setCell, so the delegate gets the cell itself.
        item->setText(0, QString::fromStdString(finding.severityWord));
        item->setIcon(0, style()->standardIcon(severityIcon(finding.severity)));
        item->setText(1, QString::fromStdString(finding.place));
        setCell(*item, 2, finding.problem);
        setCell(*item, 3, finding.fix);
    }
    QHeaderView* header = findings_->header();
    // Every column stretches at first; then the first two fit their contents, leaving the rest of
    // the width to problem and fix.
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Its rows grow and shrink with the columns their text wraps in.
    connect(header, &QHeaderView::sectionResized, findings_, &QTreeWidget::doItemsLayout);
}

void CheckDialog::createPairs() {
    // One row per pair in the sheet, one column per heading.
    pairs_ = new QTableWidget(static_cast<int>(sheet_.pairs.size()),
                              static_cast<int>(check::PairHeadings.size()), this);
    pairs_->setObjectName("pairs");
    prepareView(*pairs_, check::PairsTitle);
    pairs_->setHorizontalHeaderLabels(headings(check::PairHeadings));
    pairs_->verticalHeader()->hide();
    pairs_->setWordWrap(true);
    pairs_->setItemDelegate(new SheetCellDelegate(*pairs_->horizontalHeader(), pairs_));
    // The brush is read from the palette once and used for every cell of an out-of-step row.
    const QBrush marked = palette().brush(QPalette::Midlight);
    for (int row = 0; row < pairs_->rowCount(); ++row) {
        const check::PairRow& pair = sheet_.pairs.at(static_cast<std::size_t>(row));
        pairs_->setItem(row, 0, new QTableWidgetItem(numberText(pair)));
        pairs_->setItem(row, 1, cellItem(pair.question));
        pairs_->setItem(row, 2, cellItem(pair.answer));
        pairs_->setItem(row, 3, cellItem(pair.reference));
        // The loop's condition includes outOfStep, so an in-step row paints nothing, while a
        // marked row is shaded in every column, its number included.
        for (int column = 0; pair.outOfStep && column < pairs_->columnCount(); ++column) {
            pairs_->item(row, column)->setBackground(marked);
        }
    }
    QHeaderView* header = pairs_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Row heights follow the wrapped text.
    pairs_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void CheckDialog::createButtons() {
    copyFix_ = new QPushButton(fromView(check::CopyFixLabel), this);
    copyFix_->setObjectName("copyFix");
    // Stays disabled until choose finds a finding with a fix to copy.
    copyFix_->setEnabled(false);
    // Without auto-default, giving focus to a Copy button does not make it the button that Enter
    // presses.
    copyFix_->setAutoDefault(false);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Close, this);
    copyAll_ = buttons_->addButton(fromView(check::CopyAllLabel), QDialogButtonBox::ActionRole);
    copyAll_->setObjectName("copyAll");
    copyAll_->setAutoDefault(false);
    connect(copyFix_, &QPushButton::clicked, this, &CheckDialog::copyFix);
    connect(copyAll_, &QPushButton::clicked, this, &CheckDialog::copyAll);
    // Close emits rejected, which closes the dialog through reject.
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The findings above the pairs, the line between them one to drag.
void CheckDialog::layOut() {
    auto* findings = new QWidget(this);
    // Each pane holds a bold title, its list and, for findings, Copy fix aligned right, with no
    // margins of its own.
    auto* findingsLayout = new QVBoxLayout(findings);
    findingsLayout->setContentsMargins({});
    findingsLayout->addWidget(title(check::FindingsTitle, findings_, findings));
    findingsLayout->addWidget(findings_);
    findingsLayout->addWidget(copyFix_, 0, Qt::AlignRight);
    auto* pairs = new QWidget(this);
    auto* pairsLayout = new QVBoxLayout(pairs);
    pairsLayout->setContentsMargins({});
    pairsLayout->addWidget(title(check::PairsTitle, pairs_, pairs));
    pairsLayout->addWidget(pairs_);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    // Neither pane can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(findings);
    splitter->addWidget(pairs);
    splitter->setStretchFactor(0, FindingsStretch);
    splitter->setStretchFactor(1, PairsStretch);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    // Stretch 1 gives all extra height to the splitter; the summary and buttons keep their own
    // height.
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons_);
}

void CheckDialog::setTabOrder() {
    const std::array<QWidget*, 6> order{
        summary_, findings_, copyFix_, pairs_, copyAll_, buttons_->button(QDialogButtonBox::Close)};
    // The six stops are chained pairwise, each after the one before it.
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
    }
}

void CheckDialog::connectChoices() {
    connect(findings_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // A cleared tree passes null, which becomes -1.
        choose(item != nullptr ? findings_->indexOfTopLevelItem(item) : -1);
    });
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(findings_), static_cast<QAbstractItemView*>(pairs_)}) {
        // The filter sits on the views themselves, which receive the key events.
        view->installEventFilter(this);
    }
}

// Ctrl+C on a list copies its selected row.
bool CheckDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* view = qobject_cast<QAbstractItemView*>(watched);
    if (view != nullptr && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        if (const QString row = selectedRowText(*view); !row.isEmpty()) {
            copy(row);
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The finding at `finding` (none: -1) chosen: its fix can be copied, and
// its pair is selected in the table.
void CheckDialog::choose(int finding) {
    const check::FindingRow* row =
        finding >= 0 ? &sheet_.findings.at(static_cast<std::size_t>(finding)) : nullptr;
    copyFix_->setEnabled(row != nullptr && !row->fixToCopy.empty());
    // pair is numbered from 1. For example, pair 3 selects table row 2, while pair 0, or a number
    // beyond the rows, clears the selection.
    const int pair = row != nullptr ? row->pair - 1 : -1;
    if (pair < 0 || pair >= pairs_->rowCount()) {
        pairs_->clearSelection();
        return;
    }
    pairs_->selectRow(pair);
    // Scrolls by the row's number cell, placed in the middle of the table.
    pairs_->scrollToItem(pairs_->item(pair, 0), QAbstractItemView::PositionAtCenter);
}

void CheckDialog::copyFix() {
    // Reads the current finding at click time; with none, the index is -1 and nothing is copied.
    const int finding = findings_->indexOfTopLevelItem(findings_->currentItem());
    if (finding >= 0) {
        copy(QString::fromStdString(
            sheet_.findings.at(static_cast<std::size_t>(finding)).fixToCopy));
    }
}

void CheckDialog::copyAll() {
    // The sheet's whole text, whatever is selected.
    copy(QString::fromStdString(sheet_.text));
}
