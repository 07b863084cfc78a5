#pragma once

#include "checker.h"

#include "quiz/table.h"

namespace check {

// The check of a quiz read as a table: how it was read (its separator, its
// header row), and each row that will not show as a question with its
// answer, by row and column as a spreadsheet numbers them.
CheckReport checkTable(const quiz::TableContents& table);

} // namespace check
