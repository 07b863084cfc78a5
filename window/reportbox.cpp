#include "reportbox.h"

#include <QMessageBox>

void showReport(const screen::Report& report, QWidget* parent) {
    QMessageBox box(QMessageBox::Critical, "Pellucor", QString::fromStdString(report.heading),
                    QMessageBox::Ok, parent);
    box.setInformativeText(QString::fromStdString(report.body));
    box.exec();
}
