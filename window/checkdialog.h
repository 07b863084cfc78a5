#pragma once

#include "check/checksheet.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTreeWidget;

// Check Quiz, titled look::Dialog::CheckQuiz: the summary first, then the
// findings as a list, each with its fix to copy, and the pairs as a table,
// where choosing a finding selects its pair. Every cell reads in its own
// direction, names of unseen characters set apart; Ctrl+C copies the
// selected row, Copy all the whole sheet as text.
class CheckDialog : public QDialog {
    Q_OBJECT

public:
    explicit CheckDialog(check::CheckSheet sheet, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createSummary();
    void createFindings();
    void createPairs();
    void createButtons();
    void layOut();
    void setTabOrder();
    void connectChoices();

    void choose(int finding);
    void copyFix();
    void copyAll();

    check::CheckSheet sheet_;
    QLabel* summary_ = nullptr;
    QTreeWidget* findings_ = nullptr;
    QPushButton* copyFix_ = nullptr;
    QTableWidget* pairs_ = nullptr;
    QPushButton* copyAll_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};
