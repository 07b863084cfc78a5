/*
 * Shows a screen report as a modal critical message box, with its heading as the main text and its
 * body as the informative text.
 */
#include "reportbox.h"

#include "screen/look.h"

#include <QMessageBox>

void showReport(const screen::Report& report, QWidget* parent) {
    QMessageBox box(QMessageBox::Critical,
                    QString::fromUtf8(screen::look::dialogTitle(screen::look::Dialog::Report)),
                    QString::fromStdString(report.heading), QMessageBox::Ok, parent);
    box.setInformativeText(QString::fromStdString(report.body));
    box.exec();
}
