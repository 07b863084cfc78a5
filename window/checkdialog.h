#pragma once

#include <string>

class QWidget;

// Shows what the quiz checker found, in a dialog whose text can be read,
// selected and copied.
void showCheckReport(const std::string& findings, QWidget* parent);
