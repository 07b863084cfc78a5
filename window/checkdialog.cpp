#include "checkdialog.h"

#include "screen/look.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

void showCheckReport(const std::string& findings, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(
        QString::fromUtf8(screen::look::dialogTitle(screen::look::Dialog::CheckQuiz)));
    auto* text = new QPlainTextEdit(QString::fromStdString(findings), &dialog);
    text->setObjectName("findings");
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setAccessibleName("Findings");
    // Every line reads from the left, as the findings are written: a pair
    // whose question is in a right-to-left script keeps its number first.
    QTextOption leftToRight = text->document()->defaultTextOption();
    leftToRight.setTextDirection(Qt::LeftToRight);
    text->document()->setDefaultTextOption(leftToRight);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    dialog.resize(640, 360);
    dialog.exec();
}
